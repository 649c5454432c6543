/*
 * Starts a mate mission from a fixed position and supplies a callback that creates this scene
 * again with the same computer maker.
 */
#include "scenes/beginner/BeginnerPracticeL9Scene2.h"

bool BeginnerPracticeL9Scene2::init() {
  ComputerMaker computer = getComputerMaker();
  return initMission("3ak4/4a4/9/9/9/9/P1P1P1P1P/9/9/2BAKAB2 r", "Mission 2: kill the opponent's general.", 9, false,
                     [computer] { return createWithComputer<BeginnerPracticeL9Scene2>(computer); });
}
