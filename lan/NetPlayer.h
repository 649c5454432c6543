#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/table/Player.h"
#include "lan/LogLimiter.h"
#include "lan/PeerLock.h"
#include "lan/RoomClient.h"
#include "lan/RoomPacket.h"
#include "platform/CustomListener.h"
#include "platform/RefPtr.h"

// The opponent on the other device of a LAN game. When the table starts it
// (the opponent is to move) it sends the position, whose last move is the
// local player's, as "action" packets: at once and then every second, five
// sends at most, until the other device answers "ok" or the player is
// stopped. A position received while it is active is answered "ok" and its
// last move goes to the table as this player's move, unless the position is
// the one this player sends or one before it: that is no reply but the
// other device still resending what it sent before this device's move (a
// refused take-back starts its sending again), and its last move is not
// this player's to make. A position that cannot
// be sent ends the connection (RoomClient::dropConnection), so the scenes'
// "opponent left" path runs instead of a game that waits for ever. Draw, take-back and
// resignation requests and the replies to them travel as "control" packets;
// a reply reaches the waiting answer through "EV_REQUEST_REPLY"
// ("REPLY:DRAW:ACCEPT", "REPLY:REGRET:DENY", ...).
//
// Packets arrive on the client's receive thread, where a packet is taken
// only from the peer: never from this device's own name or the server, and
// once the peer is known (setPeerName, or the first member heard from) only
// from it. The handlers check the sender there, before anything else, so a
// third member however busy never takes the peer's place in the queue; they
// copy the peer's packets and post them to the main thread, at most
// MAX_PENDING at a time (a flood beyond that is dropped). Drops are logged
// through a limiter, a few lines a second. A move must be a move text
// ("h2e2") or it is refused.
//
// A reply answers only a request of this player: in a process with two
// tables (tests keep both devices in one) neither hears the other's.
//
// The client is not owned and may be gone before this player: the
// destructor only sets the destroyed flag, which every posted function
// tests before it touches the player.
class NetPlayer : public Player {
 public:
  static constexpr int SEND_ACTION_TAG = 1000;
  static constexpr unsigned int MAX_SENDS = 5;
  static constexpr float SEND_INTERVAL = 1.0f;
  static constexpr size_t MAX_PENDING = 32;

  static NetPlayer* create(RoomClient* client) { return platform::createAndInit<NetPlayer>(client); }
  using Player::init;
  bool init(RoomClient* client);
  ~NetPlayer() override;

  void start(const std::string& fenWithMoves) override;
  void stop() override;
  void onRequest(const std::string& type, const std::string& payload, Answer answer) override;
  void onReply(const std::string& type, const std::string& payload) override;

  // Only packets from this member are taken.
  void setPeerName(const std::string& peer) { _shared->peer.set(peer); }
  std::string getPeerName() const { return _shared->peer.get(); }
  bool isActive() const { return _active; }
  int getSendCount() const { return _sendCount; }

  static bool isMoveText(const std::string& move);

 private:
  // What the handlers on the receive thread share with the player.
  struct Shared {
    std::atomic<bool> destroyed{false};
    std::atomic<size_t> pending{0};
    std::string ownName;
    PeerLock peer;
    LogLimiter log;
    // Any thread: true when the packet comes from the peer.
    bool acceptFrom(const RoomPacket& packet, const char* where);
  };

  void registerHandler(const std::string& type, void (NetPlayer::*handle)(const RoomPacket&));
  void sendPosition(const std::string& fenWithMoves);
  bool isSentOrEarlier(const std::string& content) const;
  void onAction(const RoomPacket& packet);
  void onControl(const RoomPacket& packet);
  void dispatchReply(const std::string& reply);

  RoomClient* _client = nullptr;  // not owned
  bool _active = false;
  std::string _sent;  // the position of the latest start
  int _sendCount = 0;
  std::shared_ptr<Shared> _shared;
  std::vector<platform::RefPtr<platform::CustomListener>> _replyListeners;
};
