/*
 * Drives the level menus, their radio items and the setting menu with scripted touches on a
 * running scene and checks what they send and store. The fixture listens for the two events the
 * menus dispatch, so a test shows a menu, taps a control, lets frames pass and then reads the
 * recorded levels or the switch count. A chosen level arrives on a later frame than the tap, which
 * is why steps stand between touch and check, whereas setting switches are checked right after the
 * tap. The level listener reads the menu field, so a test assigns the menu there before it taps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/CustomEvent.h"
#include "platform/ListView.h"
#include "platform/RadioButtonGroup.h"
#include "platform/RefPtr.h"
#include "platform/SceneInspector.h"
#include "scenes/match/BeginnerLevelMenu.h"
#include "scenes/match/LevelMenu.h"
#include "scenes/match/RadioButtonItem.h"
#include "scenes/match/SettingMenu.h"
#include "services/SettingData.h"
#include "services/UserData.h"
#include "tests/scenes/match/MatchTest.h"

namespace {

using platform::SceneInspector;
using platform::TouchScript;

class MenuTest : public MatchTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first: it provides the fresh platform with the dispatcher that the
    // listeners below register with.
    MatchTest::SetUp();
    director().getEventDispatcher().addCustomListener("EV_LEVEL_CHANGE", [this](platform::CustomEvent& e) {
      // A failed ASSERT inside this lambda leaves the lambda only, so an event without a number is
      // reported, records no level, and the test goes on.
      ASSERT_NE(e.number(), nullptr);
      levels.push_back(*e.number());
      // Sampled during the dispatch, because afterwards the menu is gone and the order can no
      // longer be told. The menu field is assigned only after show() has returned, hence the null
      // check.
      menuShownAtDispatch = menu != nullptr && isShown(menu);
    });
    director().getEventDispatcher().addCustomListener("EV_SWITCH", [this](platform::CustomEvent& e) {
      EXPECT_FALSE(e.hasPayload());
      ++switches;
    });
  }

  static std::vector<RadioButtonItem*> itemsOf(platform::Node* menu) {
    return SceneInspector::findAllOf<RadioButtonItem>(*menu);
  }
  static platform::RadioButtonGroup* groupOf(platform::Node* menu) {
    // With at(0), a menu without a group ends in an exception and a failed test instead of an
    // undefined read.
    return SceneInspector::findAllOf<platform::RadioButtonGroup>(*menu).at(0);
  }
  // Recognises the close button by its empty title. Only direct children of the inner box are
  // looked at, and the result is null when none of them fits.
  static platform::Button* closeButtonOf(PopupBox* popup) {
    for (platform::Node* child : popup->getInnerBox()->getChildren()) {
      auto* button = dynamic_cast<platform::Button*>(child);
      if (button != nullptr && button->getTitleText().empty()) return button;
    }
    return nullptr;
  }
  // The check boxes of the setting rows, in order.
  static std::vector<platform::CheckBox*> switchesOf(platform::Node* menu) {
    // Indexes 0 to 4 are music, effects, tips, vibration and playing as black, an order the
    // setting tests below depend on.
    return SceneInspector::findAllOf<platform::CheckBox>(*menu);
  }

  // Not an owning pointer: a test that looks at a menu after it closed must hold a RefPtr to it as
  // well.
  PopupBox* menu = nullptr;
  std::vector<int> levels;
  bool menuShownAtDispatch = false;
  int switches = 0;
};

// ---- Level menus ----------------------------------------------------------

TEST_F(MenuTest, LevelMenuListsEightLevelsWithTheStoredOneSelected) {
  menu = show(LevelMenu::create(7));
  const auto items = itemsOf(menu);
  ASSERT_EQ(items.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(items[i]->getTitleText()->getString(), text("level_" + std::to_string(i)));
    EXPECT_EQ(items[i]->getDescriptionText(), nullptr);
    EXPECT_EQ(items[i]->isSelected(), i == 7) << i;
  }
  EXPECT_EQ(groupOf(menu)->getSelectedButtonIndex(), 7);
  auto* list = SceneInspector::findAllOf<platform::ListView>(*menu).at(0);
  const platform::Size item = items[0]->getContentSize();
  EXPECT_EQ(list->getContentSize().width, item.width);
  EXPECT_FLOAT_EQ(list->getContentSize().height, 5.7f * item.height) << "5.7 items at a time";
  EXPECT_TRUE(levels.empty()) << "opening chooses nothing";
}

TEST_F(MenuTest, TappingALevelDispatchesItOnALaterFrameAndCloses) {
  for (int chosen : {4, 2}) {  // another level, then the one already selected
    levels.clear();
    menu = show(LevelMenu::create(2));
    platform::RefPtr<PopupBox> keep(menu);  // to look at it once it is gone
    RadioButtonItem* item = itemsOf(menu)[chosen];
    // The point is in the item's own coordinates and is converted to world space for the touch.
    // Down and up are sent with no step between them, so the first step() below shows the new
    // selection without a level, and the second brings the level and removes the menu.
    TouchScript::touchDown(item->convertToWorldSpace(platform::Point(430, 75)));
    TouchScript::touchUp(item->convertToWorldSpace(platform::Point(430, 75)));
    director().step();
    EXPECT_TRUE(levels.empty()) << "never inside the tap's frame";
    EXPECT_EQ(groupOf(menu)->getSelectedButtonIndex(), chosen);
    director().step();
    EXPECT_EQ(levels, std::vector<int>{chosen});
    EXPECT_TRUE(menuShownAtDispatch) << "the menu goes after the dispatch";
    EXPECT_FALSE(isShown(menu));
  }
}

TEST_F(MenuTest, SecondTapBeforeTheLevelArrivesChoosesNothingMore) {
  menu = show(LevelMenu::create(0));
  const auto items = itemsOf(menu);
  // Both taps are sent before a step runs, so the second one meets a choice that is still on its
  // way. Running three frames leaves room for a wrong second dispatch, yet only level 1 may be
  // recorded.
  TouchScript::touchDown(items[1]->convertToWorldSpace(platform::Point(430, 75)));
  TouchScript::touchUp(items[1]->convertToWorldSpace(platform::Point(430, 75)));
  TouchScript::touchDown(items[3]->convertToWorldSpace(platform::Point(430, 75)), 1);
  TouchScript::touchUp(items[3]->convertToWorldSpace(platform::Point(430, 75)), 1);
  director().runFrames(3);
  EXPECT_EQ(levels, std::vector<int>{1});
}

TEST_F(MenuTest, ClosingALevelMenuChoosesNothing) {
  platform::RefPtr<PopupBox> keep = menu = show(LevelMenu::create(3));
  TouchScript::tapNode(*closeButtonOf(menu));
  director().runFrames(2);
  EXPECT_FALSE(isShown(menu));

  // Assigning to keep lets go of the first menu, already closed, and holds the second. The levels
  // are not cleared in between, so the last check covers both ways of closing.
  keep = menu = show(BeginnerLevelMenu::create(3));
  TouchScript::tap(platform::Point(10, 10));  // outside the box
  director().runFrames(2);
  EXPECT_FALSE(isShown(menu));
  EXPECT_TRUE(levels.empty());
}

TEST_F(MenuTest, DraggingTheListScrollsWithoutChoosing) {
  menu = show(LevelMenu::create(0));
  const auto items = itemsOf(menu);
  const platform::Point from = items[4]->convertToWorldSpace(platform::Point(430, 75));
  const platform::Point to = items[0]->convertToWorldSpace(platform::Point(430, 75));
  // World y grows upwards, so a list dragged up gives its last item a larger y than this one.
  const float lastBefore = items[7]->convertToWorldSpace(platform::Point()).y;
  TouchScript::drag(from, to, 8);
  director().runFrames(3);
  EXPECT_TRUE(levels.empty());
  EXPECT_TRUE(isShown(menu));
  // The touch went down on item 4, so a drag mistaken for a tap would show up as a changed
  // selection or a recorded level.
  EXPECT_EQ(groupOf(menu)->getSelectedButtonIndex(), 0);
  EXPECT_GT(items[7]->convertToWorldSpace(platform::Point()).y, lastBefore + 300) << "the list scrolled to its end";
  // After the drag the list scrolled: level 7 can now be tapped.
  TouchScript::tapNode(*items[7]);
  director().step();
  EXPECT_EQ(levels, std::vector<int>{7});
}

TEST_F(MenuTest, BeginnerMenuListsSevenLevelsWithDescriptions) {
  menu = show(BeginnerLevelMenu::create(5));
  const auto items = itemsOf(menu);
  ASSERT_EQ(items.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(items[i]->getTitleText()->getString(), text("beginner_level_" + std::to_string(i)));
    ASSERT_NE(items[i]->getDescriptionText(), nullptr);
    EXPECT_EQ(items[i]->getDescriptionText()->getString(), text("beginner_level_desc_" + std::to_string(i)));
  }
  EXPECT_EQ(groupOf(menu)->getSelectedButtonIndex(), 5);
  TouchScript::tapNode(*items[1]);
  director().step();
  EXPECT_EQ(levels, std::vector<int>{1});
}

TEST_F(MenuTest, RadioItemPlacesItsTexts) {
  // Neither item is put on the stage, so the positions checked here come from creation alone.
  RadioButtonItem* plain = RadioButtonItem::create("Alone");
  RadioButtonItem* described = RadioButtonItem::create("Title", "Description");
  const platform::Size size = plain->getContentSize();
  EXPECT_EQ(plain->getTitleText()->getPosition(), platform::Point(size.width / 2, size.height / 2));
  EXPECT_EQ(plain->getTitleText()->getAnchorPoint(), platform::Point(0.5f, 0.5f));
  EXPECT_EQ(described->getTitleText()->getPosition(), platform::Point(20, size.height / 2));
  EXPECT_EQ(described->getTitleText()->getAnchorPoint(), platform::Point(0, 0.5f));
  // With a description the row is split in two halves, each text starting 20 from the left of its
  // half. In an item 860 wide the title starts at 20 and the description at 860 / 2 + 20 = 450.
  EXPECT_EQ(described->getDescriptionText()->getPosition(), platform::Point(size.width / 2 + 20, size.height / 2));
  EXPECT_EQ(described->getDescriptionText()->getFontSize(), 40);
}

// ---- Setting menu ---------------------------------------------------------

TEST_F(MenuTest, SettingMenuShowsTheStoredSwitches) {
  SettingData* settings = SettingData::getInstance();
  settings->setMusicEnabled(false);
  settings->setEffectEnabled(true);
  settings->setTipsEnabled(true);
  settings->setVibrateEnabled(false);
  settings->setBlackEnabled(true);
  menu = show(SettingMenu::create());
  const auto boxes = switchesOf(menu);
  ASSERT_EQ(boxes.size(), 5u);
  // The pattern differs from its own reverse, so boxes listed in the wrong order would fail.
  const bool expected[] = {false, true, true, false, true};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(boxes[i]->isSelected(), expected[i]) << i;
}

TEST_F(MenuTest, EachSwitchWritesThroughAtOnce) {
  menu = show(SettingMenu::create());
  const auto boxes = switchesOf(menu);
  SettingData* settings = SettingData::getInstance();
  bool* flags[] = {&settings->musicEnabled, &settings->effectEnabled, &settings->tipsEnabled, &settings->vibrateEnabled,
                   &settings->blackEnabled};
  const char* keys[] = {"MusicEnabled", "EffectEnabled", "TipsEnabled", "VibrateEnabled", "BlackEnabled"};
  // Stops before the fifth box, whose change also dispatches EV_SWITCH and is tested on its own
  // below.
  for (int i = 0; i < 4; ++i) {
    const bool before = *flags[i];
    TouchScript::tapNode(*boxes[i]);
    EXPECT_EQ(*flags[i], !before) << keys[i];
    // A flag that was true must now be stored as 0 and one that was false as 1. The default -1
    // matches neither, so a key that was never written fails.
    EXPECT_EQ(UserData::getInstance()->getIntegerForKey(keys[i], -1), before ? 0 : 1) << keys[i];
  }
  EXPECT_EQ(switches, 0) << "only playing as black switches sides";
  EXPECT_TRUE(isShown(menu)) << "the menu stays open through changes";
}

TEST_F(MenuTest, PlayAsBlackOnAndOffSwitchesTwiceAndEndsAsItWas) {
  menu = show(SettingMenu::create());
  platform::CheckBox* black = switchesOf(menu).at(4);
  TouchScript::tapNode(*black);
  EXPECT_TRUE(SettingData::getInstance()->blackEnabled);
  EXPECT_EQ(switches, 1);
  TouchScript::tapNode(*black);
  EXPECT_EQ(switches, 2);
  EXPECT_FALSE(SettingData::getInstance()->blackEnabled);
  EXPECT_EQ(UserData::getInstance()->getIntegerForKey("BlackEnabled", -1), 0);
}

TEST_F(MenuTest, ChangesSurviveClosingAndShowOnTheNextOpening) {
  platform::RefPtr<PopupBox> keep = menu = show(SettingMenu::create());
  ASSERT_TRUE(switchesOf(menu).at(0)->isSelected());
  TouchScript::tapNode(*switchesOf(menu).at(0));
  TouchScript::tap(platform::Point(10, 10));  // outside: closes, no cancel
  EXPECT_FALSE(isShown(menu));
  EXPECT_FALSE(SettingData::getInstance()->musicEnabled);
  EXPECT_FALSE(platform::HeadlessAudioEngine::getDefault().isBackgroundMusicPlaying());

  keep = menu = show(SettingMenu::create());
  // This menu is a new object, so the box can be off only because the menu read the changed
  // setting.
  EXPECT_FALSE(switchesOf(menu).at(0)->isSelected());
  TouchScript::tapNode(*closeButtonOf(menu));
  director().step();
  EXPECT_FALSE(isShown(menu));
}

}  // namespace
