/*
 * Remembers the two elephants' pieces at the start and wins once they have changed places.
 */
#include "scenes/beginner/BeginnerPracticeL5Scene2.h"

#include "game/table/Piece.h"

namespace {

const platform::Point kFirst(2, 0);   // c0
const platform::Point kSecond(6, 0);  // g0

}  // namespace

bool BeginnerPracticeL5Scene2::init() {
  if (!BeginnerPracticeBaseScene::init("2baka3/9/4b4/9/9/9/9/9/9/2BAKAB2 r", Script{})) return false;
  setMission("Mission 2: exchange the position of your two elephants.");
  // The pointers stay tied to these two pieces wherever they move, so they must be read while c0
  // and g0 still hold them.
  _first = getBoard()->pick(kFirst);
  _second = getBoard()->pick(kSecond);
  return true;
}

void BeginnerPracticeL5Scene2::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  // A short way is g0e2, e2g4, c0e2, e2g0, g4e2, e2c0: six red moves, 11 with black's replies.
  if (!passesMoveLimit(moves, SHORT_LIMIT)) return;
  // Identities, not kinds: each piece must stand on the other's start point.
  Board* board = getBoard();
  if (board->pick(kSecond) == _first && board->pick(kFirst) == _second) runMission2Success(5);
}

void BeginnerPracticeL5Scene2::onLoseEvent() {
  runMission2Failure([] { return BeginnerPracticeL5Scene2::create(); });
}
