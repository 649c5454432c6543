/*
 * Runs a scripted soldier exercise: init loads the position with the moves of both sides, and
 * onMoveEvent opens the next mission once enough moves are played.
 */
#include "scenes/beginner/BeginnerPracticeL9Scene.h"

#include "scenes/beginner/BeginnerPracticeL9Scene2.h"

bool BeginnerPracticeL9Scene::init() {
  if (!BeginnerPracticeBaseScene::init("2baka3/9/4b4/p1p1p1p1p/9/9/P1P1P1P1P/9/9/2BAKAB2 r", {"g3g4", "g4g5", "g5f5"},
                                       {"g6g5", "c6c5"}))
    return false;
  setMission("Mission 1: move the soldier.");
  return true;
}

void BeginnerPracticeL9Scene::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  // A move list shorter than MISSION1_MOVES leaves the mission running.
  if (moves.size() < MISSION1_MOVES) return;
  // Mission 2 plays against the same kind of computer player as this one would.
  ComputerMaker computer = getComputerMaker();
  runMission1Success([computer] { return createWithComputer<BeginnerPracticeL9Scene2>(computer); });
}
