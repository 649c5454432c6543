/*
 * Proves forced mates with two functions that call each other: attackerWins needs one move that
 * works, defenderLoses needs every reply to fail, and the move count shrinks with each attacking
 * move. Both play on the shared `_pos` and undo each move before returning, so a search leaves the
 * position as it found it. Proven bounds go into a table keyed by position, which must be emptied
 * whenever the meaning of a win changes. Length, first moves and main line are all built on these
 * two functions.
 */
#include "tools/mate-gates/MateSolver.h"

#include <algorithm>

using SimplePosition::MAX_GEN_MOVES;

namespace {
// Enough for any position: a side never has more legal moves than this.
constexpr int kMaxMoves = 160;
}  // namespace

// The entry count is a power of two so that the mask can stand in for a remainder: 20 bits give
// 1048576 entries and a mask of 0xfffff.
MateSolver::MateSolver(int tableBits) : _table(size_t{1} << tableBits), _mask((1u << tableBits) - 1) {}

bool MateSolver::setPosition(const std::string& fen) {
  clearTable();
  return _pos.FromFen(fen);
}

void MateSolver::clearTable() {
  // Entries of an older generation read as empty, so no sweep is needed
  // until the counter wraps.
  if (++_generation == 0) {
    // After 65535 the counter wraps to 0, and old entries could match a reused number. Blank
    // entries carry generation 0, which is skipped so that they never look current.
    std::fill(_table.begin(), _table.end(), Entry{});
    _generation = 1;
  }
  _nodes = 0;
  _aborted = false;
}

// `out` needs room for kMaxMoves. A move that MakeMove refuses is not undone, only skipped.
int MateSolver::legalMoves(int* out) {
  int pseudo[MAX_GEN_MOVES];
  int count = 0;
  for (int sq = 0x33; sq <= 0xcb; ++sq) {
    const int n = _pos.GenerateMove(sq, pseudo);
    for (int i = 0; i < n; ++i) {
      if (!_pos.MakeMove(pseudo[i])) continue;
      _pos.UndoMakeMove();
      out[count++] = pseudo[i];
    }
  }
  return count;
}

// A failure proven with checks alone says nothing about the full tree, so old bounds cannot
// survive the switch. The node count and abort flag are put back after clearing, so a budget keeps
// counting across it.
void MateSolver::setChecksOnly(bool on) {
  if (on == _checksOnly) return;
  _checksOnly = on;
  const uint64_t nodes = _nodes;
  const bool aborted = _aborted;
  clearTable();
  _nodes = nodes;
  _aborted = aborted;
}

// Clears for the same reason: a stored win may rest on a defender without a move who is not in
// check.
void MateSolver::setCheckmateOnly(bool on) {
  if (on == _checkmateOnly) return;
  _checkmateOnly = on;
  const uint64_t nodes = _nodes;
  const bool aborted = _aborted;
  clearTable();
  _nodes = nodes;
  _aborted = aborted;
}

// Meant for the moment after an attacking move, with the defender to move.
bool MateSolver::defenderLost() { return _pos.IsMate() && (!_checkmateOnly || _pos.Checked()); }

bool MateSolver::matches(const Entry& e) const {
  return e.generation == _generation && e.key == _pos.key.key && e.lock0 == _pos.key.lock0 && e.lock1 == _pos.key.lock1;
}

// Different positions can share a slot, hence the full key comparison in matches(); store() lets
// the newcomer replace the old entry.
MateSolver::Entry& MateSolver::slot() { return _table[(_pos.key.key ^ (_pos.key.lock1 >> 7)) & _mask]; }

void MateSolver::store(bool wins, int moves) {
  // An aborted search has proven nothing, and a bound kept from it would mislead later searches.
  if (_aborted) return;
  Entry& e = slot();
  if (!matches(e)) {
    e = Entry{};
    e.generation = _generation;
    e.key = _pos.key.key;
    e.lock0 = _pos.key.lock0;
    e.lock1 = _pos.key.lock1;
  }
  // Both bounds can stand in one entry: failing within 2 and winning within 3 means the mate takes
  // exactly 3.
  if (wins && (e.winWithin == 0 || moves < e.winWithin)) e.winWithin = static_cast<uint8_t>(moves);
  if (!wins && moves > e.failWithin) e.failWithin = static_cast<uint8_t>(moves);
}

