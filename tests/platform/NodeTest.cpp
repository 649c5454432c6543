/*
 * Checks the scene graph: child order, ownership, entering and leaving the stage, transforms,
 * opacity, actions, drawing and hit tests. Nodes come from create() held by the release pool, so a
 * test that drains the pool or runs a frame must keep them through a parent or a RefPtr. Scene
 * changes take effect in the director's next step, whereas adding a node to a running scene enters
 * it at once. Actions advance with the time passed to step() or runFor().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Director.h"
#include "platform/DrawVisitor.h"
#include "platform/MoveBy.h"
#include "platform/MoveTo.h"
#include "platform/ReleasePool.h"
#include "platform/Scene.h"
#include "tests/platform/ProbeNode.h"
#include "tests/support/PlatformTest.h"

using namespace platform;

namespace {

// The journal is handed by address to probe nodes, which write to it when they are destroyed. It
// starts empty for each test.
class NodeTest : public PlatformTest {
 protected:
  // A scene already on stage.
  Scene* runScene() {
    // The step is required: runWithScene() only schedules the scene, and until a frame has run
    // nodes added to it would not enter.
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Director::getInstance().step();
    return scene;
  }
  std::vector<std::string> journal;
};

std::vector<std::string> names(const Node& parent) {
  std::vector<std::string> out;
  for (const Node* child : parent.getChildren()) out.push_back(child->getName());
  return out;
}

// The tolerance absorbs rounding in the rotation and scale arithmetic, which exact comparison
// would not.
void expectNear(const Point& actual, const Point& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

}  // namespace

// Node b was added second, so once it shares z 0 it goes between a and c rather than to the end of
// that group.
TEST_F(NodeTest, ChildrenAreDrawnByZThenInTheOrderAdded) {
  Node* parent = Node::create();
  parent->addChild(Node::create(), 0, "a");
  parent->addChild(Node::create(), -1, "b");
  parent->addChild(Node::create(), 0, "c");
  parent->addChild(Node::create(), 1, "d");
  parent->addChild(Node::create(), 0, "e");
  EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "a", "c", "e", "d"}));

  // A new z keeps the node's place among the nodes of that z.
  parent->getChildByName("b")->setLocalZOrder(0);
  EXPECT_EQ(names(*parent), (std::vector<std::string>{"a", "b", "c", "e", "d"}));
}

// The type of the third argument picks the overload: a number sets the tag, a string sets the
// name.
TEST_F(NodeTest, AddChildVariantsSetTagAndName) {
  Node* parent = Node::create();
  Node* tagged = Node::create();
  parent->addChild(tagged, 3, 10002);
  EXPECT_EQ(parent->getChildByTag(10002), tagged);
  EXPECT_EQ(tagged->getLocalZOrder(), 3);
  parent->removeChildByTag(10002);
  EXPECT_EQ(parent->getChildrenCount(), 0u);

  Node* named = Node::create();
  parent->addChild(named, 0, "menu");
  EXPECT_EQ(parent->getChildByName("menu"), named);
  parent->removeChildByName("menu");
  EXPECT_EQ(parent->getChildByName("menu"), nullptr);
}

// After the drain the parent holds the only reference to "lonely", so removal destroys it at once.
// The other child has a second holder and lives on without a parent until that RefPtr is reset.
TEST_F(NodeTest, RemovalDestroysAChildNobodyElseHolds) {
  RefPtr<Node> parent(Node::create());
  parent->addChild(ProbeNode::create(&journal, "lonely"));
  RefPtr<Node> heldNode(ProbeNode::create(&journal, "held"));
  parent->addChild(heldNode.get());
  ReleasePool::getInstance().drain();  // as after the frame that made them
  EXPECT_TRUE(journal.empty());

  parent->removeChild(parent->getChildByName("lonely"));
  EXPECT_EQ(journal, std::vector<std::string>{"lonely destroyed"});

  heldNode->removeFromParent();
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_EQ(heldNode->getParent(), nullptr);
  heldNode.reset();
  EXPECT_EQ(journal.back(), "held destroyed");
}

// The parent is held by the pool alone, so draining destroys it. The child has the parent as a
// second holder and cannot go before it.
TEST_F(NodeTest, DestroyingAParentDestroysItsChildren) {
  Node* parent = ProbeNode::create(&journal, "parent");
  parent->addChild(ProbeNode::create(&journal, "child"));
  ReleasePool::getInstance().drain();
  EXPECT_EQ(journal, (std::vector<std::string>{"parent destroyed", "child destroyed"}));
}

// Entering goes depth first: a node's callback, then each child with its whole subtree, which is
// why the grandchild comes before the second child.
TEST_F(NodeTest, EnterRunsTheNodeCallbackBeforeItsChildrenInDrawOrder) {
  Scene* scene = runScene();
  std::vector<std::string> order;
  Node* root = Node::create();
  Node* first = Node::create();
  Node* second = Node::create();
  Node* grandchild = Node::create();
  root->setOnEnterCallback([&] { order.push_back("root"); });
  first->setOnEnterCallback([&] { order.push_back("first"); });
  second->setOnEnterCallback([&] { order.push_back("second"); });
  grandchild->setOnEnterCallback([&] { order.push_back("grandchild"); });
  first->addChild(grandchild);
  root->addChild(first);
  root->addChild(second);

  scene->addChild(root);
  EXPECT_EQ(order, (std::vector<std::string>{"root", "first", "grandchild", "second"}));
  EXPECT_TRUE(grandchild->isRunning());

  order.clear();
  root->setOnExitCallback([&] { order.push_back("root exit"); });
  grandchild->setOnExitCallback([&] { order.push_back("grandchild exit"); });
  root->removeFromParent();
  // Exit mirrors enter: the node's callback, then its children.
  EXPECT_EQ(order, (std::vector<std::string>{"root exit", "grandchild exit"}));
}

TEST_F(NodeTest, ANodeAddedOffStageEntersOnlyWithItsScene) {
  Node* node = Node::create();
  Scene* scene = Scene::create();
  scene->addChild(node);
  EXPECT_FALSE(node->isRunning());
  Director::getInstance().runWithScene(scene);
  EXPECT_FALSE(node->isRunning()) << "scene changes wait for the frame";
  Director::getInstance().step();
  EXPECT_TRUE(node->isRunning());
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheWholeSubtreesActions) {
  Scene* scene = runScene();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  child->addChild(grandchild);
  scene->addChild(child);
  grandchild->runAction(MoveBy::create(1, Point(100, 0)));
  // Keeps the subtree alive across both removals. After the step the scene is the only other
  // holder, so without this the last check would read a destroyed grandchild.
  RefPtr<Node> keep(child);

  child->removeFromParent(false);
  EXPECT_EQ(grandchild->getNumberOfRunningActions(), 1u) << "without cleanup the action only waits";
  scene->addChild(child);
  // Half of a one-second move by 100 gives 50, so the time off stage neither advanced nor
  // restarted the action.
  Director::getInstance().step(0.5f);
  EXPECT_FLOAT_EQ(grandchild->getPositionX(), 50);

  child->removeFromParent();  // cleanup by default
  EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, TransformsHonourAnchorRotationAndAncestorScale) {
  // A at (100,200) scaled 2; B inside it at (10,0), 40x20, anchored in the
  // middle and turned half round. By hand: B's corner (0,0) sits at
  // (10,0) + (20,10) = (30,10) in A, so (100,200) + 2*(30,10) in the world.
  Node* a = Node::create();
  a->setPosition(100, 200);
  a->setScale(2);
  Node* b = Node::create();
  b->setContentSize(Size(40, 20));
  b->setAnchorPoint(0.5f, 0.5f);
  b->setPosition(10, 0);
  b->setRotation(180);
  a->addChild(b);

  // The opposite corner works the same way: (40,20) is (20,10) from the anchor, turned to
  // (-20,-10), which is (-10,-10) in A and (100,200) + 2 * (-10,-10) = (80,180) in the world. The
  // bounding box stays in A's units, so A's scale does not enter into it.
  expectNear(b->convertToWorldSpace(Point(0, 0)), Point(160, 220));
  expectNear(b->convertToWorldSpace(Point(40, 20)), Point(80, 180));
  expectNear(b->convertToNodeSpace(Point(160, 220)), Point(0, 0));
  expectNear(b->convertToNodeSpace(Point(120, 200)), Point(20, 10));  // the anchor lands on the position
  EXPECT_EQ(b->getBoundingBox(), Rect(-10, -10, 40, 20));
}

// With y upwards, a clockwise quarter turn takes the x axis to (0,-1). An anchor of (0.5, -0.47)
// on a 100 x 100 node lies at (50, -47), below the content, so the node's corner ends up at (-50,
// 47).
TEST_F(NodeTest, PositiveRotationTurnsClockwiseAndAnchorsMayBeNegative) {
  Node* turned = Node::create();
  turned->setRotation(90);
  expectNear(turned->convertToWorldSpace(Point(1, 0)), Point(0, -1));

  Node* arrow = Node::create();
  arrow->setContentSize(Size(100, 100));
  arrow->setAnchorPoint(0.5f, -0.47f);
  expectNear(arrow->convertToWorldSpace(Point(0, 0)), Point(-50, 47));
}

TEST_F(NodeTest, OpacityCascadesOnlyFromNodesThatAskForIt) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(102);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 102);
  child->setOpacity(128);
  // Opacities multiply in whole numbers: 128 * 102 / 255 is 51.2, cut to 51.
  EXPECT_EQ(child->getDisplayedOpacity(), 128 * 102 / 255);
}

namespace {
// Redirects its position to an inner node, as a popup does.
class RedirectingNode : public Node {
 public:
  static RedirectingNode* create() { return createAndInit<RedirectingNode>(); }
  // The inner node is made before the base init runs, so an override called from there finds it.
  // The raw pointer stays valid because the child list holds the node.
  bool init() override {
    inner = Node::create();
    addChild(inner);
    return Node::init();
  }
  // Overriding one overload hides the others; bring them back.
  using Node::setAnchorPoint;
  using Node::setPosition;
  void setPosition(float x, float y) override { inner->setPosition(x, y); }
  // Reading must be redirected along with writing. Otherwise setPositionY(getPositionY() + 40)
  // would start from the outer node's own 0 and give 40 instead of 44.
  Point getPosition() const override { return inner->getPosition(); }
  void setAnchorPoint(const Point& anchor) override { inner->setAnchorPoint(anchor); }
  Node* inner = nullptr;
};
}  // namespace

TEST_F(NodeTest, ConvenienceSettersAndActionsReachTheOverrides) {
  Scene* scene = runScene();
  RedirectingNode* node = RedirectingNode::create();
  scene->addChild(node);
  node->setPosition(Point(3, 4));
  EXPECT_EQ(node->inner->getPosition(), Point(3, 4));
  node->setPositionY(node->getPositionY() + 40);
  EXPECT_EQ(node->inner->getPosition(), Point(3, 44));
  node->setAnchorPoint(0.5f, 1.0f);
  EXPECT_EQ(node->inner->getAnchorPoint(), Point(0.5f, 1.0f));

  // The action knows the target only as a Node, so it reaches the inner node through the virtual
  // setters. The outer transform still maps the origin to itself, which shows the movement is not
  // applied twice.
  node->runAction(MoveTo::create(0.5f, Point(103, 44)));
  Director::getInstance().runFor(0.5f);
  EXPECT_EQ(node->inner->getPosition(), Point(103, 44));
  EXPECT_EQ(node->getNodeToParentTransform().apply(Point()), Point()) << "the node itself stays put";
}

TEST_F(NodeTest, ActionsOfAnOffStageNodeWaitUntilItEnters) {
  Scene* scene = runScene();
  Node* node = Node::create();
  // The node has no parent while the frames run, so this reference keeps it alive once the pool
  // lets go.
  RefPtr<Node> keep(node);
  node->runAction(MoveBy::create(1, Point(30, 0)));
  // Two seconds would finish the one-second move if it ran off stage. After entering, half a
  // second gives 30 * 0.5 = 15.
  Director::getInstance().runFor(2);
  EXPECT_EQ(node->getPositionX(), 0);

  scene->addChild(node);
  Director::getInstance().runFor(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 15);
}

namespace {
// Notes the name of each node entered, in the order of the walk.
struct RecordingVisitor : DrawVisitor {
  void enterNode(const Node& node, const Transform2D&) override { visited.push_back(node.getName()); }
  std::vector<std::string> visited;
};
}  // namespace

// Children with a negative z come before the node itself, the others after it. An invisible node
// is skipped together with its subtree.
TEST_F(NodeTest, VisitWalksVisibleNodesInDrawOrder) {
  Node* root = Node::create();
  root->setName("root");
  root->addChild(Node::create(), 1, "above");
  root->addChild(Node::create(), -1, "below");
  root->addChild(Node::create(), 0, "hidden");
  root->getChildByName("hidden")->setVisible(false);
  root->getChildByName("hidden")->addChild(Node::create(), 0, "inside hidden");
  RecordingVisitor visitor;
  root->visit(visitor);
  EXPECT_EQ(visitor.visited, (std::vector<std::string>{"below", "root", "above"}));
}

// The 200 x 100 box at half scale covers (100,100) to (200,150) in the world. Both edges count as
// inside; one unit beyond does not.
TEST_F(NodeTest, HitTestCoversTheContentAreaInTheWorld) {
  Node* parent = Node::create();
  parent->setPosition(100, 100);
  parent->setScale(0.5f);
  Node* box = Node::create();
  box->setContentSize(Size(200, 100));
  parent->addChild(box);
  EXPECT_TRUE(box->hitTest(Point(100, 100)));
  EXPECT_TRUE(box->hitTest(Point(200, 150)));
  EXPECT_FALSE(box->hitTest(Point(201, 150)));
  EXPECT_FALSE(box->hitTest(Point(99, 120)));
}

namespace {
// Takes a sibling away from their shared parent when it is destroyed, as a
// player removes its guide arrow when the game layer goes.
struct SiblingRemover : Node {
  // Built by hand because the sibling has to be stored as well. autorelease() leaves the new node
  // to the pool, so a parent must take it before the pool is drained.
  static SiblingRemover* create(Node* sibling) {
    auto* node = new SiblingRemover;
    node->init();
    node->sibling = sibling;
    node->autorelease();
    return node;
  }
  // This calls back into the parent while the parent may itself be going away. The RefPtr keeps
  // the sibling alive through the removal, and the reference is given up only afterwards.
  ~SiblingRemover() override {
    if (sibling) sibling->removeFromParent();
    sibling.reset();
  }
  RefPtr<Node> sibling;
};
}  // namespace

// Nothing is compared here: a failure would show as a crash or a memory checker's report. The
// remover is added before the arrow, so the arrow is still in the child list when its removal is
// asked for.
TEST_F(NodeTest, AChildMayRemoveASiblingWhileTheirParentIsDestroyed) {
  RefPtr<Node> parent(Node::create());
  Node* arrow = Node::create();
  parent->addChild(SiblingRemover::create(arrow));
  parent->addChild(arrow);
  Director::getInstance().step();  // the release pool lets go of both
  parent.reset();                  // no use of the arrow after it is freed
}
