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

// A kept game is played on only when it can be: one side for each, and a
// position with moves that reads, stands and replays legally.
bool isSoundRow(const UserData::SaveElement& row) {
  if (!isRole(row.roleWhite) || !isRole(row.roleBlack) || row.roleWhite == row.roleBlack) return false;
  const Fen::Result read = Fen::read(row.content);
  if (row.content.empty() || !read.ok() || Fen::validate(read.position) != Fen::Error::NONE) return false;
  return Rule::getInstance()->check(row.content) == Rule::MOVE_LEGAL;
}

}  // namespace

KeptGame KeptGame::read(int type, const char* owner) {
  KeptGame kept;
  std::vector<UserData::SaveElement> rows;
  UserData::getInstance()->querySaveTbl(rows);
  for (const UserData::SaveElement& row : rows) {
    if (row.type != type) continue;
    if (!isSoundRow(row)) {
      platform::Log::write("%s: kept game %d is damaged and is not resumed", owner, row.id);
      continue;
    }
    kept.found = true;
    kept.row = row;
    kept.row.time = std::max(row.time, 0);
    kept.row.step = std::max(row.step, 0);
    kept.row.tip = std::max(row.tip, 0);
    kept.row.regret = std::max(row.regret, 0);
    kept.ids.push_back(row.id);
  }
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

void KeptGame::keep(const UserData::SaveElement& row, const char* owner) {
  if (UserData::getInstance()->insertSaveElement(row) >= 0) return;
  platform::Log::write("%s: the running game could not be kept", owner);
  MatchNotice::showOnNextScene("The game could not be kept.");
}

void KeptGame::forget() const {
  for (int id : ids) UserData::getInstance()->deleteSaveElement(id);
}
