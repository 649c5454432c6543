/*
 * Remembers the two advisors' pieces at the start and wins once they have changed places.
 */
#include "scenes/beginner/BeginnerPracticeL4Scene2.h"

#include "game/table/Piece.h"

namespace {

const platform::Point kFirst(3, 0);   // d0
const platform::Point kSecond(5, 0);  // f0

}  // namespace

bool BeginnerPracticeL4Scene2::init() {
  if (!BeginnerPracticeBaseScene::init("3ak4/4a4/9/9/9/9/9/9/9/3AKA3 r", Script{})) return false;
  setMission("Mission 2: exchange the position of your two advisors.");
  // Picked after the base init, which makes the board, and before a move can shift the pieces.
  _first = getBoard()->pick(kFirst);
  _second = getBoard()->pick(kSecond);
  return true;
}

void BeginnerPracticeL4Scene2::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  // Six red moves can be enough, such as f0e1, e1f2, d0e1, e1f0, f2e1, e1d0, which makes 11 with
  // black's five replies.
  if (!passesMoveLimit(moves, SHORT_LIMIT)) return;
  // Identities, not kinds: each piece must stand on the other's start point.
  Board* board = getBoard();
  if (board->pick(kSecond) == _first && board->pick(kFirst) == _second) runMission2Success(4);
}

void BeginnerPracticeL4Scene2::onLoseEvent() {
  runMission2Failure([] { return BeginnerPracticeL4Scene2::create(); });
}
