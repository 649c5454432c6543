#pragma once

#include "game/model/Fen.h"

// Where each kind of piece can ever stand: generals and advisors in their
// palace on their own points, elephants on their seven points of their own
// half, soldiers never behind their start rank nor, before the river, off
// their five files. Fen::validate checks generals and counts; this adds the
// rest, so a gate shows only positions that can arise in a game.
class Placement {
 public:
  Placement() = delete;

  // (x, y): file 0..8 from red's left, rank 0 = red's back rank.
  static bool allowed(PieceType::Side side, PieceType::Role role, int x, int y);
  // Fen::validate, then every piece on a point of its kind.
  static bool valid(const Fen::Position& position);
};
