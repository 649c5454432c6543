/*
 * Walks the legal-move tree by making and undoing moves on one shared position, and wraps that
 * walk in a command line. The arguments are checked first, then the FEN is read, validated and
 * loaded, and counting starts only when all of that has passed. Status 2 stands for bad usage, 1
 * for a FEN that is refused, and 0 for a finished count.
 */
#include "tools/perft/Perft.h"

#include <algorithm>

#include "game/model/Fen.h"

using SimplePosition::MAX_GEN_MOVES;
using SimplePosition::PositionStruct;

namespace {

const int kMaxDepth = 12;

// Two characters at most are let through, so value cannot pass 99 and cannot overflow: "12" builds
// 1, then 12, and is accepted, while "13" is refused. The target is written only on success.
bool parseDepth(const std::string& text, int* depth) {
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > kMaxDepth) return false;
  *depth = value;
  return true;
}

}  // namespace

uint64_t Perft::count(PositionStruct& position, int depth) {
  if (depth <= 0) return 1;
  int mvs[MAX_GEN_MOVES];
  const int n = position.GenerateMoves(mvs);
  uint64_t nodes = 0;
  for (int i = 0; i < n; ++i) {
    // A refused move is skipped without an undo, so this relies on MakeMove leaving the position
    // unchanged when it returns false.
    if (!position.MakeMove(mvs[i])) continue;
    // At depth 1 a made move is itself a leaf, which saves one call per leaf.
    nodes += depth == 1 ? 1 : count(position, depth - 1);
    position.UndoMakeMove();
  }
  return nodes;
}

std::vector<Perft::Division> Perft::divide(PositionStruct& position, int depth) {
  std::vector<Division> result;
  if (depth <= 0) return result;
  int mvs[MAX_GEN_MOVES];
  const int n = position.GenerateMoves(mvs);
  for (int i = 0; i < n; ++i) {
    if (!position.MakeMove(mvs[i])) continue;
    // With depth 1 this calls count with 0, which returns 1 for the move itself.
    result.push_back(Division{PositionStruct::MoveText(mvs[i]), count(position, depth - 1)});
    position.UndoMakeMove();
  }
  std::sort(result.begin(), result.end(), [](const Division& a, const Division& b) { return a.move < b.move; });
  return result;
}

int Perft::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> rest = args;
  // The word counts only in last place, and it is removed so that the depth becomes the last
  // argument.
  const bool split = !rest.empty() && rest.back() == "divide";
  if (split) rest.pop_back();
  int depth = 0;
  if (rest.size() < 2 || !parseDepth(rest.back(), &depth)) {
    err << "usage: perft <fen> <depth 0-" << kMaxDepth << "> [divide]\n";
    return 2;
  }
  rest.pop_back();
  std::string fen = rest.front();
  // Fields that the shell split are joined again with single spaces, so a reported offset refers
  // to this joined text.
  for (size_t i = 1; i < rest.size(); ++i) fen += " " + rest[i];

  const Fen::Result read = Fen::read(fen);
  Fen::Error error = read.error;
  if (error == Fen::Error::NONE) error = Fen::validate(read.position);
  if (error != Fen::Error::NONE) {
    err << "perft: bad FEN: " << Fen::errorText(error) << " at offset " << read.offset << "\n";
    return 1;
  }
  PositionStruct position;
  if (!position.FromFen(fen.c_str())) {
    err << "perft: an illegal move in the moves of the FEN\n";
    return 1;
  }
  if (!split) {
    out << count(position, depth) << "\n";
    return 0;
  }
  uint64_t total = 0;
  for (const Division& d : divide(position, depth)) {
    out << d.move << ": " << d.nodes << "\n";
    total += d.nodes;
  }
  out << "\n" << total << "\n";
  return 0;
}
