// The guide arrow of every lesson's first mission, played through: wherever
// it shows the next move (on the piece to take up, then on its target), at
// every frame of its bounce, it covers no piece but the one it points at.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/table/PuppetPlayer.h"
#include "scenes/beginner/BeginnerPracticeL3Scene.h"
#include "scenes/beginner/BeginnerPracticeL4Scene.h"
#include "scenes/beginner/BeginnerPracticeL5Scene.h"
#include "scenes/beginner/BeginnerPracticeL6Scene.h"
#include "scenes/beginner/BeginnerPracticeL7Scene.h"
#include "scenes/beginner/BeginnerPracticeL8Scene.h"
#include "scenes/beginner/BeginnerPracticeL9Scene.h"
#include "tests/scenes/beginner/BeginnerTest.h"
#include "tests/support/ScreenBox.h"

using platform::Point;
using platform::Rect;

namespace {

// Plays the first mission of lessons 3 to 9 and measures, frame by frame, which pieces the guide
// arrow overlaps. The test takes each move from the front of the guide's script, checks the arrow
// on the piece, taps it, checks the arrow on the target, and taps that. The script shrinks as
// moves are taken, which ends the loop. Each mission is popped before the next is made.
struct Mission {
  int lesson;
  std::function<BeginnerPracticeBaseScene*()> make;
};

// Point (4, 0) gives "e0", the same notation as the scripts, so a failed comparison names the
// squares covered.
std::string square(const Point& p) {
  return std::string(1, static_cast<char>('a' + static_cast<int>(p.x))) + std::to_string(static_cast<int>(p.y));
}

class GuideArrowTest : public BeginnerTest {
 protected:
  // Over a whole bounce, the squares of the pieces the arrow covers, the
  // piece on `pointed` left out.
  static std::vector<std::string> coveredWhileBouncing(PuppetPlayer* guide, const Board* board, const Point& pointed) {
    std::vector<std::string> covered;
    // 35 frames of 1/30 s sample about 1.17 s of the arrow's movement.
    for (int frame = 0; frame < 35; ++frame) {
      // A vanished arrow returns a non-empty list, so the caller's comparison with an empty one
      // fails instead of passing with nothing measured.
      if (guide->getArrow() == nullptr) return {"no arrow"};
      const Rect arrow = screenBox(*guide->getArrow());
      for (int x = 0; x <= 8; ++x)
        for (int y = 0; y <= 9; ++y) {
          const Point at(static_cast<float>(x), static_cast<float>(y));
          Piece* piece = board->pick(at);
          if (piece == nullptr || at == pointed || !boxesOverlap(arrow, screenBox(*piece), 1)) continue;
          // The same square is found again on later frames; it is listed once.
          if (std::find(covered.begin(), covered.end(), square(at)) == covered.end()) covered.push_back(square(at));
        }
      director().runFor(1.0f / 30);
    }
    return covered;
  }
};

TEST_F(GuideArrowTest, NoArrowOfAnyLessonCoversAPiece) {
  const std::vector<Mission> missions = {
      {3, [] { return BeginnerPracticeL3Scene::create(); }}, {4, [] { return BeginnerPracticeL4Scene::create(); }},
      {5, [] { return BeginnerPracticeL5Scene::create(); }}, {6, [] { return BeginnerPracticeL6Scene::create(); }},
      {7, [] { return BeginnerPracticeL7Scene::create(); }}, {8, [] { return BeginnerPracticeL8Scene::create(); }},
      {9, [] { return BeginnerPracticeL9Scene::create(); }},
  };
  for (const Mission& m : missions) {
    BeginnerPracticeBaseScene* mission = m.make();
    ASSERT_NE(mission, nullptr) << m.lesson;
    director().pushScene(mission);
    director().step();
    auto* guide = dynamic_cast<PuppetPlayer*>(mission->getRedPlayer());
    ASSERT_NE(guide, nullptr) << m.lesson;
    Board* board = mission->getBoard();
    size_t moves = 0;
    while (!guide->script.empty()) {
      const std::string move = guide->script.front();
      // Letters give the column and digits the row, both from zero: h0g2 runs from (7, 0) to (6,
      // 2).
      const Point from(move[0] - 'a', move[1] - '0'), to(move[2] - 'a', move[3] - '0');
      ASSERT_TRUE(pumpUntil([guide] { return guide->getArrow() != nullptr; })) << m.lesson << " " << move;
      EXPECT_EQ(coveredWhileBouncing(guide, board, from), std::vector<std::string>{})
          << "lesson " << m.lesson << ", the arrow on the piece of " << move;
      platform::TouchScript::tap(worldOf(board, move[0] - 'a', move[1] - '0'));
      director().step();
      // The exempt square is now the target, so the piece just taken up counts as covered if the
      // arrow overlaps it.
      EXPECT_EQ(coveredWhileBouncing(guide, board, to), std::vector<std::string>{})
          << "lesson " << m.lesson << ", the arrow on the target of " << move;
      platform::TouchScript::tap(worldOf(board, move[2] - 'a', move[3] - '0'));
      moves += 2;
      // Black's answer has landed and red's next turn has begun.
      ASSERT_TRUE(pumpUntil([board, moves] { return board->getHistory().size() >= moves; })) << m.lesson << " " << move;
      // The history grows before the piece has finished sliding; the extra time lets it land, so
      // the next boxes are measured at rest.
      director().runFor(Board::MOVE_DURATION + 0.1f);
    }
    director().popScene();
    director().runFrames(2);
  }
}

}  // namespace
