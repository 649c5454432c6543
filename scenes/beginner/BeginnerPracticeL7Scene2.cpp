/*
 * Sets up the lesson 7 game against the computer; the maker is copied so that a retry meets the
 * same kind of opponent.
 */
#include "scenes/beginner/BeginnerPracticeL7Scene2.h"

bool BeginnerPracticeL7Scene2::init() {
  ComputerMaker computer = getComputerMaker();
  return initMission("3ak4/4a4/9/9/9/9/9/9/9/R1BAKAB1R r", "Mission 2: kill the opponent's general.", 7, false,
                     [computer] { return createWithComputer<BeginnerPracticeL7Scene2>(computer); });
}
