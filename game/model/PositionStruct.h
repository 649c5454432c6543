#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/Fen.h"
#include "game/model/SimplePosition.h"

namespace SimplePosition {

// Hash key and two lock words. Only `key` takes part in repetition detection.
struct KeyStruct {
  uint32_t key = 0;
  uint32_t lock0 = 0;
  uint32_t lock1 = 0;
  void Xor(const KeyStruct& other) {
    key ^= other.key;
    lock0 ^= other.lock0;
    lock1 ^= other.lock1;
  }
};

// One entry of the move list. Entry 0 describes the position read (move 0,
// nothing captured, whether its side to move is in check, its key); entry n
// the n-th move made since.
struct MoveEntry {
  int mv = 0;
  uint8_t captured = 0;  // piece code taken, 0 for none
  uint8_t checked = 0;   // after the move, the side now to move is in check
  uint32_t key = 0;      // first key word before the move
};

// The rules oracle's position. Invariants: a square off the board is always
// 0; `key` is the XOR of the kind-and-square keys of every piece and, when
// black is to move, the side key; redValue/blackValue are the sums of the
// placement values; moveList is never empty once a FEN has been read.
//
// The move list grows as needed: a long game is never refused for length.
// Capacity for MAX_MOVES entries is reserved so ordinary games never
// reallocate while searching.
struct PositionStruct {
  int side = RED;
  uint8_t squares[256] = {};
  int redValue = 0;
  int blackValue = 0;
  int distance = 0;
  std::vector<MoveEntry> moveList;
  KeyStruct key;

  PositionStruct();

  int moveCount() const { return static_cast<int>(moveList.size()); }

  // Reads a FEN or position with moves (see Fen). The moves of a tail are
  // replayed while each is legal. False when the text is malformed or a move
  // of its tail is illegal: the position is then an empty board (bad
  // placement) or the one before the move that failed.
  bool FromFen(const char* text);
  // The same for a text that may hold any byte, NUL included.
  bool FromFen(const std::string& text);
  // Sets up the placement and side of a parsed position (moves not played).
  void Load(const Fen::Position& position);
  void ClearBoard();

  // Move of a text "h2e2", 0 unless its first four characters are
  // [a-i][0-9][a-i][0-9] (so "A0a1", "q1q2", "j0j1" and short texts give 0).
  static int toArrayMv(const char* text);
  // The four-character text of a move.
  static std::string MoveText(int mv);

  // Movement rules only: the mover's own general is not considered.
  bool LegalMove(int mv) const;
  // Plays a move unless its origin holds no piece of the side to move, its
  // destination one of that side's pieces, or it leaves the mover's general
  // attacked; false and nothing changed in those cases.
  bool MakeMove(int mv);
  bool UndoMakeMove();
  // Pseudo-legal moves of the piece on sq when it belongs to the side to
  // move; writes at most MAX_GEN_MOVES moves.
  int GenerateMove(int sq, int* mvs) const;
  int GenerateMoves(int* mvs) const;

  bool Checked() const;
  // No move of the side to move keeps its general safe (also when it has no
  // move at all): in Xiangqi that side has lost.
  bool IsMate();
  // 0, or 1 + 2 * (the side to move checked with every move of the cycle) +
  // 4 * (the side that just moved did) once the current position has
  // occurred `recur` times before with the same side to move and no capture
  // since.
  int RepStatus(int recur) const;

  int MovePiece(int mv);
  void UndoMovePiece(int mv, int captured);
  void AddPiece(int sq, int pc);
  void DelPiece(int sq, int pc);
  void ChangeSide();
  // Letters KABNRCP and "w" or "b" for the side.
  std::string ToFen() const;

  // Square of that side's general, 0 when it has none.
  int KingSquare(int sd) const;
  // Whether a general of side sd standing on sq would be attacked.
  bool Attacked(int sq, int sd) const;

 private:
  int AddSliderMoves(int sq, int* mvs, int n, bool cannon) const;
};

}  // namespace SimplePosition
