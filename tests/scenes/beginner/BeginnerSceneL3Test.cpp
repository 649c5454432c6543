// Lesson 3, the general: pages, the guided mission and the palace-centre task.
#include <gtest/gtest.h>

#include "scenes/beginner/BeginnerPracticeL3Scene.h"
#include "scenes/beginner/BeginnerPracticeL3Scene2.h"
#include "scenes/beginner/BeginnerSceneL3.h"
#include "scenes/beginner/L3Page4.h"
#include "tests/scenes/beginner/PieceLessonTest.h"
#include "ui/DialogBox.h"

namespace {

using BeginnerSceneL3Test = PieceLessonTest;

// Plays the general's lesson by touches on the test clock: its pages, the guided mission, and the
// mission to reach e1, both won and failed. Each test pushes its own scene over the fixture's bare
// root and leaves the common steps to the PieceLessonTest helpers. Moves are written as pairs of
// squares, such as d0d1, and black answers red's moves, so a full round adds two entries to the
// board's history.
TEST_F(BeginnerSceneL3Test, PagesTurnAndTheLastOffersPractice) {
  BeginnerSceneL3* lesson = push<BeginnerSceneL3>();
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->getTitle(), text("Move the general"));
  auto* legend = dynamic_cast<L3Page4*>(lesson->getPages()[3]);
  ASSERT_NE(legend, nullptr);
  ASSERT_EQ(legend->getLegend().size(), 5u);
  EXPECT_EQ(legend->getLegend()[0]->getOpacity(), 255) << "visible before its first start";
  EXPECT_EQ(lesson->getPages()[2]->getContentText()->getString(),
            text("The two generals may not face each other along the same vertical line with no intervening pieces."));
  turnAllPages<BeginnerPracticeL3Scene>(lesson, 5);
}

TEST_F(BeginnerSceneL3Test, Mission1TakesTheScriptedMovesThenOffersMission2) {
  BeginnerPracticeL3Scene* mission = push<BeginnerPracticeL3Scene>();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->getMissionText()->getString(), text("Mission 1: move the general."));
  playMission1<BeginnerPracticeL3Scene2>(mission, {"e0e1", "e1e2", "e2f2"}, "e0d0");
}

TEST_F(BeginnerSceneL3Test, Mission2IsWonOnE1AndRecordsTheLesson) {
  BeginnerPracticeL3Scene2* mission = push<BeginnerPracticeL3Scene2>();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->getMissionText()->getString(), text("Mission 2: move the general to the center of the palace."));
  director().runFor(0.1f);
  play(mission->getBoard(), "d0e0");  // the generals would face each other
  director().runFor(0.2f);
  EXPECT_TRUE(mission->getBoard()->getHistory().empty()) << "refused, and no move counted";
  // The general steps between d0 and d1 first, so the goal check has three positions off e1 to
  // turn down before d1e1 meets it.
  playMission2(mission, {"d0d1", "d1d0", "d0d1", "d1e1"}, 3);
}

TEST_F(BeginnerSceneL3Test, Mission2FailsAtTheMoveLimit) {
  BeginnerPracticeL3Scene2* mission = push<BeginnerPracticeL3Scene2>();
  ASSERT_NE(mission, nullptr);
  director().runFor(0.1f);
  // Eleven red moves that touch e0 and e2 but not e1, so the goal is not met and the limit ends
  // the mission. With black's eleven answers they make the 22 entries checked below.
  for (const char* move : {"d0d1", "d1d2", "d2d1", "d1d0", "d0e0", "e0d0", "d0d1", "d1d2", "d2e2", "e2d2", "d2d1"}) {
    play(mission->getBoard(), move);
    awaitAnswer();
  }
  EXPECT_EQ(mission->getBoard()->getHistory().size(), 22u);
  EXPECT_EQ(topOverView(), nullptr);
  EXPECT_FALSE(shown<DialogBox>().empty()) << "try again?";
  ASSERT_TRUE(tapButton("OK"));
  director().runFrames(3);
  auto* fresh = dynamic_cast<BeginnerPracticeL3Scene2*>(director().getRunningScene());
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, mission);
  EXPECT_EQ(progress(), 0);
}

}  // namespace
