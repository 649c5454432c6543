#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/model/PieceType.h"

// The one reader and writer of position strings, shared by the rules oracle,
// the board and the notation converters, so that one text gives one position
// everywhere.
//
// Grammar of a position with moves (offsets in errors are byte offsets):
//
//   text      = placement [ " " side [ ignored ] ] [ " moves " tail ]
//   placement = rank "/" rank "/" ... (exactly ten ranks, black's back rank first)
//   rank      = { digit | letter }   describing at most nine points
//   tail      = move { " " move } [ " " ]
//   move      = [a-i][0-9][a-i][0-9]
//
// | input                                  | verdict                                    |
// |----------------------------------------|--------------------------------------------|
// | digit 0..9                             | that many empty points; "0" adds nothing,  |
// |                                        | so a rank "0" is an empty rank like "9"    |
// | K A B N R C P, E (=B), H (=N)          | a piece; upper case red, lower case black  |
// | a rank of fewer than nine points       | the rest of the rank is empty              |
// | a rank of more than nine points        | RANK_TOO_LONG                              |
// | any other character in the placement   | UNKNOWN_CHARACTER                          |
// | fewer or more than ten ranks           | TOO_FEW_RANKS / TOO_MANY_RANKS             |
// | no side field                          | red to move                                |
// | side field beginning with "b"          | black to move; anything else is red ("w")  |
// | fields after the side ("- - 0 1")      | ignored                                    |
// | " moves " (exact, lower case)          | starts the tail; "MOVES" does not          |
// | a token not of the form above          | BAD_MOVE; two blanks in a row make an      |
// | ("h2e", "A0a1", "q1q2", "", "h2e2x")   | empty token, which is bad too              |
//
// The reader checks form only. Whether the pieces could stand where they
// stand is validate()'s question, and whether the moves are legal the rules
// oracle's.
class Fen {
 public:
  enum class Error {
    NONE,
    EMPTY,
    TOO_FEW_RANKS,
    TOO_MANY_RANKS,
    RANK_TOO_LONG,
    UNKNOWN_CHARACTER,
    BAD_MOVE,
    // validate() only:
    MISSING_GENERAL,
    GENERAL_OUTSIDE_PALACE,
    TOO_MANY_PIECES,
  };

  static constexpr int FILES = 9;
  static constexpr int RANKS = 10;
  static constexpr int8_t EMPTY_POINT = -1;
  static constexpr const char* START = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r";

  struct Move {
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    bool operator==(const Move& o) const {
      return fromX == o.fromX && fromY == o.fromY && toX == o.toX && toY == o.toY;
    }
  };

  struct Position {
    // Point (x, y) is cells[y * FILES + x]: EMPTY_POINT or the piece's kind,
    // side * PieceType::ROLE_COUNT + role.
    std::array<int8_t, FILES * RANKS> cells;
    PieceType::Side side = PieceType::WHITE;
    std::vector<Move> moves;

    Position() { cells.fill(EMPTY_POINT); }
    int8_t at(int x, int y) const { return cells[y * FILES + x]; }
    void place(int x, int y, PieceType::Side s, PieceType::Role r) {
      cells[y * FILES + x] = static_cast<int8_t>(s * PieceType::ROLE_COUNT + r);
    }
    bool operator==(const Position& o) const { return cells == o.cells && side == o.side && moves == o.moves; }
  };

  struct Result {
    Error error = Error::NONE;
    size_t offset = 0;  // where the error was found
    // The placement and side read, and the moves before the first bad one.
    // An empty board with red to move when the placement is bad.
    Position position;
    bool ok() const { return error == Error::NONE; }
  };

  static Result read(const std::string& text);
  // Placement, a blank and "r" or "b"; the moves are not written.
  static std::string write(const Position& position);
  // Exactly one general per side, each in its palace, and no more pieces of a
  // role than the game starts with.
  static Error validate(const Position& position);

  static bool parseMove(const std::string& token, Move* move);
  static std::string moveText(const Move& move);
  static const char* errorText(Error error);

 private:
  static Error readPlacement(const std::string& text, size_t end, Position* position, size_t* offset);
  static Error readTail(const std::string& text, size_t start, Position* position, size_t* offset);
};
