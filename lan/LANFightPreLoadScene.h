#pragma once

#include <functional>
#include <string>

#include "game/table/Piece.h"
#include "lan/LANScene.h"

class RoomClient;
class RoomServer;

// Before a resumed LAN game: the host sends the stored position with moves
// and the colour it played when it stored it; the joiner takes the other
// colour. The game starts from that position, without handicap.
class LANFightPreLoadScene : public LANScene {
 public:
  static LANFightPreLoadScene* create(RoomServer* server, RoomClient* client, const UserData::SaveElement& row) {
    return platform::createAndInit<LANFightPreLoadScene>(server, client, row);
  }
  using LANScene::init;
  bool init(RoomServer* server, RoomClient* client, const UserData::SaveElement& row);
  ~LANFightPreLoadScene() override;

  bool isHost() const { return _server != nullptr; }
  const UserData::SaveElement& getRow() const { return _row; }
  platform::Button* getWaitingLabel() const { return _waitingLabel; }
  RoomClient* getClient() const { return _client; }

 private:
  void installHandlers();
  void onExchanged(const std::string& content);
  void onRoles(int64_t roleWhite);
  void startGame();

  Piece::Side _ownColour = Piece::WHITE;
  RoomClient* _client = nullptr;
  RoomServer* _server = nullptr;
  UserData::SaveElement _row;
  bool _handedOver = false;
};
