#pragma once

#include <string>
#include <vector>

#include "game/model/PositionStruct.h"
#include "services/Utils.h"

// The rules oracle: answers the game table's questions about a FEN or a
// position with moves. Every query reads its text afresh into the one
// position it holds; nothing carries over from one query to the next.
// Main thread only: the queries share that position and are not re-entrant.
class Rule {
 public:
  // How Rule::check (and the board's checkMove, which adds MOVE_INVALID)
  // judges a list of moves.
  enum CheckResult {
    MOVE_INVALID = -1,  // board only: wrong length, same point, no piece
    MOVE_LEGAL = 0,
    MOVE_ILLEGAL = 1,      // off the board, malformed, or against the movement rules
    MOVE_SELF_CHECK = 2,   // leaves the mover's own general attacked
    MOVE_REPEAT_WIN = 3,   // repetition: the mover wins
    MOVE_REPEAT_LOSE = 4,  // repetition: the mover loses (it checked all along)
    MOVE_REPEAT_DRAW = 5,
  };

  static Rule* getInstance();
  bool init() { return true; }

  // Judges every move of a position with moves in turn; the verdict is the
  // first illegal move's code, else the repetition verdict reached by the
  // last move, else MOVE_LEGAL. A text without " moves " is MOVE_LEGAL.
  int check(const std::string& fenWithMoves);
  bool isMate(const std::string& fen);
  bool isChecked(const std::string& fenWithMoves);
  bool isCaptured(const std::string& fenWithMoves);
  // Legal moves of the piece on board point (x, y), as move texts.
  std::vector<std::string> generateMoves(const std::string& fen, float x, float y);
  template <typename P>
  std::vector<std::string> generateMoves(const std::string& fen, const P& point) {
    return generateMoves(fen, point.x, point.y);
  }
  std::vector<std::string> generateAllMoves(const std::string& fen);

  int evaluate(const std::string& fen);
  int getWhiteLife(const std::string& fen);
  int getBlackLife(const std::string& fen);

 private:
  Rule() = default;
  bool read(const std::string& text);
  void addLegalMoves(int sq, std::vector<std::string>* out);

  static Rule* s_rule;
  SimplePosition::PositionStruct _position;
};
