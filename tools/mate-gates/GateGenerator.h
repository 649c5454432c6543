#pragma once

#include <cstdint>
#include <string>

#include "game/model/Fen.h"

// Draws sparse endgame positions, red to move, from a seed: black's general
// with a few defenders, red's general with a few attackers, every piece on a
// point of its kind, neither side in check. Candidate `index` of `seed` is
// always the same position, whatever order candidates are drawn in.
class GateGenerator {
 public:
  GateGenerator() = delete;

  static std::string candidate(uint64_t seed, uint64_t index);
  // The left-right mirror of a FEN's placement (same side to move).
  static std::string mirror(const std::string& fen);
  // One text for a position and its mirror, to find gates that are alike.
  static std::string canonical(const std::string& fen);
  // "Chariot and horse", "Two cannons and pawn": red's pieces other than
  // the general, advisors and elephants.
  static std::string attackers(const std::string& fen);
};
