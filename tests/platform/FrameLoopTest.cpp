#include <gtest/gtest.h>

#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/ReleasePool.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/TouchListener.h"
#include "platform/TouchScript.h"
#include "tests/platform/ProbeNode.h"
#include "tests/support/PlatformTest.h"

using namespace platform;

namespace {

class FrameLoopTest : public PlatformTest {
 protected:
  Director& director = Director::getInstance();
  std::vector<std::string> journal;

  Scene* runScene(const std::string& name) {
    Scene* scene = Scene::create();
    scene->setName(name);
    scene->setOnEnterCallback([this, name] { journal.push_back(name + " enters"); });
    scene->setOnExitCallback([this, name] { journal.push_back(name + " exits"); });
    director.runWithScene(scene);
    director.step();
    journal.clear();
    return scene;
  }
};

}  // namespace

// Each step of a frame, in order: input, posted functions, frame time
// (scheduled functions, then actions), the scene change, the release pool.
TEST_F(FrameLoopTest, StepsRunInTheirOrder) {
  Scene* old = runScene("old");
  old->addChild(ProbeNode::create(&journal, "old content"));
  TouchListener* listener = TouchListener::create();
  listener->onBegan = [this](const Touch&) {
    journal.push_back("input");
    return false;
  };
  director.getEventDispatcher().addTouchListenerAtPriority(listener, -1);
  old->schedule([this](float) { journal.push_back("scheduled"); }, 0, "tick");
  old->runAction(CallFunction::create([this] { journal.push_back("action"); }));
  director.getScheduler().postToMainThread([this] { journal.push_back("posted"); });
  Scene* next = Scene::create();
  next->setOnEnterCallback([this] { journal.push_back("new enters"); });
  director.replaceScene(next);
  (new ProbeObject(&journal, "autoreleased"))->autorelease();
  TouchScript::touchDown(Point(1, 1));

  director.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"input", "posted", "scheduled", "action", "old exits", "new enters",
                                               "old content destroyed", "autoreleased destroyed"}));
}

TEST_F(FrameLoopTest, FunctionsPostedDuringAFrameWaitForTheNext) {
  Scene* scene = runScene("scene");
  auto& scheduler = director.getScheduler();
  scheduler.postToMainThread([&] {
    journal.push_back("first");
    scheduler.postToMainThread([&] { journal.push_back("posted by a posted function"); });
  });
  TouchListener* listener = TouchListener::create();
  listener->onBegan = [&](const Touch&) {
    scheduler.postToMainThread([&] { journal.push_back("posted by a touch"); });
    return false;
  };
  director.getEventDispatcher().addTouchListenerForNode(listener, scene);
  TouchScript::touchDown(Point(1, 1));

  director.step();
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  director.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "posted by a touch", "posted by a posted function"}))
      << "posted in the order they were posted: the touch came in step 1";
}

TEST_F(FrameLoopTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
  runScene("scene");
  director.getScheduler().postToMainThread([this] {
    (new ProbeObject(&journal, "temporary"))->autorelease();
    journal.push_back("made");
  });
  director.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"made", "temporary destroyed"}));
  EXPECT_EQ(ReleasePool::getInstance().size(), 0u);
}

TEST_F(FrameLoopTest, PushLeavesTheCoveredSceneAndPopBringsItBack) {
  Scene* menu = runScene("menu");
  int ticks = 0;
  menu->runAction(Sequence::create({Delay::create(0.5f), CallFunction::create([&] { ++ticks; })}));

  ProbeNode* fight = ProbeNode::create(&journal, "fight");
  fight->setOnEnterCallback([this] { journal.push_back("fight enters"); });
  fight->setOnExitCallback([this] { journal.push_back("fight exits"); });
  Scene* fightScene = Scene::create();
  fightScene->addChild(fight);
  director.pushScene(fightScene);
  EXPECT_EQ(director.getRunningScene(), menu) << "the push waits for the frame's safe point";
  director.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"menu exits", "fight enters"}));
  EXPECT_EQ(director.getRunningScene(), fightScene);
  EXPECT_EQ(director.getSceneCount(), 2u);

  director.runFor(1);
  EXPECT_EQ(ticks, 0) << "a covered scene's actions wait";

  journal.clear();
  director.popScene();
  director.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"fight exits", "menu enters", "fight destroyed"}));
  director.runFor(0.5f);
  EXPECT_EQ(ticks, 1);
}

TEST_F(FrameLoopTest, PopToRootReleasesEveryCoveringScene) {
  Scene* root = runScene("root");
  for (const char* name : {"middle", "top"}) {
    Scene* scene = Scene::create();
    scene->addChild(ProbeNode::create(&journal, name));
    director.pushScene(scene);
    director.step();
  }
  ASSERT_EQ(director.getSceneCount(), 3u);
  journal.clear();

  director.popToRootScene();
  director.step();
  EXPECT_EQ(director.getRunningScene(), root);
  EXPECT_EQ(director.getSceneCount(), 1u);
  EXPECT_EQ(journal, (std::vector<std::string>{"root enters", "middle destroyed", "top destroyed"}));
}

