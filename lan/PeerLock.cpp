/*
 * Keeps one name behind a mutex, which threads may set, adopt or compare.
 */
#include "lan/PeerLock.h"

#include "lan/RoomServer.h"

void PeerLock::set(const std::string& name) {
  std::lock_guard<std::mutex> lock(_mutex);
  _name = name;
}

std::string PeerLock::get() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _name;
}

bool PeerLock::accept(const std::string& from) {
  if (from.empty() || RoomServer::isReservedName(from)) return false;
  std::lock_guard<std::mutex> lock(_mutex);
  // Adopting and comparing share one lock, so two members heard at once cannot both be accepted.
  if (_name.empty()) _name = from;
  return from == _name;
}

bool PeerLock::isPeerLeaving(const std::string& who) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return who.empty() || _name.empty() || who == _name;
}
