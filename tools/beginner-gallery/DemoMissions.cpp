/*
 * Sets up two small missions on the practice base scene, each from a starting position and
 * scripted moves. The base reports moves and losses through the event overrides, which decide when
 * a mission ends and which scene follows.
 */
#include "tools/beginner-gallery/DemoMissions.h"

#include "services/Utils.h"

bool DemoMission1::init() {
  if (!BeginnerPracticeBaseScene::init("3k5/9/9/9/9/9/9/9/9/4K4 r", {"e0e1", "e1e2", "e2f2"}, {"d9d8", "d8d7", "d7e7"}))
    return false;
  setMission("Mission 1: move the general.");
  return true;
}

void DemoMission1::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  // The next mission is passed as a function, so it is not built here.
  if (moves.size() >= MISSION1_MOVES) runMission1Success([] { return DemoMission2::create(); });
}

bool DemoMission2::init() {
  if (!BeginnerPracticeBaseScene::init("4k4/9/9/9/9/9/9/9/9/3K5 r", {"e9e8", "e8e7", "e7f7", "f7f8", "f8f9", "f9f8",
                                                                     "f8f9", "f9f8", "f8f9", "f9f8", "f8f9"}))
    return false;
  setMission("Mission 2: move the general to the center of the palace.");
  return true;
}

void DemoMission2::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  if (!passesMoveLimit(moves, SHORT_LIMIT)) return;
  const Board::Move& last = moves.back();
  // Looks for the square in the move's text, so "d1e1" matches.
  if (Utils::toUcciMove(last.from, last.to).find("e1") != std::string::npos) runMission2Success(3);
}

void DemoMission2::onLoseEvent() {
  runMission2Failure([] { return DemoMission2::create(); });
}
