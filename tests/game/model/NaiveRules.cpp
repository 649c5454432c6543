/*
 * Works out legal moves by trying every pair of points. legalMoves passes each pair through
 * mayMove, plays the survivors on a copy of the board, and keeps those after which generalSafe
 * finds the mover's own general unharmed; perft repeats this level by level. Boards are copied
 * rather than changed in place, so no move has to be taken back.
 */
#include "tests/game/model/NaiveRules.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool inOwnPalace(bool red, int x, int y) { return x >= 3 && x <= 5 && (red ? y <= 2 : y >= 7); }
bool onOwnSide(bool red, int y) { return red ? y <= 4 : y >= 5; }
int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

NaiveRules::Board NaiveRules::parse(const std::string& fen) {
  Board board;
  board.cells.fill('.');
  int x = 0, y = 9;
  size_t i = 0;
  for (; i < fen.size() && fen[i] != ' '; ++i) {
    const char c = fen[i];
    if (c == '/') {
      --y;
      x = 0;
    } else if (c >= '1' && c <= '9') {
      x += c - '0';
    } else {
      board.at(x++, y) = c;
    }
  }
  // Here i rests on the first blank or at the end; a missing side, like any letter but b, means
  // red.
  board.blackToMove = i + 1 < fen.size() && fen[i + 1] == 'b';
  return board;
}

bool NaiveRules::mayMove(const Board& board, int fx, int fy, int tx, int ty) {
  const char piece = board.at(fx, fy);
  const char target = board.at(tx, ty);
  const bool red = isRed(piece);
  if (fx == tx && fy == ty) return false;
  // The test for an empty target must come first: isRed is false for '.', so a black piece would
  // take an empty point for one of its own.
  if (target != '.' && isRed(target) == red) return false;
  const int dx = tx - fx, dy = ty - fy;
  const int ax = std::abs(dx), ay = std::abs(dy);
  switch (piece | 0x20) {  // lower case
    case 'k': return ax + ay == 1 && inOwnPalace(red, tx, ty);
    case 'a': return ax == 1 && ay == 1 && inOwnPalace(red, tx, ty);
    case 'b': return ax == 2 && ay == 2 && onOwnSide(red, ty) && board.at(fx + dx / 2, fy + dy / 2) == '.';
    case 'n':
      if (!((ax == 1 && ay == 2) || (ax == 2 && ay == 1))) return false;
      return board.at(fx + (ax == 2 ? dx / 2 : 0), fy + (ay == 2 ? dy / 2 : 0)) == '.';
    case 'r':
    case 'c': {
      // Without this the walk below would step diagonally past a target such as (1, 2) from (0, 0)
      // and run off the board.
      if (dx != 0 && dy != 0) return false;
      int between = 0;
      for (int x = fx + sign(dx), y = fy + sign(dy); x != tx || y != ty; x += sign(dx), y += sign(dy))
        if (board.at(x, y) != '.') ++between;
      if ((piece | 0x20) == 'r' || target == '.') return between == 0;
      return between == 1;
    }
    case 'p': {
      const int forward = red ? 1 : -1;
      if (dx == 0 && dy == forward) return true;
      const bool crossed = !onOwnSide(red, fy);
      return crossed && dy == 0 && ax == 1;
    }
  }
  return false;
}

bool NaiveRules::generalSafe(const Board& board, bool red) {
  const char own = red ? 'K' : 'k';
  const char other = red ? 'k' : 'K';
  int gx = -1, gy = -1, ox = -1, oy = -1;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 9; ++x) {
      if (board.at(x, y) == own) gx = x, gy = y;
      if (board.at(x, y) == other) ox = x, oy = y;
    }
  // Must come before gx and gy are used as a point, since they are still -1.
  if (gx < 0) return true;
  // A missing enemy general leaves ox at -1, which cannot equal gx here. mayMove does not see this
  // threat, as it lets a general go only one step.
  if (ox == gx) {
    bool open = true;
    for (int y = std::min(gy, oy) + 1; y < std::max(gy, oy); ++y)
      if (board.at(gx, y) != '.') open = false;
    if (open) return false;
  }
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 9; ++x) {
      const char p = board.at(x, y);
      if (p != '.' && isRed(p) != red && mayMove(board, x, y, gx, gy)) return false;
    }
  return true;
}

NaiveRules::Board NaiveRules::play(const Board& board, int fx, int fy, int tx, int ty) {
  Board next = board;
  next.at(tx, ty) = next.at(fx, fy);
  next.at(fx, fy) = '.';
  next.blackToMove = !board.blackToMove;
  return next;
}

std::vector<std::string> NaiveRules::legalMoves(const Board& board) {
  std::vector<std::string> moves;
  const bool red = !board.blackToMove;
  for (int fy = 0; fy < 10; ++fy)
    for (int fx = 0; fx < 9; ++fx) {
      const char p = board.at(fx, fy);
      if (p == '.' || isRed(p) != red) continue;
      for (int ty = 0; ty < 10; ++ty)
        for (int tx = 0; tx < 9; ++tx) {
          if (!mayMove(board, fx, fy, tx, ty)) continue;
          // Asks about the side that moved, though play has already passed the turn.
          if (!generalSafe(play(board, fx, fy, tx, ty), red)) continue;
          moves.push_back({static_cast<char>('a' + fx), static_cast<char>('0' + fy), static_cast<char>('a' + tx),
                           static_cast<char>('0' + ty)});
        }
    }
  // The loops go rank by rank, so b0a2 is found before a3a4; sorting puts the texts in the
  // promised order.
  std::sort(moves.begin(), moves.end());
  return moves;
}

uint64_t NaiveRules::perft(const Board& board, int depth) {
  if (depth == 0) return 1;
  const std::vector<std::string> moves = legalMoves(board);
  // The last level is counted without playing it. Depth must not be negative, or the countdown
  // never meets zero.
  if (depth == 1) return moves.size();
  uint64_t nodes = 0;
  for (const std::string& m : moves)
    nodes += perft(play(board, m[0] - 'a', m[1] - '0', m[2] - 'a', m[3] - '0'), depth - 1);
  return nodes;
}
