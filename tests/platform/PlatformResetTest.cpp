/*
 * Dirties the process-wide platform singletons, calls ResetPlatform once and then checks that they
 * read as they did at the start. Two more tests pin the default geometry of layers. The reset test
 * is a plain TEST outside the fixture and shares state through the singletons and a journal, to
 * which the probe node and two callbacks append. What the journal holds after the reset tells
 * which of them ran.
 */
#include "platform/PlatformReset.h"

#include <gtest/gtest.h>

#include "platform/ColorLayer.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/HostBridge.h"
#include "platform/HostDevice.h"
#include "platform/Layer.h"
#include "platform/MoveBy.h"
#include "platform/Scene.h"
#include "tests/platform/ProbeNode.h"
#include "tests/support/PlatformTest.h"

using namespace platform;

TEST(PlatformReset, PutsEveryProcessWideObjectBackToItsFirstState) {
  std::vector<std::string> journal;
  Director& director = Director::getInstance();
  Scene* scene = Scene::create();
  scene->addChild(ProbeNode::create(&journal, "node"));
  director.runWithScene(scene);
  director.step();
  scene->runAction(MoveBy::create(5, Point(1, 1)));
  // This listener and the post below capture the local journal by reference, so one that outlived
  // the reset would add an entry in the dispatch and step near the end.
  director.getEventDispatcher().addCustomListener("EV_X", [&](CustomEvent&) { journal.push_back("heard"); });
  director.getScheduler().postToMainThread([&] { journal.push_back("posted"); });
  director.setFrameSize(Size(960, 1920));
  director.stopFrameLoop();
  FileUtils::setDelegate(new FileUtils());
  FileUtils* installed = FileUtils::getInstance();
  HostBridge::getInstance().registerStaticMethod("C", "m", "()V", [](const HostArguments&) { return HostValue(); });
  HostDevice::getInstance().setVersion("1.5.2");
  HostDevice::getInstance().setKeepScreenOn(true);

  ResetPlatform();
  // The scene tree has been freed, hence the probe's entry, while the posted callback was dropped
  // rather than run, or "posted" would be here too.
  EXPECT_EQ(journal, std::vector<std::string>{"node destroyed"});
  EXPECT_EQ(director.getRunningScene(), nullptr);
  EXPECT_EQ(director.getActionRunner().size(), 0u);
  EXPECT_EQ(director.getScheduler().pendingPostCount(), 0u);
  EXPECT_EQ(director.getVisibleSize(), Size(1080, 1920));
  EXPECT_TRUE(director.isFrameLoopRunning());
  director.getEventDispatcher().dispatchCustomEvent("EV_X");
  director.step();
  EXPECT_EQ(journal.size(), 1u);
  // Compares addresses and does not dereference the old delegate, which the reset has replaced.
  EXPECT_NE(FileUtils::getInstance(), installed);
  EXPECT_FALSE(HostBridge::getInstance().hasStaticMethod("C", "m", "()V"));
  EXPECT_EQ(HostDevice::getInstance().getVersion(), "1.0.0");
  EXPECT_FALSE(HostDevice::getInstance().isKeepScreenOn());
}

class LayerDefaultsTest : public PlatformTest {};

// A dimming layer covers the design area whatever part of it is visible.
TEST_F(LayerDefaultsTest, AColorLayerCoversTheDesignAreaFromTheOrigin) {
  // The frame is 300 shorter than the design height of 1920, so a layer sized from the frame would
  // fail the box check below.
  Director::getInstance().setFrameSize(Size(1080, 1620));
  ColorLayer* dim = ColorLayer::create(Color(0, 0, 0, 0));
  EXPECT_EQ(dim->getBoundingBox(), Rect(0, 0, 1080, 1920));
  EXPECT_EQ(dim->getOpacity(), 0);
  EXPECT_EQ(dim->getColor(), Color(0, 0, 0, 0));
}

// A layer anchored in the middle at the design centre, with its default
// size, keeps a child placed at (0,0) on that centre even when turned.
TEST_F(LayerDefaultsTest, ALayerHasNoSizeSoItsAnchorDoesNotShiftChildren) {
  Layer* game = Layer::create();
  EXPECT_EQ(game->getContentSize(), Size(0, 0));
  game->setAnchorPoint(0.5f, 0.5f);
  game->setPosition(540, 960);
  // With a size of (0,0) the anchor offset is zero and the half turn pivots on (540,960) itself. A
  // layer of 1080 x 1920 would put the child at (1080,1920) instead.
  game->setRotation(180);
  Node* board = Node::create();
  game->addChild(board);
  EXPECT_EQ(board->convertToWorldSpace(Point()), Point(540, 960));
}
