#pragma once

#include <string>
#include <vector>

#include "app/StoreSettings.h"
#include "platform/Director.h"
#include "platform/HostBridge.h"
#include "platform/SceneInspector.h"
#include "platform/TouchScript.h"
#include "services/Localization.h"
#include "tests/app/AppTest.h"
#include "ui/UIScene.h"

// The settings, about and profile screens over a stand-in of the main menu,
// on the test clock. The host's banner answers "loaded" as the case sets
// it, and the host's share sheet records what it is handed.
class ScreensTest : public AppTest {
 protected:
  static constexpr const char* SHARE_WITH_FOUR_TEXTS =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

  void SetUp() override {
    AppTest::SetUp();
    director().setFrameSize(platform::Size(1080, 1920));
    platform::HostBridge& bridge = platform::HostBridge::getInstance();
    bridge.registerStaticMethod(AdsSettings::current().bridgeClass, "isAdsLoaded",
                                platform::HostBridge::BOOLEAN_WITH_HASHTABLE,
                                [this](const platform::HostArguments&) { return platform::HostValue(bannerLoaded); });
    bridge.registerStaticMethod("org/example/xiangqi/AppActivity", "share", SHARE_WITH_FOUR_TEXTS,
                                [this](const platform::HostArguments& args) {
                                  std::vector<std::string> texts;
                                  for (const auto& arg : args) {
                                    const auto* text = std::get_if<std::string>(&arg);
                                    texts.push_back(text != nullptr ? *text : "<not a text>");
                                  }
                                  shares.push_back(texts);
                                  return platform::HostValue();
                                });
    root = platform::createAndInit<UIScene>();
    director().runWithScene(root);
    director().step();
  }
  void TearDown() override {
    StoreSettings::install(StoreSettings::defaults());
    AppTest::TearDown();
  }

  // Pushes the scene and runs the frame in which it becomes the running one.
  template <class T>
  T* open(T* scene) {
    if (scene != nullptr) director().pushScene(scene);
    director().step();
    return scene;
  }
  void tap(const platform::Node& node) {
    platform::TouchScript::tapNode(node);
    director().step();
  }
  // The running scene's node of that name, or null.
  platform::Node* named(const std::string& name) {
    return platform::SceneInspector::findByName(*director().getRunningScene(), name);
  }
  static std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }

  bool bannerLoaded = false;
  std::vector<std::vector<std::string>> shares;
  UIScene* root = nullptr;
};
