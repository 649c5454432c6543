#pragma once

#include <string>

// Counts a finished game in the player's standing and moves the computer's
// level after a run of results; each call answers the localized message the
// result popup shows.
//
// Against the computer (levels 0 to 7): every third straight win since the
// last level change raises the level by one, every third straight loss
// lowers it by one; "RealUserLevel" follows the level in force only at
// those steps (up after wins, down after losses) and a third straight win
// logs the achievement "FightScene<level>".
// In the beginner course (levels 0 to 6): every second straight win raises
// the level, every second straight loss lowers it; an even win logs
// "BeginnerScene<level>".
class LevelRules {
 public:
  static std::string fightWin();
  static std::string fightLose();
  static void fightDraw();
  static std::string beginnerWin();
  static std::string beginnerLose();
  static void beginnerDraw();
};
