#pragma once

#include <functional>
#include <string>

#include "platform/RefPtr.h"

class AIPlayer;
class Board;
class Player;
class UIPlayer;

// The board and the two seats of a game against the computer, made before
// the game layer that takes them over.
class TableSeats {
 public:
  using ComputerMaker = std::function<AIPlayer*()>;
  // Makes a seat's player: `white` for white's seat, on `board`.
  using PlayerMaker = std::function<Player*(bool white, Board* board)>;

  // The computer (from `maker`, else the built-in engine) at `level`, with
  // `onFailure` for an engine that gives no move. Null when there is none
  // (another table's computer may still hold the engine).
  static AIPlayer* makeComputer(const ComputerMaker& maker, int level, std::function<void()> onFailure);
  // The person at `board`, moving `side` (0 red, 1 black).
  static UIPlayer* makeHuman(Board* board, int side);

  // The board of `fen` (turned when the player sits black) and both seats;
  // false when any of them cannot be made.
  bool make(const std::string& fen, bool playerBlack, const PlayerMaker& player);

  platform::RefPtr<Board> board;
  platform::RefPtr<Player> white;
  platform::RefPtr<Player> black;
};
