/*
 * Guides the player through three chariot moves against a scripted black, then passes the computer
 * maker on to mission 2.
 */
#include "scenes/beginner/BeginnerPracticeL7Scene.h"

#include "scenes/beginner/BeginnerPracticeL7Scene2.h"

bool BeginnerPracticeL7Scene::init() {
  // Two replies suffice, as red's third move is the fifth in all. The first, e7c9, puts an
  // elephant where red's a9c9 captures it.
  if (!BeginnerPracticeBaseScene::init("r2aka2r/9/4b3b/9/9/9/9/4B4/9/R1BAKA2R r", {"a0a9", "a9c9", "i0i6"},
                                       {"e7c9", "i9i8"}))
    return false;
  setMission("Mission 1: move the chariot.");
  return true;
}

void BeginnerPracticeL7Scene::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  if (moves.size() < MISSION1_MOVES) return;
  // Mission 2 plays against the same kind of computer player as this one would.
  ComputerMaker computer = getComputerMaker();
  runMission1Success([computer] { return createWithComputer<BeginnerPracticeL7Scene2>(computer); });
}
