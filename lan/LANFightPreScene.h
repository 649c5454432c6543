#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/table/Piece.h"
#include "lan/LANScene.h"
#include "lan/PreGameRules.h"

class RoomClient;
class RoomServer;

// Before a fresh LAN game: greets the other device, measures the offset of
// the two clocks (host only), lets both players pick a colour (the earlier
// pick by the host's clock wins, ties to the host), lets each give up
// pieces and starts the game when both have started. An "init-10" from a
// host resuming a stored board turns it into the resuming scene.
class LANFightPreScene : public LANScene {
 public:
  static LANFightPreScene* create(RoomServer* server, RoomClient* client) {
    return platform::createAndInit<LANFightPreScene>(server, client);
  }
  using LANScene::init;
  bool init(RoomServer* server, RoomClient* client);
  ~LANFightPreScene() override;

  // A player's click on a colour button (0 red, 1 black).
  void pick(Piece::Side colour);
  // The colour dialog's answer: "Start" (true) or "handicap" (false).
  void onColourAnswer(bool start);
  // The handicap box's six flags.
  void onHandicap(const std::vector<bool>& marked);

  bool isHost() const { return _server != nullptr; }
  Piece::Side getOwnColour() const { return _ownColour; }
  const std::string& getOwnHandicap() const { return _ownHandicap; }
  int64_t getClockOffset() const { return _clockOffset; }
  int64_t getOwnPickTime() const { return _ownPickTime; }
  int64_t getPeerPickTime() const { return _peerPickTime; }
  platform::Button* getWaitingLabel() const { return _waitingLabel; }
  RoomClient* getClient() const { return _client; }
  RoomServer* getServer() const { return _server; }

  // The receive thread's state, shared with the handlers so that one still
  // running while the scene goes touches nothing freed.
  struct Wire {
    std::atomic<int64_t> probeTime{0};
  };

 private:
  void installHandlers();
  void onGreeted();
  void showColourButtons();
  void onPeerPick(int64_t time, bool black);
  void askDecision();
  void decide();
  void onDecision(bool black, bool won);
  void showColourDialog(bool keptOwnPick, Piece::Side grabbed);
  void removeColourButtons();
  void startPlayer();
  void startGame(const std::string& peerHandicap);
  void switchToResume();
  // The peer's handicap is not one its side can give: leave the room.
  void refuseHandicap();

  int64_t _ownPickTime = PreGameRules::NOT_PICKED;
  int64_t _peerPickTime = PreGameRules::NOT_PICKED;
  int64_t _clockOffset = 0;
  RoomClient* _client = nullptr;
  RoomServer* _server = nullptr;
  Piece::Side _ownColour = Piece::WHITE;
  bool _peerPick = false;
  std::string _ownHandicap;
  std::shared_ptr<Wire> _wire;
  bool _picked = false;
  bool _decisionAsked = false;
  bool _started = false;
  bool _handedOver = false;
};
