#pragma once

#include <mutex>
#include <string>

// The one member of the room that a LAN scene plays with. A room may hold
// more devices than the two players; whatever the others send, and their
// leaving, must not reach the game. The lobby knows the peer's name (the
// member its "connect" named, or the room's own name for a joiner) and
// hands it on; a scene that was not told takes the first member it hears
// from. Read on receive threads, set on the main thread.
class PeerLock {
 public:
  void set(const std::string& name);
  std::string get() const;
  // True when `from` is the peer, adopting it when none is known yet.
  // Nobody's name, the server's and the protocol's own words never are.
  bool accept(const std::string& from);
  // For a "disconnect" naming who left: true when that is the peer, when the
  // peer is not known yet, or when the room named nobody.
  bool isPeerLeaving(const std::string& who) const;

 private:
  mutable std::mutex _mutex;
  std::string _name;
};
