#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A deliberately plain second implementation of the rules, written straight
// from the rules of the game and sharing nothing with the oracle: points are
// (file, rank) pairs, every move is found by asking, for each destination,
// whether the piece may go there, and a general is attacked when some enemy
// piece may go to its point or the two generals face each other on an open
// file. Slow, but obviously right; the oracle's counts are checked against it.
class NaiveRules {
 public:
  struct Board {
    std::array<char, 90> cells;  // FEN letter, or '.' for empty; (x, y) at y * 9 + x
    bool blackToMove = false;
    char at(int x, int y) const { return cells[y * 9 + x]; }
    char& at(int x, int y) { return cells[y * 9 + x]; }
  };

  // Reads only well-formed FENs: ten ranks, digits 1-9, letters KABNRCP.
  static Board parse(const std::string& fen);
  // Legal moves of the side to move as four-character texts, sorted.
  static std::vector<std::string> legalMoves(const Board& board);
  static uint64_t perft(const Board& board, int depth);
  // The movement rules alone: the piece on (fx, fy), whichever side it
  // belongs to, may go to (tx, ty); its own general is not considered.
  static bool mayMove(const Board& board, int fx, int fy, int tx, int ty);
  static bool isRed(char piece) { return piece >= 'A' && piece <= 'Z'; }

 private:
  static bool generalSafe(const Board& board, bool red);
  static Board play(const Board& board, int fx, int fy, int tx, int ty);
};
