#pragma once

#include <string>
#include <vector>

#include "services/UserData.h"

class RewardedHelps;
class SelfHeaderView;

// A running game kept in the saved games when the player leaves for the
// main menu, and played on the next time its table is made. One row type
// per table (the game against the computer, the handicap lesson, the
// two-player game).
//
// A kept game is played on once. When its row cannot be deleted (a store
// that cannot be written), the store remembers it as taken, so it does not
// come back in this run (and goes with the next rows deleted), and the
// player hears once that the store cannot be changed; after a restart it is
// the last game the store holds.
class KeptGame {
 public:
  // Who sits at the table: a person and the computer (the roles are
  // checked), or two people (only the position counts).
  enum class Seats { PersonAndComputer, TwoPeople };

  // The kept game of `type`: the last sound row not taken in this run. A
  // damaged row is logged (`owner` names the scene), skipped and deleted
  // with the others by forget(). The time, steps and helps read are never
  // below 0.
  static KeptGame read(int type, const char* owner, Seats seats = Seats::PersonAndComputer);
  // A row of `type` for the seats (roles of white and black), the level and
  // the position with moves, the clock and steps of the player's header and
  // the helps left.
  static UserData::SaveElement runningRow(int type, int roleWhite, int roleBlack, int level, const std::string& content,
                                          const SelfHeaderView* self, const RewardedHelps& helps);
  // Stores a running game; true when it is in the store. Otherwise the
  // player is told on the next scene that it could not be kept.
  static bool keep(const UserData::SaveElement& row, const char* owner);

  // Deletes the rows read, all in one transaction: only once the game
  // stands on its new table, so a table that could not be built leaves them
  // for the next try.
  void forget() const;

  bool found = false;
  UserData::SaveElement row;
  // Every row of the type read, sound, damaged or taken: what forget()
  // deletes.
  std::vector<int> ids;
  std::string owner;
};
