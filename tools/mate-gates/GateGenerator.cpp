/*
 * Draws random sparse positions by rejection: pieces are dropped on points their kind may occupy,
 * and a draw that fails the placement or check tests is thrown away whole and begun again from the
 * same random stream. The order of the random calls is therefore part of the result, and moving,
 * adding or dropping one changes what a seed yields. The text helpers read a FEN back into cells
 * to mirror it, reduce it to one form or name red's force.
 */
#include "tools/mate-gates/GateGenerator.h"

#include <algorithm>
#include <vector>

#include "game/model/PositionStruct.h"
#include "tools/mate-gates/Placement.h"

namespace {

constexpr PieceType::Side BLACK = PieceType::BLACK;
constexpr PieceType::Side WHITE = PieceType::WHITE;

// SplitMix64: fixed arithmetic, so a seed gives the same positions with any
// compiler and standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : _state(seed) {}
  uint64_t next() {
    uint64_t z = (_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1. `n` must be positive, since the remainder by zero is undefined.
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  uint64_t _state;
};

// Tries random points in the rank band, which may hold points the kind cannot use: an advisor
// drawn over three ranks has 27 points, of which 5 are allowed. The cap on attempts ends the loop
// when the usable points are taken. On false the pieces placed earlier stay in `p`, so the caller
// must discard it.
bool place(Fen::Position& p, Random& random, PieceType::Side side, PieceType::Role role, int yLow, int yHigh) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    const int x = random.below(Fen::FILES);
    const int y = yLow + random.below(yHigh - yLow + 1);
    if (p.at(x, y) != Fen::EMPTY_POINT || !Placement::allowed(side, role, x, y)) continue;
    p.place(x, y, side, role);
    return true;
  }
  return false;
}

// Red's attacking force: one to three pieces, weighted towards the pairs
// that make the classic mating patterns.
std::vector<PieceType::Role> attackForce(Random& random) {
  using R = PieceType::Role;
  // Rows are drawn with equal chance, so a force's weight is the number of its rows: one lone
  // piece, ten pairs and ten triples.
  static const std::vector<std::vector<R>> forces = {
      {R::ROOK},
      {R::ROOK, R::ROOK},
      {R::ROOK, R::KNIGHT},
      {R::ROOK, R::CANNON},
      {R::ROOK, R::PAWN},
      {R::KNIGHT, R::CANNON},
      {R::KNIGHT, R::KNIGHT},
      {R::CANNON, R::CANNON},
      {R::KNIGHT, R::PAWN},
      {R::CANNON, R::PAWN},
      {R::PAWN, R::PAWN},
      {R::ROOK, R::KNIGHT, R::PAWN},
      {R::ROOK, R::CANNON, R::PAWN},
      {R::KNIGHT, R::CANNON, R::PAWN},
      {R::KNIGHT, R::KNIGHT, R::PAWN},
      {R::CANNON, R::CANNON, R::PAWN},
      {R::KNIGHT, R::PAWN, R::PAWN},
      {R::CANNON, R::PAWN, R::PAWN},
      {R::PAWN, R::PAWN, R::PAWN},
      {R::ROOK, R::KNIGHT, R::CANNON},
      {R::KNIGHT, R::KNIGHT, R::CANNON},
  };
  return forces[random.below(static_cast<int>(forces.size()))];
}

