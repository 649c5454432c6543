/*
 * Guides the player through three cannon moves against a scripted black, then passes the computer
 * maker on to mission 2.
 */
#include "scenes/beginner/BeginnerPracticeL8Scene.h"

#include "scenes/beginner/BeginnerPracticeL8Scene2.h"

bool BeginnerPracticeL8Scene::init() {
  // Black needs only two replies: h2e2, e7g9, b2b4, h7h3, b4e4 already make the five moves that
  // complete the mission.
  if (!BeginnerPracticeBaseScene::init("2baka3/9/1c2b2c1/9/9/9/9/1C5C1/9/2BAKAB2 r", {"h2e2", "b2b4", "b4e4"},
                                       {"e7g9", "h7h3"}))
    return false;
  setMission("Mission 1: move the cannon.");
  return true;
}

void BeginnerPracticeL8Scene::onMoveEvent(const std::string&, std::vector<Board::Move> moves) {
  if (moves.size() < MISSION1_MOVES) return;
  // Mission 2 plays against the same kind of computer player as this one would.
  ComputerMaker computer = getComputerMaker();
  runMission1Success([computer] { return createWithComputer<BeginnerPracticeL8Scene2>(computer); });
}
