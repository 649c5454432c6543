#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "game/table/Piece.h"
#include "lan/PeerLock.h"
#include "ui/UIScene.h"

namespace platform {
class Button;
class CustomEvent;
}  // namespace platform
class Board;
class GameLayer;
class LANEnemyHeaderView;
class LANSelfHeaderView;
class NetPlayer;
class Player;
class RoomClient;
class RoomServer;
class UIPlayer;

// The table of a LAN game: the local player against a NetPlayer for the
// other device, both devices playing the whole game on their own board.
// The scene owns the room membership: it leaves the room (and on the host
// destroys it) when it goes, unless "EV_RESET" handed both to a new
// pre-game scene. When the opponent leaves the game can be kept in a
// board slot.
class LANFightScene : public UIScene {
 public:
  static LANFightScene* create(const std::string& position, Piece::Side ownSide, RoomServer* server, RoomClient* client,
                               const std::string& handicap) {
    return platform::createAndInit<LANFightScene>(position, ownSide, server, client, handicap);
  }
  using UIScene::init;
  bool init(const std::string& position, Piece::Side ownSide, RoomServer* server, RoomClient* client,
            const std::string& handicap);
  ~LANFightScene() override;

  // The opponent's member name, from the handshake: only its moves, requests
  // and leaving count.
  void setPeerName(const std::string& name);

  void openMenu();
  void onMenuItem(int index);

  // ---- for the tests that drive the scene ----
  const std::string& getStartPosition() const { return _position; }
  Piece::Side getOwnSide() const { return _ownSide; }
  Board* getBoard() const { return _board; }
  UIPlayer* getLocalPlayer() const { return _localPlayer; }
  NetPlayer* getNetPlayer() const { return _netPlayer; }
  GameLayer* getGameLayer() const { return _gameLayer; }
  LANEnemyHeaderView* getEnemyHeader() const { return _enemyHeader; }
  LANSelfHeaderView* getSelfHeader() const { return _selfHeader; }
  platform::Button* getMenuButton() const { return _menuButton; }
  RoomClient* getClient() const { return _client; }
  RoomServer* getServer() const { return _server; }
  bool hasOpponentLeft() const { return _opponentLeft; }

 private:
  bool removeHandicap(const std::string& handicap);
  void onEnterScene();
  void onExitScene();
  void confirmLeave();
  void backToPreGame();
  void openSlots();
  void watchPeer();
  void onOpponentLeft();
  void showResult(const std::string& result);
  void noticeForMover(const std::string& key, platform::CustomEvent& event);
  void askSave();

  std::string _position;
  Piece::Side _ownSide = Piece::WHITE;
  RoomClient* _client = nullptr;
  RoomServer* _server = nullptr;
  UIPlayer* _localPlayer = nullptr;
  NetPlayer* _netPlayer = nullptr;
  Player* _whitePlayer = nullptr;  // the players in colour order, as the table has them
  Player* _blackPlayer = nullptr;
  Board* _board = nullptr;
  std::shared_ptr<std::atomic<bool>> _destroyed;
  GameLayer* _gameLayer = nullptr;
  LANEnemyHeaderView* _enemyHeader = nullptr;
  LANSelfHeaderView* _selfHeader = nullptr;
  platform::Button* _menuButton = nullptr;
  bool _leaving = false;
  bool _opponentLeft = false;
  std::shared_ptr<PeerLock> _peer;
};