bool MateSolver::attackerWins(int moves) {
  if (++_nodes > _budget && _budget != 0) _aborted = true;
  if (_aborted) return false;
  {
    const Entry& e = slot();
    if (matches(e)) {
      // A win within 2 also answers a question about 3, and a failure within 4 also rules out 3.
      if (e.winWithin != 0 && e.winWithin <= moves) return true;
      if (e.failWithin >= moves) return false;
    }
  }
  int mvs[kMaxMoves];
  const int n = legalMoves(mvs);
  // Checks first: they are the likeliest to mate and to force.
  int ordered[kMaxMoves];
  // Checks fill the array from the front and quiet moves from the back. With five moves and two
  // checks, the checks take 0 and 1, the quiet moves 4, 3 and 2.
  int checks = 0, quiet = n;
  for (int i = 0; i < n; ++i) {
    _pos.MakeMove(mvs[i]);
    const bool check = _pos.moveList.back().checked != 0;
    const bool mated = defenderLost();
    _pos.UndoMakeMove();
    if (mated) {
      store(true, 1);
      return true;
    }
    if (check) ordered[checks++] = mvs[i];
    else ordered[--quiet] = mvs[i];
  }
  if (moves > 1) {
    for (int i = 0; i < (_checksOnly ? checks : n); ++i) {
      _pos.MakeMove(ordered[i]);
      const bool wins = defenderLoses(moves - 1);
      _pos.UndoMakeMove();
      if (wins) {
        store(true, moves);
        return true;
      }
    }
  }
  store(false, moves);
  return false;
}

// The defender is to move.
bool MateSolver::defenderLoses(int moves) {
  // The answer means nothing by now; true makes the calling attackerWins stop trying moves, and
  // store() drops the supposed win.
  if (_aborted) return true;
  int mvs[kMaxMoves];
  const int n = legalMoves(mvs);
  // No move at all: lost by the rules, but not checkmated unless checked.
  if (n == 0) return !_checkmateOnly || _pos.Checked();
  // One reply that escapes refutes the attack. `moves` is passed on unchanged because the caller
  // has already counted its own move.
  for (int i = 0; i < n; ++i) {
    _pos.MakeMove(mvs[i]);
    const bool lost = attackerWins(moves);
    _pos.UndoMakeMove();
    if (!lost) return false;
  }
  return true;
}

MateSolver::Ending MateSolver::ending() {
  if (!_pos.IsMate()) return Ending::None;
  return _pos.Checked() ? Ending::Checkmate : Ending::NoMove;
}

MateSolver::Ending MateSolver::endingAfter(const std::vector<int>& line) {
  size_t played = 0;
  while (played < line.size() && _pos.LegalMove(line[played]) && _pos.MakeMove(line[played])) ++played;
  // The ending must be read before the moves are taken back; a line with an illegal move gives
  // None.
  const Ending result = played == line.size() ? ending() : Ending::None;
  for (size_t i = 0; i < played; ++i) _pos.UndoMakeMove();
  return result;
}

// The guard matters at 0, where attackerWins would still report a mate in one.
bool MateSolver::matesWithin(int moves) { return moves > 0 && attackerWins(moves); }

// Trying lengths upwards makes the first success the shortest, and failures stored by one round
// shorten the next. After an abort the result has no meaning, so check aborted().
int MateSolver::mateLength(int limit) {
  for (int moves = 1; moves <= limit; ++moves)
    if (attackerWins(moves)) return moves;
  return 0;
}

std::vector<int> MateSolver::matingFirstMoves(int moves) {
  std::vector<int> found;
  int mvs[kMaxMoves];
  const int n = legalMoves(mvs);
  for (int i = 0; i < n; ++i) {
    _pos.MakeMove(mvs[i]);
    const bool wins = defenderLost() || (moves > 1 && defenderLoses(moves - 1));
    _pos.UndoMakeMove();
    if (wins) found.push_back(mvs[i]);
  }
  return found;
}

// Pass the shortest mate length to get the fastest line: the attacker takes the first move that
// mates within the limit, not the quickest one.
std::vector<int> MateSolver::mainLine(int moves, int first) {
  std::vector<int> line;
  for (int left = moves; left > 0; --left) {
    const std::vector<int> mating = matingFirstMoves(left);
    int mv = mating.empty() ? 0 : mating[0];
    // A requested first move that does not mate becomes 0, which ends the loop with an empty line.
    if (line.empty() && first != 0) mv = std::find(mating.begin(), mating.end(), first) != mating.end() ? first : 0;
    if (mv == 0) break;
    _pos.MakeMove(mv);
    line.push_back(mv);
    if (defenderLost()) break;
    // The defence that delays the mate longest.
    int mvs[kMaxMoves];
    const int n = legalMoves(mvs);
    int best = 0, bestLength = 0;
    for (int i = 0; i < n; ++i) {
      _pos.MakeMove(mvs[i]);
      const int length = mateLength(left - 1);
      _pos.UndoMakeMove();
      // Equal delays keep the earlier reply, so the line is the same on each run.
      if (best == 0 || length > bestLength) best = mvs[i], bestLength = length;
    }
    _pos.MakeMove(best);
    line.push_back(best);
  }
  for (size_t i = 0; i < line.size(); ++i) _pos.UndoMakeMove();
  return line;
}
