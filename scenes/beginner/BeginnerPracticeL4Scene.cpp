/*
 * Guides the player through three advisor moves while black only moves its general, then offers
 * mission 2.
 */
#include "scenes/beginner/BeginnerPracticeL4Scene.h"

#include "scenes/beginner/BeginnerPracticeL4Scene2.h"

bool BeginnerPracticeL4Scene::init() {
  if (!BeginnerPracticeBaseScene::init("3ak4/4a4/9/9/9/9/9/9/9/3AKA3 r", {"f0e1", "e1f2", "d0e1"},
                                       {"e9f9", "f9f8", "f8f7"}))
    return false;
  setMission("Mission 1: move the advisor.");
  return true;
}

void BeginnerPracticeL4Scene::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  // Reached with red's third move: f0e1, e9f9, e1f2, f9f8, d0e1 make five.
  if (moves.size() < MISSION1_MOVES) return;
  runMission1Success([] { return BeginnerPracticeL4Scene2::create(); });
}
