#pragma once

#include <string>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Scene.h"
#include "services/Localization.h"
#include "tests/services/ServicesTest.h"

// Fresh platform and services with the shipped assets (pictures, language
// files, sounds) and a scene on stage to put views into.
class MatchTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    platform::FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets");
    scene = platform::Scene::create();
    director().runWithScene(scene);
    director().step();
  }

  static platform::Director& director() { return platform::Director::getInstance(); }
  static std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }
  static void dispatch(const std::string& name) { director().getEventDispatcher().dispatchCustomEvent(name); }

  platform::Scene* scene = nullptr;
};
