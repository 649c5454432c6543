#pragma once

#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Node.h"
#include "platform/TouchListener.h"
#include "platform/TouchScript.h"
#include "services/ServicesReset.h"
#include "tests/support/PlatformTest.h"
#include "ui/UIScene.h"

// A scene of the interface kit, nothing more.
class KitScene : public UIScene {
 public:
  static KitScene* create() { return platform::createAndInit<KitScene>(); }
};

// Cases over the shipped pictures and language files (English), with a
// KitScene running on a screen of the given frame size and a listener
// behind the scene graph that counts the touches nothing swallowed.
class UiTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ResetServicesForTesting();
    platform::FileUtils::getInstance()->setAssetRoot(std::string(XQ_SOURCE_DIR) + "/assets/");
  }
  void TearDown() override {
    held.clear();
    ResetServicesForTesting();
    PlatformTest::TearDown();
  }

  platform::Director& director() { return platform::Director::getInstance(); }

  KitScene* runScene(const platform::Size& frame = platform::Size(1080, 1920)) {
    director().setFrameSize(frame);
    scene = KitScene::create();
    director().runWithScene(scene);
    director().step();
    platform::TouchListener* below = platform::TouchListener::create();
    below->onBegan = [this](const platform::Touch&) {
      ++touchesBelow;
      return true;
    };
    director().getEventDispatcher().addTouchListenerAtPriority(below, 1);
    return scene;
  }

  // Shows the popup over the running scene and lets one frame pass. The
  // fixture keeps a reference, so a removed popup can still be looked at.
  template <class P>
  P* show(P* popup) {
    held.emplace_back(popup);
    scene->addPopupChild(popup);
    director().step();
    return popup;
  }

  static bool isOnStage(const platform::Node* node) { return node->getParent() != nullptr && node->isRunning(); }

  // The world point at the centre of a node.
  static platform::Point centreOf(const platform::Node& node) {
    const platform::Size size = node.getContentSize();
    return node.convertToWorldSpace(platform::Point(size.width / 2, size.height / 2));
  }

  std::vector<platform::RefPtr<platform::Node>> held;
  KitScene* scene = nullptr;
  int touchesBelow = 0;
};
