#pragma once

#include <functional>
#include <string>

#include "game/table/Piece.h"
#include "scenes/match/TableSeats.h"

namespace platform {
class Node;
}
class Board;
class GameLayer;
class Player;
class UIScene;

// The parts of a game against the computer that its scene keeps, made and
// placed in one step: the board and both seats, the two header views and
// the game layer. Once placed they are the scene's children; these are
// plain pointers to them, either all set by a build that succeeded or all
// null, and cleared by assigning an empty table when the scene takes its
// children away.
struct ComputerTable {
  // Makes the header view of a side.
  using HeaderMaker = std::function<platform::Node*(Piece::Side side)>;

  // The header maker of a view class.
  template <class View>
  static platform::Node* header(Piece::Side side) {
    return View::create(side);
  }

  // The table of `fen`, turned and seated for a player on black when
  // `playerBlack`: the computer's header from `enemy`, the player's from
  // `self`. False, with every pointer null, when any part cannot be made.
  bool build(UIScene* scene, const std::string& fen, bool playerBlack, const TableSeats::PlayerMaker& player,
             const HeaderMaker& enemy, const HeaderMaker& self);

  Board* board = nullptr;
  Player* white = nullptr;
  Player* black = nullptr;
  GameLayer* gameLayer = nullptr;
  platform::Node* enemyHeader = nullptr;
  platform::Node* selfHeader = nullptr;
};
