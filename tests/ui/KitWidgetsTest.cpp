/*
 * Drives a titled check box row and a button with a number badge, and checks both the state they
 * show and what their listeners are told. Listeners append to local vectors or counters captured
 * by reference, so a missing, doubled or misordered report fails the comparison. The number button
 * is first stepped through its count by direct calls, then pressed in a scene to see whether the
 * count changes before the listener runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/CheckBox.h"
#include "platform/SceneInspector.h"
#include "platform/Text.h"
#include "tests/ui/UiTest.h"
#include "ui/CheckBoxItem.h"
#include "ui/NumberButton.h"

using platform::Point;
using platform::Size;
using platform::TouchScript;

namespace {

class KitWidgetsTest : public UiTest {};

}  // namespace

TEST_F(KitWidgetsTest, CheckBoxItemReportsEachChangeOnceAndNotItsStart) {
  runScene();
  std::vector<bool> reports;
  CheckBoxItem* row = CheckBoxItem::create(
      "Sound", [&](bool on) { reports.push_back(on); }, true);
  ASSERT_NE(row, nullptr);
  row->setPosition(540, 960);
  scene->addUIChild(row);
  EXPECT_EQ(row->getContentSize(), Size(860, 150));

  auto boxes = platform::SceneInspector::findAllOf<platform::CheckBox>(*row);
  ASSERT_EQ(boxes.size(), 1u);
  platform::CheckBox* box = boxes[0];
  EXPECT_TRUE(box->isSelected());
  // The box stands 60 in from the right edge, the title 60 in from the left
  // (clear of the row's rounded border), both centred vertically in the row.
  const platform::Rect boxRect = box->getBoundingBox();
  EXPECT_EQ(boxRect.getMaxX(), 860 - 60);
  EXPECT_EQ(boxRect.getMidY(), 75);
  auto* title = platform::SceneInspector::findAllOf<platform::Text>(*row)[0];
  EXPECT_EQ(title->getBoundingBox().getMinX(), 60);
  EXPECT_EQ(title->getTextColor(), platform::Color(88, 49, 14, 255));

  // Three frames give a late report of the starting state time to arrive. The row was created on,
  // and that alone must not call the listener.
  director().runFrames(3);
  EXPECT_TRUE(reports.empty());
  TouchScript::tapNode(*box);
  TouchScript::tapNode(*box);
  TouchScript::tapNode(*title);  // the title is no switch
  // Starting from on, the first tap reports false and the second true. A title that switched the
  // box would add a third entry, false.
  EXPECT_EQ(reports, (std::vector<bool>{false, true}));
}

TEST_F(KitWidgetsTest, NumberButtonCountsAndDisablesBelowOne) {
  runScene();
  NumberButton* button = NumberButton::create("common/D12btn@3x.png", "", "", 0, false);
  ASSERT_NE(button, nullptr);
  platform::Button* badge = button->getBadge();
  EXPECT_EQ(badge->getAnchorPoint(), Point(0.5f, 0));
  EXPECT_EQ(badge->getPosition(), Point(75, 150 - 20));
  EXPECT_FALSE(badge->isTouchEnabled());
  EXPECT_EQ(badge->getTitleFontSize(), 28);
  EXPECT_EQ(badge->getTitleColor(), platform::Color(174, 31, 31, 255));

  // Row i holds the state after step i, and the count carries over between steps, so both lists
  // must keep the same order. The button is enabled while the count is above 0: increasing -3
  // gives -2 and leaves it disabled, while decreasing at 0 stays at 0.
  const struct {
    const char* step;
    int number;
    bool enabled;
  } expected[] = {{"created with 0", 0, false}, {"dec at 0", 0, false}, {"inc", 1, true}, {"set -3", -3, false},
                  {"inc", -2, false},           {"set 2", 2, true},     {"dec", 1, true}};
  // The empty first step lets the loop check the freshly created button too.
  std::vector<std::function<void()>> steps = {[] {},
                                              [&] { button->decNumber(); },
                                              [&] { button->incNumber(); },
                                              [&] { button->setNumber(-3); },
                                              [&] { button->incNumber(); },
                                              [&] { button->setNumber(2); },
                                              [&] { button->decNumber(); }};
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i]();
    SCOPED_TRACE(expected[i].step);
    EXPECT_EQ(button->getNumber(), expected[i].number);
    EXPECT_EQ(badge->getTitleText(), std::to_string(expected[i].number));
    EXPECT_EQ(button->isEnabled(), expected[i].enabled);
    EXPECT_EQ(badge->isVisible(), expected[i].enabled);
  }
}

TEST_F(KitWidgetsTest, AutoDecreasingButtonCountsDownBeforeThePressIsReported) {
  runScene();
  NumberButton* button = NumberButton::create("common/D12btn@3x.png", "", "", 2, true);
  button->setPosition(540, 960);
  scene->addUIChild(button);
  std::vector<std::pair<int, bool>> seen;  // count and enabled, as the listener saw them
  button->addClickEventListener(
      [&](platform::Widget*) { seen.emplace_back(button->getNumber(), button->isEnabled()); });
  // From 2, the first tap counts to 1 and the second to 0, which disables the button before its
  // listener runs. The last two taps therefore report nothing.
  for (int i = 0; i < 4; ++i) TouchScript::tapNode(*button);
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, true}, {0, false}}));
  EXPECT_EQ(button->getNumber(), 0);
  EXPECT_FALSE(button->getBadge()->isVisible());

  NumberButton* manual = NumberButton::create("common/D12btn@3x.png", "", "", 1, false);
  manual->setPosition(200, 300);
  scene->addUIChild(manual);
  int clicks = 0;
  manual->addClickEventListener([&](platform::Widget*) { ++clicks; });
  TouchScript::tapNode(*manual);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(manual->getNumber(), 1);
}
