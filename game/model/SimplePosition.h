#pragma once

#include <array>
#include <cstdint>

// The rules oracle's position model, shared by Rule and the notation
// converters.
//
// Squares: a 16 x 16 array, square = column + row * 16. The board is columns 3
// to 11 and rows 3 to 12; board point (x, y) (file 0..8 from red's left, rank
// 0 = red's back rank) is square (x + 3) + (12 - y) * 16. Row 3 is black's
// back rank, row 12 red's. Every other square is border and never holds a
// piece, which lets move steps run off the board without bounds checks.
//
// | square bit / value | meaning                                           |
// |--------------------|---------------------------------------------------|
// | 0                  | empty                                             |
// | 8 + role (8..14)   | red piece, role as PieceType::Role                |
// | 16 + role (16..22) | black piece                                       |
// | square & 0x80      | set on red's half (rows 8..12)                    |
//
// A move is origin + destination * 256; 0 is no move.
namespace SimplePosition {

constexpr int MAX_MOVES = 1500;     // move-list entries reserved up front
constexpr int MAX_GEN_MOVES = 128;  // capacity of a GenerateMove(s) output array

constexpr int RED = 0;
constexpr int BLACK = 1;

constexpr int SideTag(int side) { return 8 + (side << 3); }
constexpr int OppSideTag(int side) { return 16 - (side << 3); }
constexpr int RoleOf(int piece) { return piece & 7; }
// Row of the key tables: 0..6 red general to soldier, 7..13 black.
constexpr int KindOf(int piece) { return (piece & 7) + ((piece & 16) ? 7 : 0); }

constexpr int Column(int sq) { return sq & 15; }
constexpr int Row(int sq) { return sq >> 4; }
constexpr int SquareOf(int x, int y) { return (x + 3) + (12 - y) * 16; }
constexpr int FileOf(int sq) { return Column(sq) - 3; }
constexpr int RankOf(int sq) { return 12 - Row(sq); }

constexpr int Src(int mv) { return mv & 255; }
constexpr int Dst(int mv) { return mv >> 8; }
constexpr int Move(int src, int dst) { return src + (dst << 8); }

constexpr bool InBoardSquare(int sq) {
  return sq >= 0 && sq < 256 && Column(sq) >= 3 && Column(sq) <= 11 && Row(sq) >= 3 && Row(sq) <= 12;
}
constexpr bool InPalaceSquare(int sq) {
  return InBoardSquare(sq) && Column(sq) >= 6 && Column(sq) <= 8 && (Row(sq) <= 5 || Row(sq) >= 10);
}

namespace detail {
template <bool (*Test)(int)>
constexpr std::array<bool, 256> MakeTable() {
  std::array<bool, 256> t{};
  for (int sq = 0; sq < 256; ++sq) t[sq] = Test(sq);
  return t;
}
inline constexpr std::array<bool, 256> kInBoard = MakeTable<InBoardSquare>();
inline constexpr std::array<bool, 256> kInPalace = MakeTable<InPalaceSquare>();
}  // namespace detail

// Table lookups for the hot paths; sq must be 0..255.
inline bool InBoard(int sq) { return detail::kInBoard[sq]; }
inline bool InPalace(int sq) { return detail::kInPalace[sq]; }
// On red's half (rows 8..12) when bit 0x80 is set.
constexpr bool HomeHalf(int sq, int side) { return ((sq & 0x80) != 0) == (side == RED); }
constexpr bool SameHalf(int a, int b) { return ((a ^ b) & 0x80) == 0; }
// Forward for a soldier of that side: red goes up (towards row 3).
constexpr int Forward(int side) { return side == RED ? -16 : 16; }

// Role of an upper-case FEN letter "A".."R" (E and H too); 7 for none.
int FenPiece(int letter);

}  // namespace SimplePosition
