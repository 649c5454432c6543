/*
 * Checks the text dump of a scene tree, the searches by name and type, and scripted touches that
 * pass through the frame loop to a listener. The fixture puts an empty scene on the Director and
 * runs one frame, and the tests then hang their own nodes below it. Caption stands in for a node
 * with text, to show how a node's own description ends up in the dump.
 */
#include "platform/SceneInspector.h"

#include <gtest/gtest.h>

#include "platform/ColorLayer.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Scene.h"
#include "platform/TouchListener.h"
#include "platform/TouchScript.h"
#include "tests/support/PlatformTest.h"

using namespace platform;

namespace {

class Caption : public Node {
 public:
  static Caption* create(const std::string& text) { return createAndInit<Caption>(text); }
  using Node::init;
  // This overload would hide Node::init, which is why the using line above brings the base version
  // back into scope.
  bool init(const std::string& text) {
    _text = text;
    return Node::init();
  }
  // The dump puts this string at the end of the node's line, after the common fields.
  std::string describe() const override { return "text=\"" + _text + "\""; }

 private:
  std::string _text;
};

class SceneInspectorTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    scene = Scene::create();
    director.runWithScene(scene);
    director.step();
  }
  Director& director = Director::getInstance();
  Scene* scene = nullptr;
};

}  // namespace

TEST_F(SceneInspectorTest, DumpShowsTypesNamesPositionsVisibilityAndTexts) {
  // Added first but with order 1, so the dump lists it after the layer, which has order 0.
  // Children come out in drawing order, not in the order of adding.
  ColorLayer* dim = ColorLayer::create(Color(0, 0, 0, 0));
  scene->addChild(dim, 1, "popup");
  Layer* ui = Layer::create();
  ui->setPosition(540, 810.5f);
  scene->addChild(ui, 0, 7);
  Caption* title = Caption::create("Illegal move");
  title->setContentSize(Size(300, 60.25f));
  title->setVisible(false);
  ui->addChild(title);
  Node* faded = Node::create();
  faded->setOpacity(102);
  ui->addChild(faded, 0, "badge");

  // Depth shows as two spaces a level, a tag as #7 and a name in quotes. "hidden" and the opacity
  // appear just where they differ from the default, and numbers carry no trailing zeros.
  EXPECT_EQ(SceneInspector::dump(*scene),
            "Scene pos=(0,0) size=(1080,1920)\n"
            "  Layer #7 pos=(540,810.5) size=(0,0)\n"
            "    (anonymous namespace)::Caption pos=(0,0) size=(300,60.25) hidden text=\"Illegal move\"\n"
            "    Node \"badge\" pos=(0,0) size=(0,0) opacity=102\n"
            "  ColorLayer \"popup\" pos=(0,0) size=(1080,1920) opacity=0 color=(0,0,0,0)\n");
}

TEST_F(SceneInspectorTest, FindsNodesByNameAndType) {
  Layer* ui = Layer::create();
  scene->addChild(ui);
  ui->addChild(Caption::create("a"), 0, "first");
  ui->addChild(Caption::create("b"), 0, "second");
  EXPECT_EQ(SceneInspector::findByName(*scene, "second"), ui->getChildByName("second"));
  EXPECT_EQ(SceneInspector::findAllOf<Caption>(*scene).size(), 2u);
  EXPECT_EQ(SceneInspector::findByName(*scene, "none"), nullptr);
}

TEST_F(SceneInspectorTest, ScriptedTouchesTravelThroughTheFrameLoopInWorldPoints) {
  // A board turned half round inside a scaled layer: tapping its local
  // point (10,20) must reach the listener at the matching world point.
  Layer* layer = Layer::create();
  layer->setPosition(540, 960);
  layer->setScale(0.5f);
  scene->addChild(layer);
  Node* board = Node::create();
  board->setContentSize(Size(900, 1000));
  board->setAnchorPoint(0.5f, 0.5f);
  board->setRotation(180);
  layer->addChild(board);
  std::vector<Point> seen;
  TouchListener* listener = TouchListener::create();
  listener->onBegan = [&](const Touch& t) {
    // tapNode turns the local point into a world point and this turns it back, so the values are
    // compared with a tolerance for the rounding on the way.
    seen.push_back(board->convertToNodeSpace(t.location));
    return true;
  };
  listener->onMoved = [&](const Touch& t) { seen.push_back(t.location); };
  listener->onEnded = [&](const Touch& t) { seen.push_back(t.location - t.startLocation); };
  // The listener does no hit test of its own: the drag below starts at (100,100), outside the
  // board's world box of x 315 to 765 and y 710 to 1210, and is still heard because onBegan
  // returns true.
  director.getEventDispatcher().addTouchListenerForNode(listener, board);

  TouchScript::tapNode(*board, Point(10, 20));
  // A tap gives a began and an ended with no move between them.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0].x, 10, 1e-3);
  EXPECT_NEAR(seen[0].y, 20, 1e-3);
  // World point by hand: 540 + 0.5 * -(10 - 450), 960 + 0.5 * -(20 - 500).
  EXPECT_EQ(board->convertToWorldSpace(Point(10, 20)), Point(760, 1200));

  seen.clear();
  const uint64_t frames = director.getFrameCount();
  // Two steps make four touches and four frames: down, a move to y = 100 + 200 / 2 = 200, a move
  // to 300, and up.
  TouchScript::drag(Point(100, 100), Point(100, 300), 2);
  EXPECT_EQ(director.getFrameCount(), frames + 4);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1], Point(100, 200));
  EXPECT_EQ(seen[2], Point(100, 300));
  // The last entry is the distance from the start of the touch, not a position.
  EXPECT_EQ(seen[3], Point(0, 200));
}
