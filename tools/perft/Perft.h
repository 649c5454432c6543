#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/model/PositionStruct.h"

// Counts the leaves of the legal-move tree of the rules oracle's position:
// the standard way to check a move generator against published figures.
class Perft {
 public:
  struct Division {
    std::string move;
    uint64_t nodes = 0;
  };

  static uint64_t count(SimplePosition::PositionStruct& position, int depth);
  // Leaves under each legal first move, in move-text order.
  static std::vector<Division> divide(SimplePosition::PositionStruct& position, int depth);

  // The command line: perft <fen> <depth> [divide]. The FEN may be one
  // argument or several (its fields unquoted). Returns the exit status.
  static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