bool placeAll(Fen::Position& p, Random& random) {
  if (!place(p, random, BLACK, PieceType::KING, 7, 9)) return false;
  if (!place(p, random, WHITE, PieceType::KING, 0, 2)) return false;
  // The two draws happen in this order, advisors first; each gives 0 to 2.
  const int advisors = random.below(3), elephants = random.below(3);
  for (int i = 0; i < advisors; ++i)
    if (!place(p, random, BLACK, PieceType::ADVISOR, 7, 9)) return false;
  for (int i = 0; i < elephants; ++i)
    if (!place(p, random, BLACK, PieceType::BISHOP, 5, 9)) return false;
  // Now and then a black piece of its own: a blocker, a pinned piece, or a
  // counter-threat that red must not ignore.
  if (random.chance(35)) {
    // The soldier is listed twice, so it comes up two times in five. The bound in the draw below
    // must match the length of this list.
    static const PieceType::Role extras[] = {PieceType::ROOK, PieceType::KNIGHT, PieceType::CANNON, PieceType::PAWN,
                                             PieceType::PAWN};
    const PieceType::Role role = extras[random.below(5)];
    if (!place(p, random, BLACK, role, 0, 9)) return false;
  }
  for (PieceType::Role role : attackForce(random)) {
    // From rank 5 on, a red soldier has crossed the river and may stand on any file; the other
    // attackers are kept off red's two back ranks.
    const int low = role == PieceType::PAWN ? 5 : 2;
    if (!place(p, random, WHITE, role, low, 9)) return false;
  }
  // Red's own palace guards sometimes stand at home.
  if (random.chance(30) && !place(p, random, WHITE, PieceType::ADVISOR, 0, 2)) return false;
  if (random.chance(25) && !place(p, random, WHITE, PieceType::BISHOP, 0, 4)) return false;
  return true;
}

}  // namespace

// The start state depends on seed and index alone, which makes each candidate independent of the
// others. There is no limit on retries: the loop runs until a draw passes.
std::string GateGenerator::candidate(uint64_t seed, uint64_t index) {
  Random random(seed * 0x100000001b3ULL + index);
  for (;;) {
    Fen::Position p;
    if (!placeAll(p, random) || !Placement::valid(p)) continue;
    p.side = WHITE;
    const std::string fen = Fen::write(p);
    SimplePosition::PositionStruct pos;
    // Checked() looks at the side to move, so red is tested first and black after the change of
    // side. Black in check with red to move would mean black had left its general hanging.
    if (!pos.FromFen(fen) || pos.Checked()) continue;
    pos.ChangeSide();
    const bool blackChecked = pos.Checked();  // also the generals facing each other
    if (blackChecked) continue;
    return fen;
  }
}

std::string GateGenerator::mirror(const std::string& fen) {
  Fen::Result read = Fen::read(fen);
  Fen::Position flipped = read.position;
  // File x takes the piece from file 8 - x, so files 0 and 8 swap and file 4 stays. Reading from
  // the untouched original keeps swapped cells from being overwritten too early.
  for (int y = 0; y < Fen::RANKS; ++y)
    for (int x = 0; x < Fen::FILES; ++x) flipped.cells[y * Fen::FILES + x] = read.position.at(Fen::FILES - 1 - x, y);
  return Fen::write(flipped);
}

std::string GateGenerator::canonical(const std::string& fen) {
  const std::string plain = Fen::write(Fen::read(fen).position);
  // Mirroring twice gives the plain text back, so both forms compare the same two strings and pick
  // the same smaller one.
  return std::min(plain, mirror(plain));
}

std::string GateGenerator::attackers(const std::string& fen) {
  const Fen::Position p = Fen::read(fen).position;
  int count[PieceType::ROLE_COUNT] = {};
  // Red's kinds are the numbers below ROLE_COUNT; black's lie above and are skipped.
  for (int8_t kind : p.cells)
    if (kind != Fen::EMPTY_POINT && kind < PieceType::ROLE_COUNT) ++count[kind];
  static const char* one[] = {"", "", "", "horse", "chariot", "cannon", "pawn"};
  static const char* many[] = {"", "", "", "horses", "chariots", "cannons", "pawns"};
  // Indexed by the count itself, so a role may occur at most five times, as many as a side has
  // soldiers.
  static const char* numbers[] = {"", "", "Two", "Three", "Four", "Five"};
  std::vector<std::string> parts;
  for (int role : {PieceType::ROOK, PieceType::KNIGHT, PieceType::CANNON, PieceType::PAWN}) {
    if (count[role] == 0) continue;
    parts.push_back(count[role] == 1 ? std::string(one[role]) : std::string(numbers[count[role]]) + " " + many[role]);
  }
  std::string text;
  // Three parts join as "chariot, horse and pawn", two as "chariot and horse". Only a lower-case
  // start needs the capital below, as "Two" already has one.
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}
