/*
 * Checks where layout containers put their children, and how a layout draws, takes touches and
 * copies itself. The placement tests give widgets a layout parameter through the helpers, add them
 * to a box and compare bounding boxes with figures worked out by hand. Parameters are set before
 * the children are added, because adding a child lays the box out, and no frame has to run before
 * the boxes are read. Y grows upwards, so distances from the top are subtracted from the
 * container's height. The touch and clipping tests first put a scene on stage for the taps to
 * reach.
 */
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/HBox.h"
#include "platform/ImageView.h"
#include "platform/Layout.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/RelativeBox.h"
#include "platform/RelativeLayoutParameter.h"
#include "platform/Text.h"
#include "platform/TouchScript.h"
#include "platform/VBox.h"
#include "tests/platform/WidgetTestSupport.h"

using namespace platform;

namespace {

using Gravity = LinearLayoutParameter::Gravity;
using Align = RelativeLayoutParameter::Align;

class LayoutTest : public WidgetTest {};

// A plain widget of a size, anchored at its centre like every widget.
Widget* block(float w, float h) {
  Widget* widget = Widget::create();
  widget->setContentSize(Size(w, h));
  return widget;
}

// Margins read left, top, right, bottom: Margin(40, 50, 40, 10) keeps 50 free above the widget and
// 10 below it.
LinearLayoutParameter* linear(Gravity gravity, const Margin& margin) {
  LinearLayoutParameter* p = LinearLayoutParameter::create();
  p->setGravity(gravity);
  p->setMargin(margin);
  return p;
}

// The name belongs to the parameter, not to the widget: siblings find their target by it even when
// the widget itself has no name. Leave the last argument empty when aligning against the box.
RelativeLayoutParameter* relative(Align align, const Margin& margin, const std::string& name = "",
                                  const std::string& to = "") {
  RelativeLayoutParameter* p = RelativeLayoutParameter::create();
  p->setAlign(align);
  p->setMargin(margin);
  p->setRelativeName(name);
  p->setRelativeToWidgetName(to);
  return p;
}

// The child's box in its parent: left, bottom, width, height.
Rect boxOf(const Node* n) { return n->getBoundingBox(); }

}  // namespace

// The next free top edge moves down from 1000. Widget a spans 950 to 850; its bottom margin 10 and
// b's top margin 24 add up rather than overlap, so b's top is 850 - 34 = 816. With no vertical
// margins in between, c starts at b's bottom, 766, and d at 666.
TEST_F(LayoutTest, VerticalBoxStacksFromTheTopWithMargins) {
  VBox* box = VBox::create(Size(1000, 1000));
  Widget* a = block(200, 100);
  Widget* b = block(300, 50);
  Widget* c = block(100, 100);
  Widget* d = block(100, 100);
  a->setLayoutParameter(linear(Gravity::None, Margin(40, 50, 40, 10)));
  b->setLayoutParameter(linear(Gravity::CenterHorizontal, Margin(0, 24, 0, 0)));
  c->setLayoutParameter(linear(Gravity::Right, Margin(0, 0, 30, 0)));
  // Unequal side margins show the shift: the centred left edge is (1000 - 100) / 2 = 450, and 450
  // + 80 - 20 = 510.
  d->setLayoutParameter(linear(Gravity::CenterHorizontal, Margin(80, 0, 20, 0)));
  for (Widget* w : {a, b, c, d}) box->addChild(w);
  // a: top 50 below the box top, at its left margin.
  EXPECT_EQ(boxOf(a), Rect(40, 850, 200, 100));
  // b: 24 below a's bottom plus a's bottom margin of 10, centred.
  EXPECT_EQ(boxOf(b), Rect(350, 766, 300, 50));
  // c: right gravity, its right margin from the right edge.
  EXPECT_EQ(boxOf(c), Rect(870, 666, 100, 100));
  // d: centred, shifted by left minus right margin.
  EXPECT_EQ(boxOf(d), Rect(510, 566, 100, 100));
}

