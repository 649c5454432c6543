/*
 * Checks how actions on nodes behave over time: when instant ones run, how timed ones change a
 * node, and how sequences, repeats, tags and removal start and stop them. The fixture puts one
 * node into a running scene. A test hands actions to a node, moves the director's clock on by
 * hand, and then reads the node's state or the journal, where callbacks leave their texts in the
 * order they ran.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "platform/CallFunction.h"
#include "platform/Delay.h"
#include "platform/Director.h"
#include "platform/FadeOut.h"
#include "platform/FadeTo.h"
#include "platform/Hide.h"
#include "platform/MoveBy.h"
#include "platform/MoveTo.h"
#include "platform/RemoveSelf.h"
#include "platform/Repeat.h"
#include "platform/RepeatForever.h"
#include "platform/RotateBy.h"
#include "platform/ScaleBy.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/Spawn.h"
#include "tests/platform/ProbeNode.h"
#include "tests/support/PlatformTest.h"

using namespace platform;

namespace {

class ActionTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // With a fixed frame of 1/30 s the times below turn into whole frames: 0.1 s is three, 0.5 s
    // is fifteen.
    director.setFrameInterval(1.0f / 30);
    scene = Scene::create();
    director.runWithScene(scene);
    director.step();
    node = Node::create();
    scene->addChild(node);
  }
  CallFunction* note(const std::string& text) {
    return CallFunction::create([this, text] { journal.push_back(text); });
  }
  Director& director = Director::getInstance();
  Scene* scene = nullptr;
  Node* node = nullptr;
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(ActionTest, InstantActionsRunAtTheNextUpdateNeverInline) {
  node->runAction(note("called"));
  node->runAction(Hide::create());
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(node->isVisible());
  director.step();
  EXPECT_EQ(journal, std::vector<std::string>{"called"});
  EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTest, AZeroDelayStillDefersTheCall) {
  node->runAction(Sequence::create({Delay::create(0), note("after zero delay")}));
  EXPECT_TRUE(journal.empty());
  director.step();
  EXPECT_EQ(journal, std::vector<std::string>{"after zero delay"});
}

TEST_F(ActionTest, AnActionStartedByAnActionFirstRunsAtTheNextUpdate) {
  node->runAction(CallFunction::create([this] {
    journal.push_back("outer");
    // The inner action joins the node while the outer one is being run; it has to wait for the
    // second step, or an action that restarts itself could keep one update going for ever.
    node->runAction(note("inner"));
  }));
  director.step();
  EXPECT_EQ(journal, std::vector<std::string>{"outer"});
  director.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner"}));
}

// [hide, delay 0.1, call, remove]: the call and the removal happen in the
// same update, so a function the call posts runs after the node has gone.
TEST_F(ActionTest, TrailingInstantStepsOfASequenceShareOneUpdate) {
  ProbeNode* box = ProbeNode::create(&journal, "box");
  scene->addChild(box);
  box->runAction(Sequence::create({Hide::create(), Delay::create(0.1f), CallFunction::create([&] {
                                     journal.push_back("call");
                                     director.getScheduler().postToMainThread([&] {
                                       // The box is looked up by name, since its pointer may no
                                       // longer be used once the removal has destroyed it.
                                       journal.push_back(scene->getChildByName("box") ? "posted, box still there"
                                                                                      : "posted, box gone");
                                     });
                                   }),
                                   RemoveSelf::create()}));
  // Frames of 1/30 s; the delay counts from the update that ran the hide.
  director.step();
  EXPECT_FALSE(box->isVisible());
  // After two frames 0.067 s have passed, short of the delay; the third makes 0.1 s and runs the
  // call and the removal together.
  director.step();
  EXPECT_TRUE(journal.empty()) << "0.1 s have not passed yet";
  director.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"call", "box destroyed"}));
  director.step();
  EXPECT_EQ(journal.back(), "posted, box gone");
}

TEST_F(ActionTest, MoveToReachesItsTargetLinearly) {
  node->setPosition(100, 100);
  node->runAction(MoveTo::create(0.3f, Point(400, 700)));
  // A third of the 0.3 s brings a third of the way: 100 + 300 / 3 = 200 and 100 + 600 / 3 = 300.
  director.runFor(0.1f);
  EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 300, 1e-3);
  director.runFor(0.2f);
  // The end point is compared without a tolerance, so the last update has to land on the target
  // itself, not on a sum of rounded steps.
  EXPECT_EQ(node->getPosition(), Point(400, 700));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The bounce of a hint arrow: scale and move together, then both reversed.
TEST_F(ActionTest, SpawnThenItsReverseReturnsToTheStart) {
  node->setPosition(50, 500);
  Spawn* out = Spawn::create({ScaleBy::create(0.5f, 0.7f, 1.0f), MoveBy::create(0.5f, Point(0, -40))});
  node->runAction(Sequence::create({out, out->reverse()}));
  director.runFor(0.5f);
  EXPECT_NEAR(node->getScaleX(), 0.7f, 1e-4);
  EXPECT_NEAR(node->getScaleY(), 1.0f, 1e-4);
  EXPECT_NEAR(node->getPositionY(), 460, 1e-3);
  director.runFor(0.5f);
  EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4);
  EXPECT_NEAR(node->getPositionY(), 500, 1e-3);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

// A spinner: 30 degrees a step, repeated; it turns on from where it stands.
TEST_F(ActionTest, RotateByTurnsFromTheCurrentAngleAndRepeats) {
  node->setRotation(10);
  node->runAction(Repeat::create(RotateBy::create(0.1f, 30), 3));
  // Half of the first turn gives 10 + 30 / 2 = 25. The 0.05 s are one and a half frames, so the
  // odd half has to count too. Three full turns then end at 10 + 90 = 100.
  director.runFor(0.05f);
  EXPECT_NEAR(node->getRotation(), 25, 1e-3);
  director.runFor(0.25f);
  EXPECT_NEAR(node->getRotation(), 100, 1e-3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  node->runAction(RotateBy::create(0.2f, 90)->reverse());
  director.runFor(0.2f);
  EXPECT_NEAR(node->getRotation(), 10, 1e-3);
}

TEST_F(ActionTest, MoveByAddsUpWithAnotherMoveOnTheSameNode) {
  // Both moves run during the same second, so each has to add its share to the current position;
  // one that wrote a position worked out from its own start would wipe out the other's.
  node->runAction(MoveBy::create(1, Point(100, 0)));
  node->runAction(MoveBy::create(1, Point(0, 50)));
  director.runFor(1);
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(ActionTest, FadesChangeOpacityFromWhereTheyStart) {
  node->setOpacity(0);
  node->runAction(FadeTo::create(0.25f, 153));
  director.step(0.125f);
  EXPECT_EQ(node->getOpacity(), 77);  // 153 / 2 = 76.5, rounded
  director.step(0.125f);
  EXPECT_EQ(node->getOpacity(), 153);

  node->runAction(FadeOut::create(0.5f));
  director.runFor(0.5f);
  EXPECT_EQ(node->getOpacity(), 0);
}

// The countdown: sixty times [wait a second, count down].
TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
  int seconds = 60;
  node->runAction(Repeat::create(Sequence::create({Delay::create(1), CallFunction::create([&] { --seconds; })}), 60));
  director.runFor(1);
  EXPECT_EQ(seconds, 59);
  // That makes 59.5 s, so 59 rounds are complete. The 10 s that follow have room for more rounds,
  // but the count has to stop at 60 and not go below zero.
  director.runFor(58.5f);
  EXPECT_EQ(seconds, 1);
  director.runFor(10);
  EXPECT_EQ(seconds, 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverOfAnInstantActionRunsOncePerUpdate) {
  int calls = 0;
  // The repeated action takes no time, so a loop that ran until the update's time was used up
  // would never end.
  node->runAction(RepeatForever::create(CallFunction::create([&] { ++calls; })));
  director.runFrames(3);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythmAcrossFrames) {
  int bubbles = 0;
  node->runAction(
      RepeatForever::create(Sequence::create({Delay::create(10), CallFunction::create([&] { ++bubbles; }),
                                              Delay::create(5), CallFunction::create([&] { --bubbles; })})));
  // One round lasts 15 s: up at 10 s, down at 15 s. At 60 s four rounds are complete and the count
  // is 0; at 70 s the fifth has gone up again.
  director.runFor(10);
  EXPECT_EQ(bubbles, 1);
  director.runFor(5);
  EXPECT_EQ(bubbles, 0);
  director.runFor(45);
  EXPECT_EQ(bubbles, 0);
  director.runFor(10);
  EXPECT_EQ(bubbles, 1);
}

TEST_F(ActionTest, StoppingByTagStopsOneOrEveryMatch) {
  auto tagged = [this](int tag) {
    Action* a = Sequence::create({Delay::create(1), note("tag " + std::to_string(tag))});
    a->setTag(tag);
    return a;
  };
  node->runAction(tagged(10001));
  node->runAction(tagged(10001));
  node->runAction(tagged(7));
  node->runAction(tagged(7));
  node->stopActionByTag(7);
  EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
  node->stopAllActionsByTag(10001);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  director.runFor(1);
  EXPECT_EQ(journal, std::vector<std::string>{"tag 7"});

  node->runAction(tagged(1));
  node->runAction(tagged(2));
  node->stopAllActions();
  director.runFor(2);
  EXPECT_EQ(journal.size(), 1u);
}

// A move's completion must never run once its board has been removed.
TEST_F(ActionTest, RemovingTheParentStopsAPendingCompletion) {
  Node* board = Node::create();
  scene->addChild(board);
  Node* piece = Node::create();
  board->addChild(piece);
  piece->runAction(Sequence::create({MoveTo::create(0.3f, Point(100, 0)), note("completion")}));
  director.runFor(0.1f);
  // The board goes, not the piece: the piece's action, a third of the way through its move, has to
  // stop although only a node above it was removed.
  scene->removeChild(board);
  director.runFor(1);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ActionTest, RemoveSelfEndsTheSequenceThatHoldsIt) {
  // The note is an instant step that could share the update with the removal, so an empty journal
  // shows that the removal cuts off the steps behind it.
  node->runAction(Sequence::create({RemoveSelf::create(), note("after removal")}));
  director.runFor(0.5f);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ActionTest, RestartingAnActionAfterStopAllDoesNotDoubleIt) {
  int blinks = 0;
  auto blink = [&] {
    node->stopAllActions();
    node->runAction(
        RepeatForever::create(Sequence::create({Delay::create(1), CallFunction::create([&] { ++blinks; })})));
  };
  blink();
  director.runFor(0.5f);
  // Started again at 0.5 s, the blink fires at 1.5 s and 2.5 s; had the first loop lived on, it
  // would add 1 s and 2 s and make four.
  blink();
  director.runFor(2);
  EXPECT_EQ(blinks, 2);
}

// Long stretches of test time must not lose a frame to rounding: a timer of
// n seconds fires within a run of n seconds however the frames add up.
TEST_F(ActionTest, LongRunsOfTestTimeFireTimersOnTime) {
  // Seven seconds are 210 frames of 1/30 s, a fraction that a float cannot hold exactly, so a
  // plain sum of frames may end just short of 7.
  node->runAction(Sequence::create({Delay::create(7), note("after seven seconds")}));
  node->runAction(Repeat::create(Sequence::create({Delay::create(1), note("tick")}), 60));
  director.runFor(7.0f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "after seven seconds"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick"), 7);
  director.runFor(53.0f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick"), 60);
}
