/*
 * Exercises two popups that end in a button row: a menu of items over Home and Continue, and a
 * text input box with OK and Cancel. The menu hands an item's index to its callback after a short
 * delay, while Continue or an outside touch closes it without an answer. The input box answers
 * from both buttons with a flag and the text. The fixtures gather the answers in vectors, so a
 * test can tell none from one and one from two.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Button.h"
#include "platform/HBox.h"
#include "platform/ImeDispatcher.h"
#include "platform/SceneInspector.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "tests/ui/UiTest.h"
#include "ui/MenuBox.h"
#include "ui/TextFieldBox.h"

using platform::Button;
using platform::Point;
using platform::Rect;
using platform::Size;
using platform::TouchScript;

namespace {

class MenuBoxTest : public UiTest {
 protected:
  // Both vectors grow by one entry per answer. The null check covers an answer given before the
  // test has stored the returned menu.
  MenuBox* showMenu(std::vector<std::string> items) {
    return show(MenuBox::create(std::move(items), [this](int index) {
      chosen.push_back(index);
      stillInScene.push_back(menu != nullptr && menu->getParent() != nullptr);
    }));
  }
  // Searches the whole menu, items included, and returns the first button with this title, or null
  // when there is none. An item titled like a bottom button could be found in its place.
  Button* bottomButton(const std::string& title) {
    for (Button* b : platform::SceneInspector::findAllOf<Button>(*menu))
      if (b->getTitleText() == title) return b;
    return nullptr;
  }

  MenuBox* menu = nullptr;
  std::vector<int> chosen;
  std::vector<bool> stillInScene;
};

}  // namespace

TEST_F(MenuBoxTest, ItemsStackOverTheHomeAndContinueRow) {
  runScene();
  menu = showMenu({"Regret", "Hint", "Again"});
  // Items 880 x 150 with 40 at either side, the first 50 below the top; the
  // row of two 400-wide buttons 84 apart with 60 at either side.
  EXPECT_EQ(menu->getInnerBox()->getContentSize(), Size(1004, 50 + 3 * 150 + 150));
  const Rect box = menu->getInnerBoundingBox();
  ASSERT_EQ(menu->getItemButtons().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    Button* item = static_cast<Button*>(menu->getItemButtons()[i]);
    EXPECT_EQ(item->getTag(), i);
    const Rect r = item->getBoundingBox();
    EXPECT_EQ(r.getMinX(), 40);
    // The box is 650 high, so the tops lie at 600, 450 and 300. The last item thus ends at 150,
    // where the button row begins.
    EXPECT_EQ(r.getMaxY(), box.size.height - 50 - 150 * i);
  }
  EXPECT_EQ(static_cast<Button*>(menu->getItemButtons()[1])->getTitleText(), "Hint");

  Button* home = bottomButton("Home");  // "back to home" in English
  Button* resume = bottomButton("Continue");
  ASSERT_NE(home, nullptr);
  ASSERT_NE(resume, nullptr);
  EXPECT_EQ(resume->getNormalTexture(), platform::TextureCache::getInstance().addImage("common/button1.png"));
  EXPECT_EQ(home->getNormalTexture(), platform::TextureCache::getInstance().addImage("common/button2.png"));
  const Rect left = home->getBoundingBox();
  const Rect right = resume->getBoundingBox();
  // Button rectangles are relative to the row, so Home starts at 0 although the row itself stands
  // 60 inside the box.
  EXPECT_EQ(left.getMinX(), 0);
  EXPECT_EQ(right.getMinX() - left.getMaxX(), 84);
  EXPECT_EQ(home->getParent()->getBoundingBox(), Rect(60, 0, 884, 150));
  EXPECT_EQ(resume->getTitleFontSize(), 60);
  EXPECT_EQ(resume->getTitleColor(), platform::Color(240, 213, 172, 255));
}

TEST_F(MenuBoxTest, WithoutItemsOnlyTheRow) {
  runScene();
  menu = showMenu({});
  // The row is 2 * 400 + 84 = 884 wide. Without items the 50 gap at the top goes too, leaving the
  // row's own 150.
  EXPECT_EQ(menu->getInnerBox()->getContentSize(), Size(884 + 120, 150));
  EXPECT_TRUE(menu->getItemButtons().empty());
}

TEST_F(MenuBoxTest, ItemVanishesAnswersOnceAfterATenthAndGoes) {
  runScene();
  menu = showMenu({"Regret", "Hint", "Again"});
  // Both points are taken while the menu is visible, so the later tap aims at where the item
  // stood.
  const Point hint = centreOf(*menu->getItemButtons()[1]);
  const Point again = centreOf(*menu->getItemButtons()[2]);
  TouchScript::tap(hint);
  EXPECT_FALSE(menu->getInnerBox()->isVisible());
  EXPECT_TRUE(chosen.empty());

  // While it closes, taps anywhere do nothing and reach nothing below.
  TouchScript::tap(again);
  TouchScript::tap(Point(10, 10));
  EXPECT_EQ(touchesBelow, 0);

  director().runFor(0.1f);
  director().step();
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(stillInScene, std::vector<bool>{true}) << "the callback runs while the hidden menu is still there";
  EXPECT_EQ(menu->getParent(), nullptr);
  director().runFor(0.5f);
  EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(MenuBoxTest, ContinueAndOutsideTouchCloseWithoutAnswer) {
  runScene();
  menu = showMenu({"Regret"});
  TouchScript::tapNode(*bottomButton("Continue"));
  EXPECT_EQ(menu->getParent(), nullptr);

  menu = showMenu({"Regret"});
  TouchScript::tap(Point(540, 1800));  // above the box
  EXPECT_EQ(menu->getParent(), nullptr) << "gone at the update after the touch";
  EXPECT_EQ(touchesBelow, 0);

  menu = showMenu({"Regret"});
  // With one item the box is 50 + 150 + 150 = 350 high, and 20 below its top lies in the gap above
  // the item.
  TouchScript::tap(Point(540, menu->getInnerBoundingBox().getMaxY() - 20));  // inside, on no button
  EXPECT_NE(menu->getParent(), nullptr);
  // Longer than an item's answer takes, so an unwanted delayed one would show up.
  director().runFor(0.5f);
  EXPECT_TRUE(chosen.empty());
}

TEST_F(MenuBoxTest, HomeAnnouncesAndStays) {
  runScene();
  menu = showMenu({"Regret"});
  int homes = 0;
  // Home speaks through this event, which carries no text, and not through the menu's callback;
  // that is why chosen stays empty.
  director().getEventDispatcher().addCustomListener("EV_HOMEPAGE", [&](platform::CustomEvent& e) {
    EXPECT_EQ(e.text(), nullptr);
    ++homes;
  });
  TouchScript::tapNode(*bottomButton("Home"));
  EXPECT_EQ(homes, 1);
  EXPECT_TRUE(isOnStage(menu));
  EXPECT_TRUE(chosen.empty());
}

TEST_F(MenuBoxTest, DisabledItemIsDimmedAndIgnoresPresses) {
  runScene();
  menu = showMenu({"Regret", "Hint"});
  Button* hint = static_cast<Button*>(menu->getItemButtons()[1]);
  // With two items the valid indexes are 0 and 1, so -1 and 2 must be ignored and leave both items
  // as they were.
  menu->setEnabled(-1, false);
  menu->setEnabled(2, false);
  for (platform::Widget* item : menu->getItemButtons()) {
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->getOpacity(), 255);
  }
  menu->setEnabled(1, false);
  EXPECT_FALSE(hint->isEnabled());
  // Two fifths of the full 255.
  EXPECT_EQ(hint->getOpacity(), 102);
  EXPECT_EQ(hint->getShownPicture(), Button::Picture::Disabled);
  TouchScript::tapNode(*hint);
  director().runFor(0.3f);
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(isOnStage(menu));

  menu->setEnabled(1, true);
  EXPECT_EQ(hint->getOpacity(), 255);
  TouchScript::tapNode(*hint);
  director().runFor(0.2f);
  EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST_F(MenuBoxTest, EmptyCallbackOnlyCloses) {
  runScene();
  menu = show(MenuBox::create({"Regret"}, nullptr));
  TouchScript::tapNode(*menu->getItemButtons()[0]);
  director().runFor(0.2f);
  EXPECT_EQ(menu->getParent(), nullptr);
}

namespace {

class TextFieldBoxTest : public UiTest {
 protected:
  TextFieldBox* showBox() {
    return show(TextFieldBox::create("Save the game", "chessbook", "At most 10 characters", "OK", "Cancel",
                                     [this](bool ok, std::string text) { answers.emplace_back(ok, text); }));
  }
  static Button* button(TextFieldBox* box, const std::string& title) {
    for (Button* b : platform::SceneInspector::findAllOf<Button>(*box))
      if (b->getTitleText() == title) return b;
    return nullptr;
  }
  std::vector<std::pair<bool, std::string>> answers;
};

}  // namespace

TEST_F(TextFieldBoxTest, OkOnAnEmptyFieldAnswersThePlaceholder) {
  runScene();
  TextFieldBox* box = showBox();
  EXPECT_EQ(box->getTextField()->getMaxLength(), 10);
  EXPECT_EQ(box->getTextField()->getPlaceHolder(), "chessbook");
  TouchScript::tapNode(*button(box, "OK"));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::make_pair(true, std::string("chessbook")));
  EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(TextFieldBoxTest, TypingMovesTheBoxUpCancelClosesTheKeyboardAndHandsTheText) {
  // The 1620 visible units stand in the middle of the 1920 high design area with 150 below and
  // above, so the visible part runs from 150 to 1770 and its centre is 960.
  runScene(Size(1080, 1620));
  TextFieldBox* box = showBox();
  const Point centre(540, 150 + 810);
  EXPECT_EQ(box->getPosition(), centre);

  TouchScript::tapNode(*box->getTextField());
  ASSERT_TRUE(platform::ImeDispatcher::getInstance().isKeyboardShown());
  // The box's top meets the top of the visible area, at the UI scale.
  const float half = box->getInnerBox()->getContentSize().height / 2 * 0.84375f;
  EXPECT_NEAR(box->getPosition().y, 1770 - half, 0.01);
  EXPECT_NEAR(box->getInnerBoundingBox().getMaxY(), 1770, 0.01);
  EXPECT_EQ(box->getTextField()->getPlaceHolder(), "|");

  // The limit of 10 counts characters, not bytes: the two Chinese ones and a to h fill it, and ij
  // is cut off.
  platform::ImeDispatcher::getInstance().insertText("象棋abcdefghij");  // 12 characters
  EXPECT_EQ(box->getTextField()->getString(), "象棋abcdefgh");
  // Cancel ends the typing state, with its raised position and changed placeholder, yet still
  // hands over what was typed, marked false.
  TouchScript::tapNode(*button(box, "Cancel"));
  EXPECT_FALSE(platform::ImeDispatcher::getInstance().isKeyboardShown());
  EXPECT_EQ(box->getPosition(), centre);
  EXPECT_EQ(box->getTextField()->getPlaceHolder(), "chessbook");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::make_pair(false, std::string("象棋abcdefgh")));
}

TEST_F(TextFieldBoxTest, LayoutAndOutsideTouches) {
  runScene();
  TextFieldBox* box = showBox();
  // Title 136 below the top and 80 above the 130 + hint high input column,
  // which is 132 above the 150 high button row.
  const float hint = platform::Text::create("At most 10 characters", "", 40)->getContentSize().height;
  // Measuring texts of the same string and size keeps the expected height independent of the
  // font's metrics. The fixed parts add up to 628.
  const float title = platform::Text::create("Save the game", "", 60)->getContentSize().height;
  EXPECT_EQ(box->getInnerBox()->getContentSize(), Size(1004, 136 + title + 80 + 130 + hint + 132 + 150));
  Button* ok = button(box, "OK");
  Button* cancel = button(box, "Cancel");
  // World positions are compared because a button's own x is relative to its parent.
  EXPECT_LT(cancel->convertToWorldSpace(Point()).x, ok->convertToWorldSpace(Point()).x);
  EXPECT_EQ(box->getTextField()->getContentSize(), Size(720 - 60, 130));

  // Unlike the menu, this box swallows an outside touch without closing.
  TouchScript::tap(Point(20, 20));
  EXPECT_TRUE(isOnStage(box));
  EXPECT_EQ(touchesBelow, 0);
  EXPECT_TRUE(answers.empty());
}