// Left edges add up widths and left margins: 300 + 84 = 384, then 384 + 300 + 10 = 694. Without
// gravity a child hangs from the top, so the 150 high one has its bottom at 200 - 150 = 50, while
// CenterVertical gives (200 - 50) / 2 = 75.
TEST_F(LayoutTest, HorizontalBoxLinesUpFromTheLeftAlignedToTheTop) {
  HBox* row = HBox::create(Size(800, 200));
  Widget* negative = block(300, 150);
  Widget* positive = block(300, 200);
  Widget* centred = block(50, 50);
  positive->setLayoutParameter(linear(Gravity::None, Margin(84, 0, 0, 0)));
  centred->setLayoutParameter(linear(Gravity::CenterVertical, Margin(10, 0, 0, 0)));
  row->addChild(negative);  // no parameter: no gravity, no margin
  row->addChild(positive);
  row->addChild(centred);
  EXPECT_EQ(boxOf(negative), Rect(0, 50, 300, 150));
  EXPECT_EQ(boxOf(positive), Rect(384, 0, 300, 200));
  EXPECT_EQ(boxOf(centred), Rect(694, 75, 50, 50));
}

TEST_F(LayoutTest, LinearBoxesLeaveOtherChildrenWhereTheyAre) {
  VBox* box = VBox::create(Size(500, 500));
  Widget* placed = block(100, 100);
  Widget* own = block(10, 10);
  // A relative parameter means nothing to a linear box, so this widget counts as not placed, just
  // like the plain node that has no parameter at all.
  own->setLayoutParameter(relative(Align::CenterInParent, Margin()));
  own->setPosition(7, 7);
  Node* plain = Node::create();
  plain->setPosition(3, 3);
  box->addChild(own);
  box->addChild(plain);
  // Added last on purpose: had the 10 high widget before it taken up room, this one's bottom would
  // be 390 instead of 400.
  box->addChild(placed);
  EXPECT_EQ(own->getPosition(), Point(7, 7));
  EXPECT_EQ(plain->getPosition(), Point(3, 3));
  EXPECT_EQ(boxOf(placed), Rect(0, 400, 100, 100)) << "the first placed child starts at the top";
}

// The top edge of the second child is the probe: it equals the box height minus the title's
// height, 400 - 71 = 329 at first.
TEST_F(LayoutTest, BoxesLayOutAgainWhenTheyOrTheirChildrenChange) {
  VBox* box = VBox::create(Size(600, 400));
  Text* title = Text::create("中国", "", 60);  // 120 x 71
  title->setLayoutParameter(linear(Gravity::CenterHorizontal, Margin()));
  Widget* below = block(100, 100);
  box->addChild(title);
  box->addChild(below);
  EXPECT_EQ(boxOf(below).getMaxY(), 329);
  // Two lines of 70.34 make 140.68, rounded up to 141, so the edge drops to 400 - 141 = 259. With
  // the box at 500 it becomes 359.
  title->setString("中国\n象棋");  // two lines: 141 high
  EXPECT_EQ(boxOf(below).getMaxY(), 259) << "an adaptive child's new size relayouts the box";
  box->setContentSize(Size(600, 500));
  EXPECT_EQ(boxOf(below).getMaxY(), 359);
  EXPECT_FLOAT_EQ(boxOf(title).getMidX(), 300);

  // A change the box cannot see is picked up when asked.
  below->setScale(0.5f);
  // Scaling alone does not lay the box out. The pass started by adding this child counts the
  // scaled height, 100 * 0.5 = 50, so its top is 359 - 50 = 309.
  Widget* third = block(10, 10);
  box->addChild(third);  // adding a child relayouts too
  EXPECT_EQ(boxOf(third).getMaxY(), 359 - 50);
  // The type has to change before the position is set and the layout forced, or the forced pass
  // would stack the child again.
  box->setLayoutType(Layout::Type::Absolute);
  third->setPosition(1, 1);
  box->forceDoLayout();
  EXPECT_EQ(third->getPosition(), Point(1, 1)) << "an absolute layout leaves positions alone";
}

