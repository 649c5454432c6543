/*
 * Makes the board, both seats, the two headers and the game layer, places them on the scene and
 * only then fills in the plain pointers. Until then the parts are held by local references, so a
 * failure on the way lets them go and leaves the table empty.
 */
#include "scenes/match/ComputerTable.h"

#include "game/table/Board.h"
#include "game/table/GameLayer.h"
#include "game/table/Player.h"
#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "scenes/match/TableLayout.h"

bool ComputerTable::build(UIScene* scene, const std::string& fen, bool playerBlack,
                          const TableSeats::PlayerMaker& player, const HeaderMaker& enemy, const HeaderMaker& self) {
  // Nothing is kept of a table that is not whole: its parts go with the
  // references held here.
  *this = {};
  TableSeats seats;
  if (!seats.make(fen, playerBlack, player)) return false;
  // The computer sits opposite the player: a player on black gives the enemy header white and the
  // player's own header black.
  platform::RefPtr<platform::Node> enemyView(enemy(playerBlack ? Piece::WHITE : Piece::BLACK));
  platform::RefPtr<platform::Node> selfView(self(playerBlack ? Piece::BLACK : Piece::WHITE));
  if (!enemyView || !selfView) return false;
  GameLayer* layer = GameLayer::create(seats.white.get(), seats.black.get(), seats.board.get());
  if (layer == nullptr) return false;
  TableLayout::place(scene, enemyView.get(), selfView.get(), layer);
  // The local references end with this function; from then on the scene's tree keeps the parts
  // alive.
  board = seats.board.get();
  white = seats.white.get();
  black = seats.black.get();
  gameLayer = layer;
  enemyHeader = enemyView.get();
  selfHeader = selfView.get();
  return true;
}
