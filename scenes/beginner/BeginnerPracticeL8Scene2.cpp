/*
 * Sets up the lesson 8 game against the computer; the copied maker gives a retry the same kind of
 * opponent.
 */
#include "scenes/beginner/BeginnerPracticeL8Scene2.h"

bool BeginnerPracticeL8Scene2::init() {
  ComputerMaker computer = getComputerMaker();
  return initMission("3ak4/4a4/9/9/9/9/9/1C5C1/9/2BAKAB2 r", "Mission 2: kill the opponent's general.", 8, false,
                     [computer] { return createWithComputer<BeginnerPracticeL8Scene2>(computer); });
}
