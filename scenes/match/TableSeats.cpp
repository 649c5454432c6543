/*
 * Creates the board first, since both players are made on it, and then the two seats through the
 * caller's maker.
 */
#include "scenes/match/TableSeats.h"

#include "engine/AIPlayer.h"
#include "game/table/Board.h"
#include "game/table/UIPlayer.h"

AIPlayer* TableSeats::makeComputer(const ComputerMaker& maker, int level, std::function<void()> onFailure) {
  AIPlayer* computer = maker ? maker() : AIPlayer::create();
  if (computer == nullptr) return nullptr;
  computer->setLevel(level);
  // The handler is attached here, before the caller gets the computer and can let it think.
  computer->setFailureHandler(std::move(onFailure));
  return computer;
}

UIPlayer* TableSeats::makeHuman(Board* board, int side) {
  UIPlayer* human = UIPlayer::create();
  if (human == nullptr) return nullptr;
  human->board = board;
  human->side = side;
  return human;
}

bool TableSeats::make(const std::string& fen, bool playerBlack, const PlayerMaker& player) {
  board = Board::createWithFen(fen, PieceType::SHADOW);
  if (!board) return false;
  if (playerBlack) board->setRotation(180);
  white = player(true, board.get());
  black = player(false, board.get());
  // Both seats are asked for before either is checked.
  return white && black;
}
