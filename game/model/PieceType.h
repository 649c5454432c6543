#pragma once

#include <string>

// The vocabulary of a piece without its picture: side, role, FEN letter and
// picture file name. The piece sprite derives from this, so Piece::Side,
// Piece::KING and friends are these very enums.
//
// In the system's own words "white" is red: it moves first and writes its
// letters in upper case.
class PieceType {
 public:
  enum Side { WHITE = 0, BLACK = 1 };
  enum Role { KING = 0, ADVISOR = 1, BISHOP = 2, KNIGHT = 3, ROOK = 4, CANNON = 5, PAWN = 6 };
  enum Style { NORMAL = 0, SHADOW = 1 };

  static constexpr int ROLE_COUNT = 7;
  // side * ROLE_COUNT + role: 0 to 6 red general to soldier, 7 to 13 black.
  static constexpr int KIND_COUNT = 14;

  // One of the fourteen letters K A B N R C P / k a b n r c p; 0 for a pair
  // that has none.
  static char toSymbol(Side side, Role role);
  // Only the fourteen letters above; false for any other character.
  static bool fromSymbol(char symbol, Side* side, Role* role);
  // Role of an upper-case letter, also accepting E (elephant) and H (horse)
  // as chessbook FENs of other programs write them; -1 for any other.
  static int roleOfLetter(char upper);

  // "RK.png" ... "BP.png": side letter (R red, B black), upper-case role letter.
  static std::string bitMapName(Side side, Role role);
  // "common/pieces/normal/" for NORMAL, "common/pieces/shadow/" otherwise.
  static const char* styleDirectory(Style style);

  static bool isSide(int side) { return side == WHITE || side == BLACK; }
  static bool isRole(int role) { return role >= KING && role <= PAWN; }
};
