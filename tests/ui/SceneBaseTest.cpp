/*
 * Checks how a UIScene fits the 1080x1920 design onto screens of other shapes, and how it shares
 * its children between a scaled interface layer, a background layer and popups. Cases start the
 * fixture's scene with runScene at a chosen frame size and then compare scales, positions and
 * parents with numbers worked out by hand. The 1080x1620 frame recurs because its scale, 0.84375,
 * and its side margin, 84.375, are exact in binary. Layers created outside a scene are held to the
 * same screen geometry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/DrawVisitor.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "tests/ui/UiTest.h"
#include "ui/BGLayer.h"
#include "ui/PopupBox.h"
#include "ui/UILayer.h"

using platform::Point;
using platform::Size;

namespace {

// One screen and the geometry expected on it. The fields depend on each other, so a changed frame
// means working out the whole row again.
struct FitCase {
  Size frame;
  Point origin;  // the visible origin the director reports for that frame
  Size visible;
  // The smaller of frame width / 1080 and frame height / 1920, so the design fits both ways: for
  // 1080x1620 that is min(1, 0.84375).
  float scale;
  // The visible origin plus half the room left over: the design is 1080 * 0.84375 = 911.25 wide on
  // a 1080 screen, so x is 0 + (1080 - 911.25) / 2 = 84.375.
  Point uiAt;  // where the interface layer's (0, 0) lands
  // The visible size in the background layer's own units, visible / scale: 1080 / 0.84375 = 1280
  // and 1620 / 0.84375 = 1920.
  Size bgSize;
};

// Screens taller, wider and exactly as the design; the design area fits on
// each and is centred along the axis with room to spare.
const FitCase kFitCases[] = {
    {Size(1080, 1920), Point(0, 0), Size(1080, 1920), 1.0f, Point(0, 0), Size(1080, 1920)},
    {Size(1080, 1620), Point(0, 150), Size(1080, 1620), 0.84375f, Point(84.375f, 150), Size(1280, 1920)},
    {Size(960, 1920), Point(60, 0), Size(960, 1920), 960.0f / 1080, Point(60, 106.6667f), Size(1080, 2160)},
};

class SceneBaseTest : public UiTest {};

// Gives UILayer a create of its own, so a case can build the layer without a scene around it.
class FixedLayer : public UILayer {
 public:
  static FixedLayer* create() { return platform::createAndInit<FixedLayer>(); }
};

// Names the nodes in the order a renderer meets them.
class OrderVisitor : public platform::DrawVisitor {
 public:
  // Keeps bare pointers, so the list is good only while the visited nodes live.
  void enterNode(const platform::Node& node, const platform::Transform2D&) override { order.push_back(&node); }
  std::vector<const platform::Node*> order;
};

}  // namespace

TEST_F(SceneBaseTest, FitRuleOnScreensOfEveryShape) {
  for (const FitCase& c : kFitCases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame.width << "x" << c.frame.height);
    // The fixture's SetUp runs once for the whole test, so each row after the first needs its own
    // reset. The log capture has to exist before runScene, as the line looked for below is written
    // while the scene is set up.
    platform::ResetPlatform();
    platform::LogCapture log;
    UIScene* s = runScene(c.frame);
    // The rest of the row is worked out from these two values, so a mismatch ends the test here
    // instead of failing every check after it.
    ASSERT_EQ(director().getVisibleOrigin(), c.origin);
    ASSERT_EQ(director().getVisibleSize(), c.visible);

    EXPECT_FLOAT_EQ(s->getUIScale(), c.scale);
    EXPECT_FLOAT_EQ(s->getUILayer()->getScale(), c.scale);
    EXPECT_FLOAT_EQ(s->getBGLayer()->getScale(), c.scale);
    EXPECT_EQ(s->getBGLayer()->getPosition(), c.origin);
    EXPECT_EQ(s->getBGLayer()->getAnchorPoint(), Point(0, 0));
    // The table rounds 106.6667, hence a tolerance instead of an exact comparison.
    EXPECT_NEAR(s->getUILayer()->getPositionX(), c.uiAt.x, 0.01);
    EXPECT_NEAR(s->getUILayer()->getPositionY(), c.uiAt.y, 0.01);
    EXPECT_NEAR(s->getBGSize().width, c.bgSize.width, 0.01);
    EXPECT_NEAR(s->getBGSize().height, c.bgSize.height, 0.01);
    EXPECT_EQ(s->getBGOrigin(), Point(0, 0));
    EXPECT_EQ(s->getDesignSize(), Size(1080, 1920));
    EXPECT_EQ(s->getVisibleOrigin(), c.origin);

    // The design area's corners stay on the screen.
    const Point top = s->getUILayer()->convertToWorldSpace(Point(1080, 1920));
    // On the 1080x1620 frame the top edge lands exactly on the limit, 150 + 1920 * 0.84375 = 1770,
    // so the 0.01 absorbs rounding.
    EXPECT_LE(top.x, c.origin.x + c.visible.width + 0.01f);
    EXPECT_LE(top.y, c.origin.y + c.visible.height + 0.01f);

    char line[160];
    // The expected text must match the scene's log line to the last digit, so both sides need the
    // same %f format and float values.
    std::snprintf(line, sizeof line, "origin(%f,%f) vsize(%f,%f) dsize(%f,%f) scale(%f)", c.origin.x, c.origin.y,
                  c.visible.width, c.visible.height, 1080.0, 1920.0, c.scale);
    EXPECT_TRUE(log.contains(line)) << line;
  }
}

TEST_F(SceneBaseTest, PointConversionsRoundTrip) {
  UIScene* s = runScene(Size(1080, 1620));
  // The interface area starts 84.375 screen units right of the visible
  // origin, which is 100 of the background layer's units.
  const Point bg = s->convertFromUIToBG(Point(0, 0));
  EXPECT_NEAR(bg.x, 100, 0.001);
  EXPECT_NEAR(bg.y, 0, 0.001);
  // Two of the points lie outside the design area or off whole units: the conversions must neither
  // clamp nor round. Both orders are tried, since each function has to undo the other.
  for (const Point p : {Point(0, 0), Point(540, 960), Point(-40, 2000), Point(1079.5f, 3.25f)}) {
    const Point back = s->convertFromBGToUI(s->convertFromUIToBG(p));
    EXPECT_NEAR(back.x, p.x, 0.001);
    EXPECT_NEAR(back.y, p.y, 0.001);
    const Point again = s->convertFromUIToBG(s->convertFromBGToUI(p));
    EXPECT_NEAR(again.x, p.x, 0.001);
    EXPECT_NEAR(again.y, p.y, 0.001);
  }
}

TEST_F(SceneBaseTest, ChildrenGoToTheirLayersAndPopupsAboveEveryInterfaceChild) {
  UIScene* s = runScene(Size(1080, 1620));
  platform::Node* high = platform::Node::create();
  platform::Node* named = platform::Node::create();
  platform::Node* tagged = platform::Node::create();
  platform::Node* back = platform::Node::create();
  // A button in the middle of the interface area, high in its layer's order.
  platform::Button* underneath = platform::Button::create("common/button1.png");
  // In world units this is (84.375 + 540 * 0.84375, 150 + 960 * 0.84375) = (540, 960), the very
  // point tapped further down.
  underneath->setPosition(540, 960);
  int pressed = 0;
  underneath->addClickEventListener([&](platform::Widget*) { ++pressed; });
  s->addUIChild(high, 1000);
  s->addUIChild(named, 5, "named");
  s->addUIChild(tagged, 7, 42);
  s->addUIChild(underneath, 999);
  s->addBGChild(back, 3, "back");
  EXPECT_EQ(high->getParent(), s->getUILayer());
  EXPECT_EQ(s->getUILayer()->getChildByName("named"), named);
  EXPECT_EQ(s->getUILayer()->getChildByTag(42), tagged);
  EXPECT_EQ(back->getParent(), s->getBGLayer());

  PopupBox* popup = show(PopupBox::create());
  EXPECT_EQ(popup->getParent(), s);
  // The popup hangs on the scene and not in the scaled interface layer, so its inner box has to
  // carry the fit scale itself.
  EXPECT_FLOAT_EQ(popup->getInnerBox()->getScale(), 0.84375f);

  OrderVisitor visitor;
  s->visit(visitor);
  // The node's place in the visiting order; a node that was not visited gets the list's size, one
  // past the last place.
  auto at = [&](const platform::Node* n) {
    return std::find(visitor.order.begin(), visitor.order.end(), n) - visitor.order.begin();
  };
  // The child added with order 1000 is included: that order ranks it only among its siblings in
  // the interface layer.
  for (const platform::Node* child : s->getUILayer()->getChildren()) EXPECT_LT(at(child), at(popup));
  EXPECT_LT(at(s->getBGLayer()), at(s->getUILayer()));

  platform::TouchScript::tap(Point(540, 960));
  EXPECT_EQ(pressed, 0) << "the popup swallows the tap meant for the button under it";

  s->removeUIChild(high);
  s->removeUIChildByName("named", true);
  s->removeUIChildByTag(42, true);
  // Four children went in and three came out, by pointer, name and tag; the button is left.
  EXPECT_EQ(s->getUILayer()->getChildrenCount(), 1u);
}

// A table that restarts clears its scene; what the scene still points to
// must not be a layer that has been released.
TEST_F(SceneBaseTest, LayersThatLeaveTheSceneAreForgotten) {
  UIScene* s = runScene(Size(1080, 1620));
  s->getBGLayer()->removeFromParent();
  EXPECT_EQ(s->getBGLayer(), nullptr);
  // Removing one layer must clear only that layer's pointer.
  ASSERT_NE(s->getUILayer(), nullptr);
  s->removeAllChildren();
  EXPECT_EQ(s->getUILayer(), nullptr);
}

TEST_F(SceneBaseTest, StandAloneLayerFitsItself) {
  // The scene is run only to give the director its frame; the layer is never added to it, yet must
  // reach the scale and position of the table's 1080x1620 row.
  runScene(Size(1080, 1620));
  FixedLayer* layer = FixedLayer::create();
  EXPECT_FLOAT_EQ(layer->getScale(), 0.84375f);
  EXPECT_EQ(layer->getAnchorPoint(), Point(0, 0));
  EXPECT_NEAR(layer->getPositionX(), 84.375, 0.001);
  EXPECT_NEAR(layer->getPositionY(), 150, 0.001);
  EXPECT_EQ(layer->getContentSize(), Size(1080, 1920));
  EXPECT_EQ(layer->getDesignOrigin(), Point(0, 0));
}

TEST_F(SceneBaseTest, BackgroundPictureCentredInTheVisibleAreaUnscaled) {
  runScene(Size(960, 1920));
  BGLayer* background = BGLayer::create();
  ASSERT_NE(background, nullptr);
  EXPECT_FLOAT_EQ(background->getScale(), 1);
  // An assertion, because the next line indexes the first child.
  ASSERT_EQ(background->getChildrenCount(), 1u);
  auto* picture = dynamic_cast<platform::Sprite*>(background->getChildren()[0]);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getAnchorPoint(), Point(0.5f, 0.5f));
  // The visible origin plus half the visible size: 60 + 960 / 2 = 540 across and 0 + 1920 / 2 =
  // 960 up.
  EXPECT_EQ(picture->getPosition(), Point(60 + 480, 960));
}
