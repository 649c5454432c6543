// Lesson 4: pages, the guided mission and the exchange of the two pieces.
#include <gtest/gtest.h>

#include "scenes/beginner/BeginnerPracticeL4Scene.h"
#include "scenes/beginner/BeginnerPracticeL4Scene2.h"
#include "scenes/beginner/BeginnerSceneL4.h"
#include "scenes/beginner/L4Page3.h"
#include "tests/scenes/beginner/PieceLessonTest.h"

namespace {

using BeginnerSceneL4Test = PieceLessonTest;

// Checks the advisor lesson from its pages to the exchange of d0 and f0. The shared helpers turn
// the pages and play red's moves, while the tests supply the moves and the texts. Mission 2 also
// replaces black's random play with a script before red moves.
TEST_F(BeginnerSceneL4Test, PagesTurnAndTheLastOffersPractice) {
  BeginnerSceneL4* lesson = push<BeginnerSceneL4>();
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->getTitle(), text("Move the advisor"));
  auto* legend = dynamic_cast<L4Page3*>(lesson->getPages()[2]);
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->getLegend().size(), 5u);
  turnAllPages<BeginnerPracticeL4Scene>(lesson, 4);
}

TEST_F(BeginnerSceneL4Test, Mission1TakesTheScriptedMovesThenOffersMission2) {
  BeginnerPracticeL4Scene* mission = push<BeginnerPracticeL4Scene>();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->getMissionText()->getString(), text("Mission 1: move the advisor."));
  // The refused move d0e1 is also the third scripted one: a move is taken only when its turn in
  // the script has come.
  playMission1<BeginnerPracticeL4Scene2>(mission, {"f0e1", "e1f2", "d0e1"}, "d0e1");
}

TEST_F(BeginnerSceneL4Test, Mission2NeedsBothPiecesExchanged) {
  BeginnerPracticeL4Scene2* mission = push<BeginnerPracticeL4Scene2>();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->getMissionText()->getString(), text("Mission 2: exchange the position of your two advisors."));
  EXPECT_EQ(mission->getFirstPiece(), mission->getBoard()->pick(platform::Point(3, 0)));
  EXPECT_EQ(mission->getSecondPiece(), mission->getBoard()->pick(platform::Point(5, 0)));
  EXPECT_TRUE(dynamic_cast<PuppetPlayer*>(mission->getBlackPlayer())->script.empty()) << "black plays at random";
  // Black's general steps out and back, one answer for each of red's six moves.
  scriptBlack(mission, {"e9f9", "f9e9", "e9f9", "f9e9", "e9f9", "f9e9"});
  // After the fourth move one piece stands on the other's start point: not yet won.
  playMission2(mission, {"f0e1", "e1d2", "d0e1", "e1f0", "d2e1", "e1d0"}, 4);
}

}  // namespace