// In a box 1000 x 300, the top-left child's bottom is 300 - 40 - 60 = 200. The one below it keeps
// the left edge 52 and ends at 200 - 10 - 40 = 150. The right-hand one starts at 1000 - 30 - 80 =
// 890 and is centred at (300 - 80) / 2 = 110.
TEST_F(LayoutTest, RelativeBoxPlacesAgainstTheBoxAndNamedSiblings) {
  RelativeBox* row = RelativeBox::create(Size(1000, 300));
  Widget* name = block(200, 60);
  Widget* info = block(150, 40);
  Widget* del = block(80, 80);
  Widget* top = block(100, 20);
  Widget* left = block(50, 50);
  name->setLayoutParameter(relative(Align::ParentTopLeft, Margin(52, 40, 0, 0), "name"));
  info->setLayoutParameter(relative(Align::LocationBelowLeftAlign, Margin(0, 10, 0, 0), "info", "name"));
  del->setLayoutParameter(relative(Align::ParentRightCenterVertical, Margin(0, 0, 30, 0)));
  top->setLayoutParameter(relative(Align::ParentTopCenterHorizontal, Margin(0, 10, 0, 0)));
  left->setLayoutParameter(relative(Align::ParentLeftCenterVertical, Margin(20, 0, 0, 0)));
  // Added before the sibling it refers to: placement waits for the sibling.
  row->addChild(info);
  for (Widget* w : {name, del, top, left}) row->addChild(w);
  EXPECT_EQ(boxOf(name), Rect(52, 200, 200, 60));
  EXPECT_EQ(boxOf(info), Rect(52, 150, 150, 40));
  EXPECT_EQ(boxOf(del), Rect(890, 110, 80, 80));
  EXPECT_EQ(boxOf(top), Rect(450, 270, 100, 20));
  EXPECT_EQ(boxOf(left), Rect(20, 125, 50, 50));

  // Its left edge is the target's right edge plus the margin, 52 + 200 + 5 = 257, and its bottom
  // is 200 + (60 - 40) / 2 = 210, centred on the target's height.
  Widget* right = block(40, 40);
  right->setLayoutParameter(relative(Align::LocationRightOfCenter, Margin(5, 0, 0, 0), "", "name"));
  row->addChild(right);
  EXPECT_EQ(boxOf(right), Rect(257, 210, 40, 40));
  // A sibling nobody is named keeps the child where it is.
  Widget* lost = block(10, 10);
  lost->setPosition(1, 2);
  lost->setLayoutParameter(relative(Align::LocationBelowCenter, Margin(), "", "nobody"));
  row->addChild(lost);
  EXPECT_EQ(lost->getPosition(), Point(1, 2));
}

TEST_F(LayoutTest, CopiedLayoutParameterIsIndependent) {
  LinearLayoutParameter* original = linear(Gravity::CenterHorizontal, Margin(0, 24, 0, 0));
  Widget* a = block(10, 10);
  a->setLayoutParameter(original);
  Widget* b = block(10, 10);
  b->setLayoutParameter(a->getLayoutParameter()->clone());
  // Clearing the original after the clone was made is the actual check: a shared parameter would
  // now show an empty margin on b too.
  original->setMargin(Margin());
  auto* copied = static_cast<LinearLayoutParameter*>(b->getLayoutParameter());
  EXPECT_EQ(copied->getMargin(), Margin(0, 24, 0, 0));
  EXPECT_EQ(copied->getGravity(), Gravity::CenterHorizontal);
}

// The cap rectangle leaves a border of 66 on each side of the 360 x 260 image, as 360 - 66 - 228
// and 260 - 66 - 128 are both 66. Borders keep their size, so at 1020 x 600 the middle is 1020 -
// 132 = 888 by 600 - 132 = 468. Quad 4 is that middle.
TEST_F(LayoutTest, BackgroundSizesTheBoxAndDrawsAsANineSlice) {
  Layout* box = Layout::create();
  ASSERT_TRUE(box->setBackGroundImage("box_360x260.png"));
  box->setBackGroundImageScale9Enabled(true);
  box->setBackGroundImageCapInsets(Rect(66, 66, 228, 128));
  EXPECT_EQ(box->getBackGroundImageTextureSize(), Size(360, 260));
  box->setContentSize(Size(1020, 600));
  RecordingVisitor visitor;
  box->visit(visitor);
  EXPECT_EQ(visitor.quads.size(), 9u);
  EXPECT_EQ(visitor.quads[4].target, Rect(66, 66, 888, 468));

  box->removeBackGroundImage();
  // A fresh visitor is needed, because the first one still holds its nine quads.
  RecordingVisitor after;
  box->visit(after);
  EXPECT_TRUE(after.quads.empty());
  EXPECT_FALSE(box->setBackGroundImage("missing.png"));
}

