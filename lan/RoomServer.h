#pragma once

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "lan/RoomPacket.h"
#include "lan/RoomPacketReader.h"
#include "lan/SocketServer.h"

// The room: greets each new connection with "ask", makes it a member under
// the name of its "ack", tells the members who joins and who leaves, and
// relays game packets between members by their TO ("all" is everyone but
// the sender). The "disconnect" of a member who left names it in CONTENT. A member's packet must carry its own name as
// FROM: one that does not is dropped with the rest of what arrived with it. Member names are unique and none of the
// protocol's own words ("admin", "all", "unknown", "scanner", "manager"), so no member can speak for the server or
// another member.
//
// Handlers run on the message thread. The name and description are read by
// the room's discovery responder and may be changed by a scene, both under
// the room's mutex (setDescription, getName, getDescription).
class RoomServer : public SocketServer {
 public:
  RoomServer(std::string host, int port);
  ~RoomServer() override;

  // Sends the packet to every member, TO set to each one's name.
  void emitPacket(RoomPacket packet);
  // Sends the packet to one connection, TO unchanged.
  void emitPacketTo(int socket, const RoomPacket& packet);

  void setName(const std::string& name);
  void setDescription(const std::string& desc);
  std::string getName() const;
  std::string getDescription() const;
  // The member names by connection.
  std::map<int, std::string> getMembers() const;

  static bool isReservedName(const std::string& name);

  void onConnect(int socket) override;
  void onDisconnect(int socket) override;
  void onMessage(int socket, const std::string& data) override;

 private:
  void addMember(int socket, const std::string& name);
  bool memberName(int socket, std::string& name) const;

  std::map<int, std::string> _members;
  std::string _name;
  std::string _desc;
  mutable std::mutex _mutex;                           // name and desc
  mutable std::mutex _membersMutex;                    // members, also read from other threads
  std::unordered_map<int, RoomPacketReader> _readers;  // message thread only
};
