// The screens reached from the main menu as the menu opens them: the
// settings at once from the bottom row, the profile from the head card
// after its pictures are in; the back key over either hides the banner and
// pops back to the menu.
#include <gtest/gtest.h>

#include "app/MainMenuLayer.h"
#include "app/SettingScene.h"
#include "app/UserScene.h"
#include "platform/Button.h"
#include "platform/SceneInspector.h"
#include "platform/TouchScript.h"
#include "platform/VBox.h"
#include "services/SettingData.h"
#include "tests/app/AppTest.h"

namespace {

using Mode = ModeScenes::Mode;

class ScreensFromMenuTest : public AppTest {
 protected:
  MainMenuScene* showMenu() {
    director().setFrameSize(platform::Size(1080, 1920));
    SettingData::getInstance();
    menu = MainMenuScene::create();
    director().runWithScene(menu);
    director().step();
    MainMenuLayer* layer = menu->getMenuLayer();
    layer->setMode(Mode::Settings,
                   ModeScenes::Entry{{}, [] { return static_cast<platform::Scene*>(SettingScene::create()); }});
    layer->setMode(Mode::Profile, ModeScenes::Entry{[](ModeScenes::Done done) { UserScene::preload(std::move(done)); },
                                                    [] { return static_cast<platform::Scene*>(UserScene::create()); }});
    return menu;
  }
  void tap(const platform::Node& node) {
    platform::TouchScript::tapNode(node);
    director().step();
  }
  MainMenuScene* menu = nullptr;
};

TEST_F(ScreensFromMenuTest, SettingsOpenAtOnceAndTheBackKeyHidesTheBannerAndReturns) {
  showMenu();
  platform::Button* setting = platform::SceneInspector::findAllOf<platform::Button>(*menu->getBGLayer()).at(2);
  tap(*setting);
  director().step();
  ASSERT_NE(dynamic_cast<SettingScene*>(director().getRunningScene()), nullptr);
  const int hidden = adsCount("hideAds 1");
  platform::TouchScript::pressBack();
  director().step();
  EXPECT_EQ(director().getRunningScene(), menu);
  EXPECT_GE(adsCount("hideAds 1"), hidden + 1);
}

TEST_F(ScreensFromMenuTest, TwoQuickPressesOnTheHeadCardPushTwoProfiles) {
  showMenu();
  platform::Widget* head = dynamic_cast<platform::Widget*>(menu->getMenuLayer()->getInfoBox()->getParent());
  ASSERT_NE(head, nullptr);
  platform::TouchScript::tapNode(*head);
  platform::TouchScript::tapNode(*head);
  ASSERT_TRUE(stepUntil([this] { return director().getSceneCount() == 3; }));
  EXPECT_NE(dynamic_cast<UserScene*>(director().getRunningScene()), nullptr);
  director().runFrames(20);
  EXPECT_EQ(director().getSceneCount(), 3u);
  EXPECT_EQ(UserScene::preload_counter, 0);
}

}  // namespace