// A scene asked to go from inside one of its own handlers outlives the
// handler; the switch happens at the frame's safe point.
TEST_F(FrameLoopTest, ASceneReplacedFromItsOwnHandlerOutlivesTheHandler) {
  Scene* old = runScene("old");
  ProbeNode* button = ProbeNode::create(&journal, "button");
  old->addChild(button);
  bool stillOnStage = false;
  TouchListener* listener = TouchListener::create();
  listener->onBegan = [&](const Touch&) {
    director.replaceScene(Scene::create());
    stillOnStage = button->getParent() == old && button->isRunning();
    return true;
  };
  director.getEventDispatcher().addTouchListenerForNode(listener, button);
  TouchScript::tap(Point(0, 0));
  EXPECT_TRUE(stillOnStage);
  EXPECT_EQ(journal, (std::vector<std::string>{"old exits", "button destroyed"}));
}

TEST_F(FrameLoopTest, PoppingTheLastSceneEndsTheLoop) {
  runScene("only");
  director.popScene();
  director.step();
  EXPECT_TRUE(director.hasEnded());
  EXPECT_EQ(director.getRunningScene(), nullptr);
  EXPECT_FALSE(director.step());
}

TEST_F(FrameLoopTest, AStoppedLoopRunsNoFramesAndResumesWithoutTheGap) {
  Scene* scene = runScene("scene");
  double now = 100;
  director.setWallClock([&now] { return now; });
  int calls = 0;
  float seen = 0;
  scene->schedule(
      [&](float dt) {
        ++calls;
        seen += dt;
      },
      0, "clock");
  director.tick();  // first tick after a clock change: no time passes
  now += 0.25;
  director.tick();
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(seen, 0.25f);

  director.stopFrameLoop();
  now += 60;
  EXPECT_FALSE(director.tick());
  EXPECT_FALSE(director.step());
  director.startFrameLoop();
  director.tick();
  now += 0.5;
  director.tick();
  EXPECT_EQ(calls, 4);
  EXPECT_FLOAT_EQ(seen, 0.75f) << "the time in the background is not frame time";
}

TEST_F(FrameLoopTest, RunForAdvancesExactlyTheGivenFrameTime) {
  Scene* scene = runScene("scene");
  director.setFrameInterval(1.0f / 30);
  int fired = 0;
  scene->runAction(Sequence::create({Delay::create(1), CallFunction::create([&] { ++fired; })}));
  director.runFor(1);
  EXPECT_EQ(fired, 1) << "thirty frames of 1/30 s make one second";
  EXPECT_EQ(director.getFrameCount(), 31u);
  EXPECT_NEAR(director.getTotalTime(), 1 + 1.0 / 60, 1e-5);
}

struct ScreenCase {
  const char* name;
  Size frame;
  Size visible;
  Point origin;
};

class ScreenTest : public PlatformTest, public ::testing::WithParamInterface<ScreenCase> {};

// The design area fills the screen and what overflows is cut off.
TEST_P(ScreenTest, VisibleAreaFollowsTheScreenShape) {
  Director& director = Director::getInstance();
  director.setFrameSize(GetParam().frame);
  EXPECT_EQ(director.getWinSize(), Size(1080, 1920));
  const Rect visible = director.getVisibleRect();
  EXPECT_NEAR(visible.size.width, GetParam().visible.width, 1e-3);
  EXPECT_NEAR(visible.size.height, GetParam().visible.height, 1e-3);
  EXPECT_NEAR(visible.origin.x, GetParam().origin.x, 1e-3);
  EXPECT_NEAR(visible.origin.y, GetParam().origin.y, 1e-3);
  EXPECT_EQ(director.getSafeAreaRect(), visible) << "the safe area defaults to the visible area";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTest,
                         ::testing::Values(ScreenCase{"design", Size(1080, 1920), Size(1080, 1920), Point(0, 0)},
                                           ScreenCase{"wide", Size(1080, 1620), Size(1080, 1620), Point(0, 150)},
                                           ScreenCase{"narrow", Size(960, 1920), Size(960, 1920), Point(60, 0)},
                                           ScreenCase{"tall_phone", Size(1080, 2400), Size(864, 1920), Point(108, 0)},
                                           ScreenCase{"small_tablet", Size(768, 1024), Size(1080, 1440),
                                                      Point(0, 240)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameLoopTest, SafeAreaCanBeSetForTheDevice) {
  director.setSafeAreaRect(Rect(0, 60, 1080, 1800));
  EXPECT_EQ(director.getSafeAreaRect(), Rect(0, 60, 1080, 1800));
}
