#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "lan/PeerLock.h"
#include "services/UserData.h"
#include "ui/UIScene.h"

namespace platform {
class Button;
}
class RoomClient;
class RoomServer;

// The base of the two lobbies and the two pre-game scenes. Their packet
// handlers run on a client's receive thread and reach the scene only
// through post(), which tests the destroyed flag before posting and again
// on the main thread; the flag is set when the scene goes, on the main
// thread, so a posted function never reaches a destroyed scene.
class LANScene : public UIScene {
 public:
  using Flag = std::shared_ptr<std::atomic<bool>>;

  bool init() override;
  ~LANScene() override;

  const Flag& getDestroyedFlag() const { return _destroyed; }
  bool isDestroyed() const { return _destroyed && _destroyed->load(); }
  platform::Button* getRoomButton() const { return _roomButton; }
  // Where the next scene goes; the director's replaceScene unless a test
  // keeps both devices' scenes in one process.
  void setHandOver(std::function<void(platform::Scene*)> handOver) { _handOverHook = std::move(handOver); }

  // The member this scene plays with; packets of anyone else are ignored.
  void setPeerName(const std::string& name) { _peer->set(name); }
  std::string getPeerName() const { return _peer->get(); }
  const UserData::SaveElement& getLoadedBoard() const { return _loadedBoard; }

 protected:
  // Any thread: runs `fn` on the main thread unless the scene is gone by then.
  void post(std::function<void()> fn) { postWith(_destroyed, std::move(fn)); }
  // The same for handlers, which hold a share of the flag and not the
  // scene: a handler may still run while its scene goes.
  static void postWith(const Flag& flag, std::function<void()> fn);

  // What both pre-game scenes show: the background, the board picture, the
  // player's header, the "Menu" button (a menu whose items are all off) and
  // the waiting label; "EV_HOMEPAGE" pops to the root while entered.
  bool buildPreGame();
  // The other member left: a message whose "OK" pops to the root (once).
  void showPeerLeft();
  // Runs `lost` on the main thread when the peer's "disconnect" arrives
  // (another member's is ignored) or this device's connection ends
  // ("error": the room went away, or the link went silent).
  void watchPeer(RoomClient* client, std::function<void()> lost);

  // The director's replaceScene, or `hook` when set.
  static void handOver(const std::function<void(platform::Scene*)>& hook, platform::Scene* next);
  void handOver(platform::Scene* next) { handOver(_handOverHook, next); }

  platform::Button* _waitingLabel = nullptr;
  // Called first by the derived destructors, so that nothing posted while
  // they give the room back can reach them.
  void markDestroyed();
  // Leaves the room with the client and destroys the server, when held;
  // both are null afterwards.
  static void giveBack(RoomServer*& server, RoomClient*& client);

  Flag _destroyed;
  std::shared_ptr<PeerLock> _peer;
  bool _peerLost = false;
  std::function<void(platform::Scene*)> _handOverHook;
  platform::Button* _roomButton = nullptr;
  UserData::SaveElement _loadedBoard;
};
