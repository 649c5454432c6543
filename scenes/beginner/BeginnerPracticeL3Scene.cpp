/*
 * Guides the player through three general moves on a board with only the two generals, then offers
 * mission 2.
 */
#include "scenes/beginner/BeginnerPracticeL3Scene.h"

#include "scenes/beginner/BeginnerPracticeL3Scene2.h"

bool BeginnerPracticeL3Scene::init() {
  if (!BeginnerPracticeBaseScene::init("3k5/9/9/9/9/9/9/9/9/4K4 r", {"e0e1", "e1e2", "e2f2"}, {"d9d8", "d8d7", "d7e7"}))
    return false;
  setMission("Mission 1: move the general.");
  return true;
}

void BeginnerPracticeL3Scene::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  // Passed at 5 moves and again at 6, after black's reply, so the success flow starts twice.
  if (moves.size() < MISSION1_MOVES) return;
  runMission1Success([] { return BeginnerPracticeL3Scene2::create(); });
}
