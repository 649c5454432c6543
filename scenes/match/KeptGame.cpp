#include "scenes/match/KeptGame.h"

#include <algorithm>

#include "game/model/Fen.h"
#include "game/model/Rule.h"
#include "platform/Log.h"
#include "scenes/match/MatchNotice.h"
#include "scenes/match/RewardedHelps.h"
#include "scenes/match/SelfHeaderView.h"

namespace {

// The two roles a kept row may hold: the person (0) and the computer (1).
bool isRole(int value) { return value == 0 || value == 1; }

// A kept game is played on only when it can be: one side for each (at a
// table with the computer), and a position with moves that reads, stands
// and replays legally.
bool isSoundRow(const UserData::SaveElement& row, KeptGame::Seats seats) {
  if (seats == KeptGame::Seats::PersonAndComputer &&
      (!isRole(row.roleWhite) || !isRole(row.roleBlack) || row.roleWhite == row.roleBlack))
    return false;
  const Fen::Result read = Fen::read(row.content);
  if (row.content.empty() || !read.ok() || Fen::validate(read.position) != Fen::Error::NONE) return false;
  return Rule::getInstance()->check(row.content) == Rule::MOVE_LEGAL;
}

}  // namespace

KeptGame KeptGame::read(int type, const char* owner, Seats seats) {
  KeptGame kept;
  kept.owner = owner;
  UserData* store = UserData::getInstance();
  std::vector<UserData::SaveElement> rows;
  store->querySaveTbl(rows);
  for (const UserData::SaveElement& row : rows) {
    if (row.type != type) continue;
    // Deleted with the others once the store takes writes again, but never
    // played on twice.
    kept.ids.push_back(row.id);
    if (store->wasTaken(row.id)) {
      platform::Log::write("%s: kept game %d was played on already in this run", owner, row.id);
      continue;
    }
    if (!isSoundRow(row, seats)) {
      platform::Log::write("%s: kept game %d is damaged and is not resumed", owner, row.id);
      continue;
    }
    kept.found = true;
    kept.row = row;
    kept.row.time = std::max(row.time, 0);
    kept.row.step = std::max(row.step, 0);
    kept.row.tip = std::max(row.tip, 0);
    kept.row.regret = std::max(row.regret, 0);
  }
  if (kept.found) platform::Log::write("%s: kept game %d is resumed", owner, kept.row.id);
  return kept;
}

UserData::SaveElement KeptGame::runningRow(int type, int roleWhite, int roleBlack, int level,
                                           const std::string& content, const SelfHeaderView* self,
                                           const RewardedHelps& helps) {
  UserData::SaveElement row;
  row.type = type;
  row.roleWhite = roleWhite;
  row.roleBlack = roleBlack;
  row.level = level;
  row.content = content;
  row.time = self != nullptr ? self->getTime() : 0;
  row.step = self != nullptr ? self->getStep() : 0;
  row.tip = helps.getTipCount();
  row.regret = helps.getRegretCount();
  return row;
}

bool KeptGame::keep(const UserData::SaveElement& row, const char* owner) {
  if (UserData::getInstance()->insertSaveElement(row) >= 0) return true;
  platform::Log::write("%s: the running game could not be kept", owner);
  MatchNotice::showOnNextScene("The game could not be kept.");
  return false;
}

void KeptGame::forget() const {
  if (UserData::getInstance()->takeSaveElements(ids)) return;
  platform::Log::write("%s: the kept game cannot be deleted; it is not resumed again in this run", owner.c_str());
  MatchNotice::tellStoreCannotBeWritten(nullptr);
}
