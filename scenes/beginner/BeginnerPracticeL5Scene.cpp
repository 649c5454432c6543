/*
 * Guides the player through three elephant moves against a scripted black, then offers mission 2.
 */
#include "scenes/beginner/BeginnerPracticeL5Scene.h"

#include "scenes/beginner/BeginnerPracticeL5Scene2.h"

bool BeginnerPracticeL5Scene::init() {
  if (!BeginnerPracticeBaseScene::init("2baka3/9/4b4/9/9/9/9/9/9/2BAKAB2 r", {"g0e2", "c0a2", "a2c4"},
                                       {"e7g9", "c9e7", "e7c9"}))
    return false;
  setMission("Mission 1: move the elephant.");
  return true;
}

void BeginnerPracticeL5Scene::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  // The fifth move is a2c4, after g0e2, e7g9, c0a2 and c9e7; black's e7c9 passes this test again.
  if (moves.size() < MISSION1_MOVES) return;
  runMission1Success([] { return BeginnerPracticeL5Scene2::create(); });
}
