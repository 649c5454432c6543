/*
 * Runs the member table of a room and relays packets between members. A new socket is asked for
 * its name, its "ack" leads to addMember, and from then on its packets are passed on by the name
 * in TO. Joins and departures are announced to the others as packets from "admin". The table has
 * its own mutex, separate from the one for the room's name and description, and sending works on a
 * copy of it.
 */
#include "lan/RoomServer.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/Log.h"

using platform::Log;

RoomServer::RoomServer(std::string host, int port) : SocketServer(std::move(host), port) {}

RoomServer::~RoomServer() { stop(); }

// These names appear as sender or address in control packets, so a member using one could be
// mistaken for the room itself or for everyone.
bool RoomServer::isReservedName(const std::string& name) {
  return name == "admin" || name == "all" || name == "unknown" || name == "scanner" || name == "manager";
}

void RoomServer::setName(const std::string& name) {
  std::lock_guard<std::mutex> lock(_mutex);
  _name = name;
}

void RoomServer::setDescription(const std::string& desc) {
  std::lock_guard<std::mutex> lock(_mutex);
  _desc = desc;
}

std::string RoomServer::getName() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _name;
}

std::string RoomServer::getDescription() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _desc;
}

std::map<int, std::string> RoomServer::getMembers() const {
  std::lock_guard<std::mutex> lock(_membersMutex);
  return _members;
}

bool RoomServer::memberName(int socket, std::string& name) const {
  std::lock_guard<std::mutex> lock(_membersMutex);
  const auto found = _members.find(socket);
  if (found == _members.end()) return false;
  name = found->second;
  return true;
}

void RoomServer::emitPacket(RoomPacket packet) {
  // Loops over a copy so that no send runs with the members mutex held.
  for (const auto& member : getMembers()) {
    packet["TO"] = member.second;
    if (sendTo(member.first, packet.toString()) < 0) Log::write("send: %s", std::strerror(errno));
  }
}

void RoomServer::emitPacketTo(int socket, const RoomPacket& packet) { sendTo(socket, packet.toString()); }

void RoomServer::onConnect(int socket) {
  RoomPacket ask;
  ask["TYPE"] = "ask";
  ask["FROM"] = "admin";
  ask["TO"] = "unknown";
  emitPacketTo(socket, ask);
}

void RoomServer::onDisconnect(int socket) {
  _readers.erase(socket);
  std::string name;
  // A socket that never got a name was never announced, so it leaves without a message.
  if (!memberName(socket, name)) return;
  Log::write("Del member: %s", name.c_str());
  {
    std::lock_guard<std::mutex> lock(_membersMutex);
    // Removed before the announcement, so nothing is sent to the socket that just left.
    _members.erase(socket);
  }
  // Named, so that a third device leaving is not taken for the opponent.
  RoomPacket left;
  left["TYPE"] = "disconnect";
  left["FROM"] = "admin";
  left["CONTENT"] = name;
  emitPacket(left);
}

void RoomServer::addMember(int socket, const std::string& name) {
  if (name.empty() || isReservedName(name)) {
    Log::write("RoomServer: member name \"%s\" refused", name.c_str());
    return;
  }
  const std::map<int, std::string> members = getMembers();
  for (const auto& member : members) {
    // Names must be unique because packets are routed by name. The same socket may repeat its ack.
    if (member.second == name && member.first != socket) {
      Log::write("RoomServer: member name \"%s\" is taken", name.c_str());
      return;
    }
  }
  RoomPacket joined;
  joined["TYPE"] = "connect";
  joined["FROM"] = "admin";
  joined["CONTENT"] = name;
  // Sent before the newcomer enters the table, so a first-time joiner does not hear of itself.
  // With A in the room and B joining, A gets "connect" for B, then the loop below sends B a
  // "connect" for A.
  emitPacket(joined);
  for (const auto& member : members) {
    if (member.first == socket) continue;
    RoomPacket present;
    present["TYPE"] = "connect";
    present["FROM"] = "admin";
    present["CONTENT"] = member.second;
    emitPacketTo(socket, present);
  }
  {
    std::lock_guard<std::mutex> lock(_membersMutex);
    _members[socket] = name;
  }
  // Reached just for accepted names; a refused socket stays unjoined and can send another ack.
  markJoined(socket);
  Log::write("Add member: %s", name.c_str());
}

void RoomServer::onMessage(int socket, const std::string& data) {
  // Each socket has its own reader, since half a frame from one peer must not be completed by
  // bytes from another.
  const std::vector<RoomPacket> packets = _readers[socket].feed(data);
  for (const RoomPacket& packet : packets) {
    const std::string to = packet["TO"];
    if (to == "admin") {
      if (packet["TYPE"] == "ack") addMember(socket, packet["FROM"]);
      // Packets to "admin" end here and are not relayed; an ack is handled before the sender check
      // because its socket has no name yet.
      continue;
    }
    std::string sender;
    // FROM must match the name registered for this socket, so members cannot speak for each other
    // and an unnamed socket cannot relay. A mismatch also ends the handling of the remaining
    // packets of this read.
    if (!memberName(socket, sender) || packet["FROM"] != sender) {
      Log::write("RoomServer: packet from %d with a forged FROM dropped", socket);
      return;
    }
    for (const auto& member : getMembers()) {
      // "all" skips the sender, while a name reaches the member holding it. A name nobody holds
      // reaches no one.
      const bool addressed = to == "all" ? member.first != socket : member.second == to;
      if (addressed) emitPacketTo(member.first, packet);
    }
  }
}
