#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "lan/Broadcast.h"
#include "lan/RoomClient.h"
#include "lan/RoomScanner.h"
#include "lan/RoomServer.h"

// The one entry point of LAN play: opens rooms (a RoomServer on the room
// port and a discovery responder for it), scans for rooms, joins and leaves
// them. createRoom, scanRoom and joinRoom block (the lobbies run them on
// the task pool's network worker, or through the *Async forms);
// destroyRoom and leaveRoom join threads and run on the main thread.
//
// The product uses TCP 6000 for rooms and UDP 6001 for discovery, sent to
// the broadcast addresses (IPv4) or the group ff12::99 (IPv6 only). Tests
// give other ports and unicast destinations through setNetwork.
class RoomManager {
 public:
  struct Network {
    int roomPort = 6000;
    int responderPort = Broadcast::PORT;    // where rooms listen for queries
    int scannerPort = Broadcast::PORT;      // where scans listen for answers
    std::vector<std::string> destinations;  // empty: broadcast / multicast
    // How rooms and members notice a silent peer, and the room's limits
    // (tests shorten them).
    KeepAlive keepAlive;
    int joinTimeoutMs = SocketServer::JOIN_TIMEOUT_MS;
    size_t sendQueueLimit = SocketServer::SEND_QUEUE_LIMIT;
  };

  static RoomManager* getInstance();

  RoomServer* createRoom(const std::string& name, const std::string& desc);
  void destroyRoom(RoomServer* server);
  std::vector<RoomScanner::RoomInfo> scanRoom(int count, int seconds,
                                              RoomScanner::Filter filter = RoomScanner::Filter());
  // The room of this device named `name`, found by scanning for up to
  // `seconds`: only an answer from one of the device's own addresses
  // counts, so a forged answer carrying the name never stands in for it.
  bool findOwnRoom(const std::string& name, int seconds, RoomScanner::RoomInfo& found);
  RoomClient* joinRoom(const std::string& name, const RoomScanner::RoomInfo& room);
  void leaveRoom(RoomClient* client);
  // Wakes every scan under way; each returns the rooms found so far.
  void cancelScans();

  // The same on the network worker; `done` runs on the main thread and
  // owns what it is given.
  void createRoomAsync(const std::string& name, const std::string& desc, std::function<void(RoomServer*)> done);
  void scanRoomAsync(int count, int seconds, std::function<void(std::vector<RoomScanner::RoomInfo>)> done);
  void joinRoomAsync(const std::string& name, const RoomScanner::RoomInfo& room, std::function<void(RoomClient*)> done);

  void setNetwork(const Network& network);
  Network getNetwork() const;
  size_t roomCount() const;

  static RoomManager* _manager;

 private:
  RoomManager() = default;
  // Answers a scanner's query with the room's current name and description,
  // at most once per ANSWER_INTERVAL, so a flood of queries cannot make the
  // room flood the network.
  static void roomResponder(Broadcast& endpoint, const RoomPacket& packet, RoomServer* server,
                            std::chrono::steady_clock::time_point& lastAnswer);

  static constexpr int ANSWER_INTERVAL_MS = 100;

  mutable std::mutex _mutex;
  std::unordered_map<RoomServer*, std::unique_ptr<Broadcast>> _rooms;
  std::set<RoomScanner*> _scans;
  Network _network;
};
