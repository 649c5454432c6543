// Lesson 5: pages, the guided mission and the exchange of the two pieces.
#include <gtest/gtest.h>

#include "scenes/beginner/BeginnerPracticeL5Scene.h"
#include "scenes/beginner/BeginnerPracticeL5Scene2.h"
#include "scenes/beginner/BeginnerSceneL5.h"
#include "scenes/beginner/L5Page4.h"
#include "tests/scenes/beginner/PieceLessonTest.h"

namespace {

using BeginnerSceneL5Test = PieceLessonTest;

// Checks the elephant lesson from its pages to the exchange of c0 and g0. The shared helpers do
// the touching and waiting, while the tests supply moves, texts and page counts. In mission 2
// black is given a script first, so that its answers are known.
TEST_F(BeginnerSceneL5Test, PagesTurnAndTheLastOffersPractice) {
  BeginnerSceneL5* lesson = push<BeginnerSceneL5>();
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->getTitle(), text("Move the elephant"));
  auto* legend = dynamic_cast<L5Page4*>(lesson->getPages()[3]);
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->getLegend().size(), 5u);
  turnAllPages<BeginnerPracticeL5Scene>(lesson, 5);
}

TEST_F(BeginnerSceneL5Test, Mission1TakesTheScriptedMovesThenOffersMission2) {
  BeginnerPracticeL5Scene* mission = push<BeginnerPracticeL5Scene>();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->getMissionText()->getString(), text("Mission 1: move the elephant."));
  playMission1<BeginnerPracticeL5Scene2>(mission, {"g0e2", "c0a2", "a2c4"}, "c0e2");
}

TEST_F(BeginnerSceneL5Test, Mission2NeedsBothPiecesExchanged) {
  BeginnerPracticeL5Scene2* mission = push<BeginnerPracticeL5Scene2>();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->getMissionText()->getString(), text("Mission 2: exchange the position of your two elephants."));
  EXPECT_EQ(mission->getFirstPiece(), mission->getBoard()->pick(platform::Point(2, 0)));
  EXPECT_EQ(mission->getSecondPiece(), mission->getBoard()->pick(platform::Point(6, 0)));
  EXPECT_TRUE(dynamic_cast<PuppetPlayer*>(mission->getBlackPlayer())->script.empty()) << "black plays at random";
  // One black piece goes from c9 to a7 and back, an answer for each red move.
  scriptBlack(mission, {"c9a7", "a7c9", "c9a7", "a7c9", "c9a7", "a7c9"});
  // After the fourth move one piece stands on the other's start point: not yet won.
  playMission2(mission, {"c0e2", "e2g4", "g0e2", "e2c0", "g4e2", "e2g0"}, 5);
}

}  // namespace