// The popup is added after the button and so lies above it. The button spans 320 to 680 by 370 to
// 630, so the tap is inside both and only swallowing keeps the lower counter at 0.
TEST_F(LayoutTest, TouchEnabledLayoutSwallowsAndClicks) {
  Scene* scene = runScene();
  Layout* popup = Layout::create();
  popup->setContentSize(Size(1080, 1920));
  popup->setTouchEnabled(true);
  int clicks = 0, below = 0;
  popup->addClickEventListener([&](Widget*) { ++clicks; });
  Button* underneath = Button::create("box_360x260.png");
  underneath->setPosition(500, 500);
  underneath->addClickEventListener([&](Widget*) { ++below; });
  scene->addChild(underneath);
  scene->addChild(popup);
  TouchScript::tap(Point(500, 500));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(below, 0);
}

// The button's position is relative to the clip, which puts its centre at (200, 200) in the world
// and its area at 20 to 380 by 70 to 330. The clip shows only 100 to 300 in each direction, so
// (350, 250) hits the button's area but not its visible part.
TEST_F(LayoutTest, ClippingCutsDrawingAndTouches) {
  Scene* scene = runScene();
  Layout* clip = Layout::create();
  clip->setContentSize(Size(200, 200));
  clip->setPosition(100, 100);
  clip->setClippingEnabled(true);
  Button* button = Button::create("box_360x260.png");  // pokes out of the clip
  button->setPosition(100, 100);
  int clicks = 0;
  button->addClickEventListener([&](Widget*) { ++clicks; });
  clip->addChild(button);
  scene->addChild(clip);
  TouchScript::tap(Point(150, 150));  // inside both
  TouchScript::tap(Point(350, 250));  // on the button, outside the clip
  EXPECT_EQ(clicks, 1);
  RecordingVisitor visitor;
  scene->visit(visitor);
  ASSERT_EQ(visitor.clips.size(), 1u);
  EXPECT_EQ(visitor.clips[0], Rect(100, 100, 200, 200));
  EXPECT_EQ(visitor.depth, 0) << "every clip is closed";
}

// The casts check that clone() builds the same class for the box and for its children. Hiding the
// button gives it a state other than the default, so a copy that merely created a new button would
// fail.
TEST_F(LayoutTest, CloneCopiesChildrenNamesAndParameters) {
  RelativeBox* row = RelativeBox::create(Size(1000, 300));
  row->setName("row");
  row->setBackGroundImage("box_360x260.png");
  Text* name = Text::create("中国", "", 60);
  name->setName("name");
  name->setLayoutParameter(relative(Align::ParentTopLeft, Margin(52, 40, 0, 0), "name"));
  Button* del = Button::create("rgba_6x4.png");
  del->setName("del");
  del->setVisible(false);
  del->setLayoutParameter(relative(Align::ParentRightCenterVertical, Margin()));
  row->addChild(name);
  row->addChild(del);

  auto* copy = dynamic_cast<RelativeBox*>(row->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getName(), "row");
  EXPECT_EQ(copy->getContentSize(), Size(1000, 300));
  EXPECT_EQ(copy->getBackGroundImage(), row->getBackGroundImage());
  auto* nameCopy = dynamic_cast<Text*>(copy->getChildByName("name"));
  auto* delCopy = dynamic_cast<Button*>(copy->getChildByName("del"));
  ASSERT_NE(nameCopy, nullptr);
  ASSERT_NE(delCopy, nullptr);
  EXPECT_NE(nameCopy, name);
  EXPECT_EQ(nameCopy->getString(), "中国");
  EXPECT_FALSE(delCopy->isVisible());
  EXPECT_EQ(boxOf(nameCopy), boxOf(name));
  EXPECT_NE(nameCopy->getLayoutParameter(), name->getLayoutParameter()) << "parameters are copied, not shared";
  // Changing the copy must leave the source text alone.
  nameCopy->setString("中国象棋");
  EXPECT_EQ(name->getString(), "中国");
}
