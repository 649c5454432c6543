#pragma once

#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessAudioEngine.h"
#include "platform/TouchScript.h"
#include "services/Localization.h"
#include "tests/services/ServicesTest.h"
#include "ui/UIScene.h"

// A bare game scene to show views and popups in.
class MatchTestScene : public UIScene {
 public:
  static MatchTestScene* create() { return platform::createAndInit<MatchTestScene>(); }
};

// Fresh platform and services with the shipped assets (pictures, language
// files, sounds) and a scene on stage to put views into.
class MatchTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    platform::FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
    scene = MatchTestScene::create();
    director().runWithScene(scene);
    director().step();
  }

  static platform::Director& director() { return platform::Director::getInstance(); }
  static std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }
  static void dispatch(const std::string& name) { director().getEventDispatcher().dispatchCustomEvent(name); }

  // Shows the popup over the running scene and lets one frame pass.
  template <class P>
  P* show(P* popup) {
    EXPECT_NE(popup, nullptr);
    scene->addPopupChild(popup);
    director().step();
    return popup;
  }
  static bool isShown(const platform::Node* node) { return node->getParent() != nullptr && node->isRunning(); }
  static std::vector<std::string> effectsPlayed() {
    std::vector<std::string> played;
    for (const std::string& call : platform::HeadlessAudioEngine::getDefault().calls())
      if (call.rfind("playEffect ", 0) == 0) played.push_back(call.substr(11, call.find(' ', 11) - 11));
    return played;
  }

  MatchTestScene* scene = nullptr;
};
