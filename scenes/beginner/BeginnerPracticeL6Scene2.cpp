/*
 * Sets up the lesson 6 game against the computer, with a maker that repeats it using the same kind
 * of computer player.
 */
#include "scenes/beginner/BeginnerPracticeL6Scene2.h"

bool BeginnerPracticeL6Scene2::init() {
  ComputerMaker computer = getComputerMaker();
  // Lessons 7 and 8, which have no capture goal, pass false instead of true.
  return initMission("3ak4/4a4/9/9/9/9/0/0/9/1NBAKABN1 r", "Mission 2: kill the opponent's general or advisor.", 6,
                     true, [computer] { return createWithComputer<BeginnerPracticeL6Scene2>(computer); });
}
