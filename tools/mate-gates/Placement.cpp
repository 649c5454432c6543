/*
 * Decides whether a piece may stand on a point by turning the board to its own side, so one set of
 * rules serves both colours; a whole position passes when Fen::validate and every piece agree.
 */
#include "tools/mate-gates/Placement.h"

bool Placement::allowed(PieceType::Side side, PieceType::Role role, int x, int y) {
  if (x < 0 || x >= Fen::FILES || y < 0 || y >= Fen::RANKS) return false;
  // Seen from the piece's own side: rank 0 is its back rank.
  const int r = side == PieceType::WHITE ? y : Fen::RANKS - 1 - y;
  switch (role) {
    case PieceType::KING: return x >= 3 && x <= 5 && r <= 2;
    case PieceType::ADVISOR: return (r == 1 && x == 4) || ((r == 0 || r == 2) && (x == 3 || x == 5));
    case PieceType::BISHOP:
      return ((r == 0 || r == 4) && (x == 2 || x == 6)) || (r == 2 && (x == 0 || x == 4 || x == 8));
    case PieceType::PAWN: return r >= 5 || ((r == 3 || r == 4) && x % 2 == 0);
    default: return true;
  }
}

bool Placement::valid(const Fen::Position& position) {
  if (Fen::validate(position) != Fen::Error::NONE) return false;
  for (int y = 0; y < Fen::RANKS; ++y) {
    for (int x = 0; x < Fen::FILES; ++x) {
      const int kind = position.at(x, y);
      // Empty points must be skipped before the kind is split into side and role, as their value
      // encodes neither.
      if (kind == Fen::EMPTY_POINT) continue;
      const auto side = static_cast<PieceType::Side>(kind / PieceType::ROLE_COUNT);
      const auto role = static_cast<PieceType::Role>(kind % PieceType::ROLE_COUNT);
      if (!allowed(side, role, x, y)) return false;
    }
  }
  return true;
}
