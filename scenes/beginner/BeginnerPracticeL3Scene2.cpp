/*
 * Asks the player to bring red's general to e1, testing the latest move at the start of each turn.
 */
#include "scenes/beginner/BeginnerPracticeL3Scene2.h"

#include "services/Utils.h"

bool BeginnerPracticeL3Scene2::init() {
  // Black makes eleven moves before the history reaches 22, and the script holds exactly eleven.
  if (!BeginnerPracticeBaseScene::init(
          "4k4/9/9/9/9/9/9/9/9/3K5 r",
          Script{"e9e8", "e8e7", "e7f7", "f7f8", "f8f9", "f9f8", "f8f9", "f9f8", "f8f9", "f9f8", "f8f9"}))
    return false;
  setMission("Mission 2: move the general to the center of the palace.");
  return true;
}

void BeginnerPracticeL3Scene2::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  if (!passesMoveLimit(moves, SHORT_LIMIT)) return;
  // passesMoveLimit has turned away the empty history, for which back() would be undefined. A move
  // such as d1e1 then wins.
  const Board::Move& last = moves.back();
  // Only red's general can reach e1, the centre of its palace.
  if (Utils::toUcciMove(last.from, last.to).find("e1") != std::string::npos) runMission2Success(3);
}

void BeginnerPracticeL3Scene2::onLoseEvent() {
  runMission2Failure([] { return BeginnerPracticeL3Scene2::create(); });
}
