#pragma once

#include <string>
#include <vector>

#include "game/table/Piece.h"
#include "game/table/PuppetPlayer.h"
#include "scenes/beginner/BeginnerBaseScene.h"
#include "scenes/beginner/BeginnerPracticeBaseScene.h"
#include "tests/scenes/beginner/BeginnerTest.h"

// The piece lessons (general, advisor, elephant): a lesson pushed from the
// bare root, its pages turned with Next and Prev, and its missions played by
// touches on the test clock.
class PieceLessonTest : public BeginnerTest {
 protected:
  template <class S>
  S* push() {
    S* made = S::create();
    EXPECT_NE(made, nullptr);
    if (made == nullptr) return nullptr;
    director().pushScene(made);
    director().step();
    return made;
  }
  static void press(platform::Button* button) {
    ASSERT_NE(button, nullptr);
    platform::TouchScript::tapNode(*button);
    director().runFor(0.5f);
  }
  // Next through every page: the title turns to "Practice" on the last,
  // Prev turns it back, and Next on the last page leaves for mission 1.
  template <class Mission1>
  void turnAllPages(BeginnerBaseScene* lesson, size_t pages) {
    ASSERT_EQ(lesson->getPages().size(), pages);
    const int before = progress();
    director().runFor(BeginnerBaseScene::CARD_SECONDS + 0.05f);
    for (size_t i = 1; i < pages; ++i) {
      EXPECT_EQ(lesson->getNextButton()->getTitleText(), text("Next")) << i;
      press(lesson->getNextButton());
      EXPECT_EQ(lesson->getPageView()->getCurrentPageIndex(), static_cast<int>(i));
    }
    EXPECT_EQ(lesson->getNextButton()->getTitleText(), text("Practice"));
    press(lesson->getPrevButton());
    EXPECT_EQ(lesson->getNextButton()->getTitleText(), text("Next"));
    press(lesson->getNextButton());
    EXPECT_EQ(lesson->getNextButton()->getTitleText(), text("Practice"));
    press(lesson->getNextButton());
    director().runFrames(2);
    EXPECT_NE(dynamic_cast<Mission1*>(director().getRunningScene()), nullptr);
    EXPECT_EQ(progress(), before);
  }
  // Mission 1: the guided red moves, black answering; OK opens mission 2.
  template <class Mission2>
  void playMission1(BeginnerPracticeBaseScene* mission, const std::vector<std::string>& red, const std::string& wrong) {
    Board* board = mission->getBoard();
    const int before = progress();
    director().runFor(PuppetPlayer::ARROW_DELAY + 0.05f);
    play(board, wrong);
    director().runFor(0.3f);
    EXPECT_TRUE(board->getHistory().empty()) << "only the scripted move is taken";
    for (const std::string& move : red) {
      director().runFor(PuppetPlayer::ARROW_DELAY + 0.05f);
      play(board, move);
      awaitAnswer();
    }
    EXPECT_EQ(board->getHistory().size(), 6u) << "black's third answer is played too";
    director().runFor(BeginnerPracticeBaseScene::SUCCESS_DELAY);
    OverView* next = topOverView();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getText()->getString(), text("Mission 1 completed, continue to next stage."));
    tap(*next->getOkButton());
    director().runFrames(2);
    EXPECT_NE(dynamic_cast<Mission2*>(director().getRunningScene()), nullptr);
    EXPECT_EQ(progress(), before) << "mission 1 records nothing";
  }
  // Red's moves in mission 2, the last one meeting the goal (none before it does).
  void playMission2(BeginnerPracticeBaseScene* mission, const std::vector<std::string>& red, int lesson) {
    Board* board = mission->getBoard();
    director().runFor(0.1f);
    for (size_t i = 0; i < red.size(); ++i) {
      awaitRedTurn(board, 2 * i);
      EXPECT_EQ(topOverView(), nullptr) << red[i];
      play(board, red[i]);
      EXPECT_GE(board->getHistory().size(), 2 * i + 1) << "each of red's moves is taken: " << red[i];
    }
    director().runFor(BeginnerPracticeBaseScene::SUCCESS_DELAY + 0.1f);
    OverView* done = topOverView();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(progress(), 0) << "recorded on OK";
    tap(*done->getOkButton());
    director().step();
    EXPECT_EQ(progress(), lesson);
    EXPECT_EQ(director().getRunningScene(), scene);
  }
  // The random black may answer late: wait (bounded) until `moves` have
  // been played.
  static void awaitRedTurn(const Board* board, size_t moves) {
    for (int i = 0; i < 100 && board->getHistory().size() < moves; ++i) director().runFor(0.1f);
    director().runFor(Board::MOVE_DURATION + 0.1f);  // and let the answer land
  }
  static void awaitAnswer() { director().runFor(Board::MOVE_DURATION + 0.15f); }
  // Black's random answers may open the file between the generals and so
  // forbid a red move off it; a script of harmless moves keeps the test
  // deterministic (the random ones come after a script).
  static void scriptBlack(BeginnerPracticeBaseScene* mission, const std::vector<std::string>& moves) {
    auto* black = dynamic_cast<PuppetPlayer*>(mission->getBlackPlayer());
    ASSERT_NE(black, nullptr);
    black->script = moves;
  }
};
