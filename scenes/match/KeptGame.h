#pragma once

#include <string>
#include <vector>

#include "services/UserData.h"

class RewardedHelps;
class SelfHeaderView;

// A running game against the computer kept in the saved games when the
// player leaves for the main menu, and played on the next time its table is
// made. One row type per table (the game against the computer, the handicap
// lesson).
class KeptGame {
 public:
  // The kept game of `type`: the last sound row, with the ids of every sound
  // row of that type. A damaged row is logged (`owner` names the scene) and
  // left alone. The time, steps and helps read are never below 0.
  static KeptGame read(int type, const char* owner);
  // A row of `type` for the seats (roles of white and black), the level and
  // the position with moves, the clock and steps of the player's header and
  // the helps left.
  static UserData::SaveElement runningRow(int type, int roleWhite, int roleBlack, int level, const std::string& content,
                                          const SelfHeaderView* self, const RewardedHelps& helps);
  // Stores a running game; the player is told on the next scene when it
  // could not be kept.
  static void keep(const UserData::SaveElement& row, const char* owner);

  // Deletes the rows read: only once the game stands on its new table, so a
  // table that could not be built leaves them for the next try.
  void forget() const;

  bool found = false;
  UserData::SaveElement row;
  std::vector<int> ids;
};
