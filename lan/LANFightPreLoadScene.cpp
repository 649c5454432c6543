/*
 * Agrees on a stored position and the colours with the peer, then starts the game from it. Both
 * sides run the same exchange: "init-10" carries the position, "init-11" the role, and "init-6"
 * says that a side is ready. Handlers are installed before the matching packet goes out, and they
 * post to the main thread, where _row is changed and startGame hands server and client on.
 */
#include "lan/LANFightPreLoadScene.h"

#include <memory>

#include "lan/LANFightScene.h"
#include "lan/LanLook.h"
#include "lan/PreGameRules.h"
#include "lan/RoomClient.h"
#include "lan/RoomServer.h"
#include "platform/Button.h"
#include "platform/Director.h"
#include "platform/Log.h"

bool LANFightPreLoadScene::init(RoomServer* server, RoomClient* client, const UserData::SaveElement& row) {
  if (client == nullptr || !LANScene::init()) return false;
  _server = server;
  _client = client;
  _row = row;
  _client->clearHandlers();
  if (!buildPreGame()) {
    // The caller still owns both when create fails, so the destructor must find nothing to give
    // back.
    _server = nullptr;
    _client = nullptr;
    return false;
  }
  installHandlers();
  _client->emit("init-10", _row.content);
  return true;
}

LANFightPreLoadScene::~LANFightPreLoadScene() {
  markDestroyed();
  giveBack(_server, _client);
}

void LANFightPreLoadScene::installHandlers() {
  const Flag flag = _destroyed;
  const bool host = isHost();
  const std::string own = _row.content;
  const int roleWhite = _row.roleWhite;
  auto exchanged = std::make_shared<std::atomic<bool>>(false);
  const std::shared_ptr<PeerLock> peer = _peer;
  _client->setHandler(
      "init-10", [this, flag, host, own, roleWhite, exchanged, peer](RoomClient& client, const RoomPacket& packet) {
        if (flag->load() || !peer->accept(packet["FROM"])) return;
        platform::Log::write("init-10: %s", own.c_str());
        client.emit("init-10", own);
        // Each side answers one "init-10" and then stops, or the two would answer each other
        // without end. The answer is needed when the first offer came before the peer listened:
        // the peer's own opening packet then draws the board out again.
        client.removeHandler("init-10");
        exchanged->store(true);
        if (!host) {
          const std::string content = packet["CONTENT"];
          if (!PreGameRules::isPlayablePosition(content)) {
            platform::Log::write("init-10: position refused");
            // No "init-11" goes out for a refused position, so the host is not led on to the
            // start.
            return;
          }
          postWith(flag, [this, content]() { _row.content = content; });
        }
        client.emit("init-11", std::to_string(roleWhite));
        platform::Log::write("emit init-11: %d", roleWhite);
      });
  _client->setHandler("init-11", [this, flag, host, peer](RoomClient&, const RoomPacket& packet) {
    if (!peer->accept(packet["FROM"])) return;
    const std::string content = packet["CONTENT"];
    platform::Log::write("init-11 %s", content.c_str());
    int64_t role = 0;
    if (!PreGameRules::parseDecimal(content, role) || (role != 0 && role != 1)) {
      platform::Log::write("init-11: role refused");
      return;
    }
    if (host) role = -1;  // the host keeps the colour of its slot
    postWith(flag, [this, role]() { onRoles(role); });
  });
  if (host) {
    // A joiner whose fresh-game scene came up after our first "init-10"
    // greets with "init-1": the board is offered again, so it can switch.
    _client->setHandler("init-1", [flag, own, exchanged, peer](RoomClient& client, const RoomPacket& packet) {
      if (flag->load() || exchanged->load() || !peer->accept(packet["FROM"])) return;
      client.emit("init-10", own);
    });
  }
  watchPeer(_client, [this]() { showPeerLeft(); });
}

void LANFightPreLoadScene::onRoles(int64_t roleWhite) {
  // The value received is the host's role, so the joiner takes the other: a 1 becomes 0, which
  // startGame turns into BLACK, while the host passes -1 and keeps its 1 for WHITE.
  if (roleWhite >= 0) _row.roleWhite = roleWhite != 1 ? 1 : 0;
  _waitingLabel->setTitleText(LanLook::text("Waiting for opponent to start game..."));
  const Flag flag = _destroyed;
  const std::shared_ptr<PeerLock> peer = _peer;
  _client->setHandler("init-6", [this, flag, peer](RoomClient& client, const RoomPacket& packet) {
    if (flag->load() || !peer->accept(packet["FROM"])) return;
    platform::Log::write("init-6");
    client.emit("init-6", "");
    client.removeHandler("init-6");
    postWith(flag, [this]() { startGame(); });
  });
  _client->emit("init-6", "");
}

void LANFightPreLoadScene::startGame() {
  if (_handedOver || _peerLost || _client == nullptr) return;
  _ownColour = _row.roleWhite != 0 ? Piece::WHITE : Piece::BLACK;
  platform::Log::write(_ownColour == Piece::WHITE ? "ourside: WHITE" : "ourside: BLACK");
  LANFightScene* game = LANFightScene::create(_row.content, _ownColour, _server, _client, "");
  if (game == nullptr) return;
  game->setPeerName(getPeerName());
  _handedOver = true;
  // Until create has succeeded the room stays with this scene, so its destructor can still give it
  // back.
  _server = nullptr;
  _client = nullptr;
  handOver(game);
}
