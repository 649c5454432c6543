/*
 * Checks a popup made of a dimming layer over the whole design area and a framed box that grows
 * around added elements. Position, scale, rotation and anchor set on the popup go to the box,
 * while the layer stays put and keeps covering the screen. The fade begins once the popup is
 * shown, so the director runs for measured times before the opacity is read. Plain blocks of known
 * size serve as contents, which makes the expected box sizes simple sums.
 */
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Layout.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Text.h"
#include "tests/ui/UiTest.h"
#include "ui/PopupBox.h"
#include "ui/PopupLook.h"

using platform::Margin;
using platform::Point;
using platform::Rect;
using platform::Size;
using platform::TouchScript;

namespace {

class PopupBoxTest : public UiTest {};

// Without a margin the block gets no layout parameter at all, which addElement counts as a margin
// of zero.
platform::Layout* block(float w, float h, const Margin* margin = nullptr) {
  platform::Layout* widget = platform::Layout::create();
  widget->setContentSize(Size(w, h));
  if (margin != nullptr) widget->setLayoutParameter(PopupLook::atLeft(*margin));
  return widget;
}

}  // namespace

TEST_F(PopupBoxTest, DimsTheScreenOnceShownAndCentresItsFrame) {
  runScene(Size(1080, 1620));
  // The popup has no parent during the second that runs before show, so this reference keeps it
  // alive until then.
  platform::RefPtr<PopupBox> held(PopupBox::create());
  PopupBox* popup = held.get();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getColor(), platform::Color(0, 0, 0, 0));
  EXPECT_EQ(popup->getDimLayer()->getOpacity(), 0);
  director().runFor(1);
  EXPECT_EQ(popup->getDimLayer()->getOpacity(), 0) << "the fade waits until the popup is shown";

  show(popup);
  director().runFor(0.1f);
  const int halfway = popup->getDimLayer()->getOpacity();
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 153);
  director().runFor(0.2f);
  EXPECT_EQ(popup->getDimLayer()->getOpacity(), 153);
  EXPECT_EQ(popup->getDimLayer()->getContentSize(), Size(1080, 1920));

  platform::VBox* box = popup->getInnerBox();
  EXPECT_EQ(box->getAnchorPoint(), Point(0.5f, 0.5f));
  EXPECT_EQ(box->getPosition(), Point(540, 150 + 810));
  EXPECT_EQ(box->getContentSize(), Size(0, 0));
  EXPECT_TRUE(box->isBackGroundImageScale9Enabled());
  // The stretched middle leaves 66 at each edge of the picture: 66 + 228 + 66 = 360 and 66 + 128 +
  // 66 = 260.
  EXPECT_EQ(box->getBackGroundImageCapInsets(), Rect(66, 66, 228, 128));
  EXPECT_EQ(box->getBackGroundImageTextureSize(), Size(360, 260));
}

TEST_F(PopupBoxTest, BoxGrowsByEachElementAndItsMarginNeverShrinking) {
  runScene();
  PopupBox* popup = show(PopupBox::create());
  const Margin wide(40, 50, 40, 0);
  // Width 40 + 880 + 40 = 960, height 50 + 150 + 0 = 200.
  popup->addElement(block(880, 150, &wide));  // its own margin counts
  EXPECT_EQ(popup->getInnerBox()->getContentSize(), Size(960, 200));
  // This needs just 10 + 100 + 30 = 140 across, so the width stays at 960, while the height grows
  // by 20 + 10 + 40 to 270.
  popup->addElement(block(100, 10), Margin(10, 20, 30, 40));  // a given margin counts instead
  EXPECT_EQ(popup->getInnerBox()->getContentSize(), Size(960, 270));
  popup->addElement(block(1000, 30));  // no parameter: no margin
  EXPECT_EQ(popup->getInnerBox()->getContentSize(), Size(1000, 300));

  // The widget's own parameter places it: the first one's top lies 50 below
  // the box's top, 40 from its left.
  platform::Widget* first = dynamic_cast<platform::Widget*>(popup->getInnerBox()->getChildren()[0]);
  const Rect placed = first->getBoundingBox();
  EXPECT_EQ(placed.getMinX(), 40);
  EXPECT_EQ(placed.getMaxY(), 300 - 50);

  const Rect inner = popup->getInnerBoundingBox();
  EXPECT_EQ(inner, Rect(540 - 500, 960 - 150, 1000, 300));
}

TEST_F(PopupBoxTest, SwallowsEveryTouchInsideAndOutsideItsBox) {
  runScene();
  PopupBox* popup = show(PopupBox::create());
  popup->addElement(block(400, 400));
  TouchScript::tap(Point(540, 960));
  TouchScript::tap(Point(10, 10));
  TouchScript::drag(Point(100, 1800), Point(900, 200));
  EXPECT_EQ(touchesBelow, 0);
  EXPECT_TRUE(isOnStage(popup)) << "a bare popup has no way out by touch";
  // The same tap is counted once the popup is gone, which shows that the zero above was the
  // popup's doing.
  popup->removeFromParent();
  TouchScript::tap(Point(10, 10));
  EXPECT_EQ(touchesBelow, 1);
}

TEST_F(PopupBoxTest, ScaleMoveTurnAndAnchorActOnTheBoxAlone) {
  runScene(Size(1080, 1620));
  PopupBox* popup = show(PopupBox::create());
  popup->addElement(block(600, 400));
  popup->setScale(0.5f);
  // The popup's getPosition gives the box's place, here 540, 960, so moving up by 40 ends at 1000.
  popup->setPosition(popup->getPosition() + Point(0, 40));
  popup->setRotation(180);
  popup->setAnchorPoint(Point(0.5f, 0));

  platform::VBox* box = popup->getInnerBox();
  EXPECT_FLOAT_EQ(box->getScale(), 0.5f);
  EXPECT_EQ(box->getPosition(), Point(540, 1000));
  EXPECT_EQ(popup->getPosition(), Point(540, 1000));
  EXPECT_FLOAT_EQ(box->getRotation(), 180);
  EXPECT_EQ(box->getAnchorPoint(), Point(0.5f, 0));

  // The layer and its dimming still cover the whole design area.
  EXPECT_FLOAT_EQ(popup->getScaleX(), 1);
  EXPECT_FLOAT_EQ(popup->getRotation(), 0) << "the layer itself does not turn";
  // The qualified call reads the layer's own position, since the popup's getPosition reports the
  // box's.
  EXPECT_EQ(popup->Node::getPosition(), Point(0, 0));
  EXPECT_EQ(popup->getDimLayer()->getBoundingBox(), Rect(0, 0, 1080, 1920));
  EXPECT_EQ(popup->getDimLayer()->convertToWorldSpace(Point(1080, 1920)), Point(1080, 1920));
}
