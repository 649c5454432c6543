/*
 * Maps sides and roles to letters and picture names through one letter table indexed by role.
 * fromSymbol accepts just the table's letters, while roleOfLetter also takes two aliases, so the
 * two differ on "E" and "H".
 */
#include "game/model/PieceType.h"

namespace {
// The order must be that of the Role enum, since roles index this string directly.
const char kRoleLetters[PieceType::ROLE_COUNT + 1] = "KABNRCP";
}

char PieceType::toSymbol(Side side, Role role) {
  // Keeps an out-of-range role, possible through a cast, from indexing past the table.
  if (!isSide(side) || !isRole(role)) return 0;
  const char upper = kRoleLetters[role];
  return side == WHITE ? upper : static_cast<char>(upper - 'A' + 'a');
}

bool PieceType::fromSymbol(char symbol, Side* side, Role* role) {
  const bool upper = symbol >= 'A' && symbol <= 'Z';
  const bool lower = symbol >= 'a' && symbol <= 'z';
  // Without this test, shifting a non-letter by the case distance could produce a letter of the
  // table.
  if (!upper && !lower) return false;
  const char letter = upper ? symbol : static_cast<char>(symbol - 'a' + 'A');
  for (int r = 0; r < ROLE_COUNT; ++r) {
    if (kRoleLetters[r] != letter) continue;
    *side = upper ? WHITE : BLACK;
    *role = static_cast<Role>(r);
    return true;
  }
  return false;
}

int PieceType::roleOfLetter(char upper) {
  if (upper == 'E') return BISHOP;
  if (upper == 'H') return KNIGHT;
  for (int r = 0; r < ROLE_COUNT; ++r)
    if (kRoleLetters[r] == upper) return r;
  return -1;
}

std::string PieceType::bitMapName(Side side, Role role) {
  if (!isSide(side) || !isRole(role)) return std::string();
  std::string name(side == WHITE ? "R" : "B");
  name += kRoleLetters[role];
  name += ".png";
  return name;
}

const char* PieceType::styleDirectory(Style style) {
  return style == NORMAL ? "common/pieces/normal/" : "common/pieces/shadow/";
}
