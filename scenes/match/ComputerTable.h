#pragma once

#include <string>

#include "game/table/Board.h"
#include "game/table/GameLayer.h"
#include "game/table/Piece.h"
#include "scenes/match/SelfHeaderView.h"
#include "scenes/match/TableLayout.h"
#include "scenes/match/TableSeats.h"

class Player;
class UIScene;

// The parts of a game against the computer that its scene keeps, made and
// placed in one step: the board and both seats, the two header views (the
// computer's of type EnemyHeader) and the game layer. Once placed they are
// the scene's children; these are plain pointers to them, cleared by
// assigning an empty table when the scene takes its children away.
template <class EnemyHeader>
struct ComputerTable {
  Board* board = nullptr;
  Player* white = nullptr;
  Player* black = nullptr;
  GameLayer* gameLayer = nullptr;
  EnemyHeader* enemyHeader = nullptr;
  SelfHeaderView* selfHeader = nullptr;

  // The table of `fen`, turned and seated for a player on black when
  // `playerBlack`; the player's header resumes `seconds` and `steps`.
  // False when any part cannot be made.
  bool build(UIScene* scene, const std::string& fen, bool playerBlack, const TableSeats::PlayerMaker& player,
             int seconds, int steps) {
    TableSeats seats;
    const bool made = seats.make(fen, playerBlack, player);
    board = seats.board.get();
    if (!made) return false;
    white = seats.white.get();
    black = seats.black.get();
    enemyHeader = EnemyHeader::create(playerBlack ? Piece::WHITE : Piece::BLACK);
    selfHeader = SelfHeaderView::create(playerBlack ? Piece::BLACK : Piece::WHITE);
    gameLayer = GameLayer::create(white, black, board);
    if (enemyHeader == nullptr || selfHeader == nullptr || gameLayer == nullptr) return false;
    selfHeader->setTime(seconds);
    selfHeader->initStep(steps);
    TableLayout::place(scene, enemyHeader, selfHeader, gameLayer);
    return true;
  }
};
