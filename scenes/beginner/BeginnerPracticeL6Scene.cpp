/*
 * Guides the player through three horse moves against a scripted black, then passes the computer
 * maker on to mission 2.
 */
#include "scenes/beginner/BeginnerPracticeL6Scene.h"

#include "scenes/beginner/BeginnerPracticeL6Scene2.h"

bool BeginnerPracticeL6Scene::init() {
  if (!BeginnerPracticeBaseScene::init("1nbaka1n1/9/4b4/9/9/9/0/0/9/1NBAKABN1 r", {"h0g2", "b0c2", "g2e3"},
                                       {"b9c7", "h9g7", "c7e6"}))
    return false;
  setMission("Mission 1: move the horse.");
  return true;
}

void BeginnerPracticeL6Scene::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  if (moves.size() < MISSION1_MOVES) return;
  // Mission 2 plays against the same kind of computer player as this one would.
  ComputerMaker computer = getComputerMaker();
  // The lambda keeps its own copy of the maker and hands out a copy each time, so a second try
  // after a failed one still has it.
  runMission1Success([computer] { return createWithComputer<BeginnerPracticeL6Scene2>(computer); });
}
