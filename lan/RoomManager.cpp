/*
 * Owns the set of open rooms and running scans and wires each to the network settings. A room is a
 * started RoomServer paired with a Broadcast responder that holds a raw pointer to it, so the
 * responder comes up after the server and goes down before it. Rooms, scans and settings share one
 * mutex, which is held for table access and not across blocking work. The async forms run the
 * blocking calls on the network queue and pass the result on through a shared holder.
 */
#include "lan/RoomManager.h"

#include <new>

#include "platform/Log.h"
#include "platform/TaskPool.h"

using platform::Log;

RoomManager* RoomManager::_manager = nullptr;

namespace {
std::mutex& creationMutex() {
  // Allocated once and never deleted, so getInstance can still lock it while other statics are
  // being destroyed at exit.
  static std::mutex* m = new std::mutex();
  return *m;
}
}  // namespace

RoomManager* RoomManager::getInstance() {
  std::lock_guard<std::mutex> lock(creationMutex());
  // A failed allocation leaves the pointer null, so the caller gets null and the next call tries
  // again.
  if (!_manager) _manager = new (std::nothrow) RoomManager();
  return _manager;
}

void RoomManager::setNetwork(const Network& network) {
  // Rooms and scans copy the settings when they start, so a change here affects later ones and
  // leaves those already running as they are.
  std::lock_guard<std::mutex> lock(_mutex);
  _network = network;
}

RoomManager::Network RoomManager::getNetwork() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _network;
}

size_t RoomManager::roomCount() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _rooms.size();
}

void RoomManager::roomResponder(Broadcast& endpoint, const RoomPacket& packet, RoomServer* server,
                                std::chrono::steady_clock::time_point& lastAnswer) {
  if (packet["FROM"] != "scanner") return;
  const auto now = std::chrono::steady_clock::now();
  // The interval is shared by everyone who queries this room. With queries at 0, 60 and 120 ms,
  // the first is answered, the second is dropped without moving lastAnswer, and the third is
  // answered.
  if (now - lastAnswer < std::chrono::milliseconds(ANSWER_INTERVAL_MS)) return;
  lastAnswer = now;
  RoomPacket answer;
  answer["TYPE"] = "scan";
  answer["FROM"] = "manager";
  answer["CONTENT"] = "I am here.";
  answer["NAME"] = server->getName();
  answer["DESC"] = server->getDescription();
  if (!answer.isWritable()) {
    Log::write("RoomManager: the room's name or description cannot be sent");
    return;
  }
  endpoint.send(answer);
}

RoomServer* RoomManager::createRoom(const std::string& name, const std::string& desc) {
  const Network network = getNetwork();
  auto* server = new (std::nothrow) RoomServer("", network.roomPort);
  if (!server) return nullptr;
  server->setName(name);
  server->setDescription(desc);
  server->setKeepAlive(network.keepAlive);
  server->setJoinTimeoutMs(network.joinTimeoutMs);
  server->setSendQueueLimit(network.sendQueueLimit);
  // The server must be listening before the responder exists, otherwise a scanner could be told of
  // a room it cannot join yet.
  if (server->start() != 0) {
    delete server;
    return nullptr;
  }
  Broadcast::Config config;
  config.port = network.responderPort;
  config.sendPort = network.scannerPort;
  config.destinations = network.destinations;
  // Held by shared_ptr because the handler is copied around as a std::function: every copy must
  // see the same last answer time, and a plain captured value would be const inside the lambda.
  auto lastAnswer = std::make_shared<std::chrono::steady_clock::time_point>();
  std::unique_ptr<Broadcast> responder(new (std::nothrow) Broadcast(
      [server, lastAnswer](Broadcast& endpoint, const RoomPacket& packet) {
        roomResponder(endpoint, packet, server, *lastAnswer);
      },
      config));
  if (!responder) {
    delete server;
    return nullptr;
  }
  responder->start();
  std::lock_guard<std::mutex> lock(_mutex);
  _rooms[server] = std::move(responder);
  return server;
}

void RoomManager::destroyRoom(RoomServer* server) {
  if (!server) return;
  std::unique_ptr<Broadcast> responder;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _rooms.find(server);
    if (found != _rooms.end()) {
      responder = std::move(found->second);
      _rooms.erase(found);
    }
  }
  // The responder's handler reads the server's name and description, so it is torn down before the
  // server is deleted. This happens outside the mutex, which was needed just to take the entry out
  // of the map. A server that is not in the map is still stopped and deleted.
  if (responder) responder->tearDown();
  responder.reset();
  Log::write("# Stopped...");
  server->stop();
  delete server;
}

std::vector<RoomScanner::RoomInfo> RoomManager::scanRoom(int count, int seconds, RoomScanner::Filter filter) {
  const Network network = getNetwork();
  Broadcast::Config config;
  // The ports mirror those in createRoom: a scan listens where rooms send and sends where rooms
  // listen.
  config.port = network.scannerPort;
  config.sendPort = network.responderPort;
  config.destinations = network.destinations;
  RoomScanner scanner(config);
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _scans.insert(&scanner);
  }
  std::vector<RoomScanner::RoomInfo> rooms =
      scanner.scan(count < 0 ? 0u : static_cast<unsigned int>(count), seconds, std::move(filter));
  std::lock_guard<std::mutex> lock(_mutex);
  // The scanner lives on this stack frame, so its pointer has to leave the set before the function
  // returns, or cancelScans would call into a dead object.
  _scans.erase(&scanner);
  return rooms;
}

bool RoomManager::findOwnRoom(const std::string& name, int seconds, RoomScanner::RoomInfo& found) {
  const std::vector<RoomScanner::RoomInfo> rooms = scanRoom(1, seconds, [name](const RoomScanner::RoomInfo& room) {
    return room.NAME == name && Broadcast::isLocalAddress(room.ADDR);
  });
  // The filter has already dropped every other answer, so one listed room is the match. `found` is
  // left untouched on failure.
  if (rooms.empty()) return false;
  found = rooms.front();
  return true;
}

void RoomManager::cancelScans() {
  std::lock_guard<std::mutex> lock(_mutex);
  for (RoomScanner* scanner : _scans) scanner->cancel();
}

RoomClient* RoomManager::joinRoom(const std::string& name, const RoomScanner::RoomInfo& room) {
  const Network network = getNetwork();
  // The address comes from the scan answer, but the port comes from our own settings.
  auto* client = new (std::nothrow) RoomClient(name, room.ADDR, network.roomPort);
  if (!client) return nullptr;
  client->setKeepAlive(network.keepAlive);
  if (client->connect() != 0) {
    delete client;
    return nullptr;
  }
  return client;
}

void RoomManager::leaveRoom(RoomClient* client) {
  if (!client) return;
  client->disconnect();
  delete client;
}

void RoomManager::createRoomAsync(const std::string& name, const std::string& desc,
                                  std::function<void(RoomServer*)> done) {
  // The worker fills this holder and the completion reads it; it stays null when createRoom fails,
  // so `done` must accept null.
  auto result = std::make_shared<RoomServer*>(nullptr);
  platform::TaskPool::getInstance().enqueue(
      platform::TaskPool::Queue::Network, [this, name, desc, result] { *result = createRoom(name, desc); },
      [result, done] {
        if (done) done(*result);
      });
}

void RoomManager::scanRoomAsync(int count, int seconds, std::function<void(std::vector<RoomScanner::RoomInfo>)> done) {
  auto result = std::make_shared<std::vector<RoomScanner::RoomInfo>>();
  platform::TaskPool::getInstance().enqueue(
      platform::TaskPool::Queue::Network, [this, count, seconds, result] { *result = scanRoom(count, seconds); },
      [result, done] {
        if (done) done(*result);
      });
}

void RoomManager::joinRoomAsync(const std::string& name, const RoomScanner::RoomInfo& room,
                                std::function<void(RoomClient*)> done) {
  auto result = std::make_shared<RoomClient*>(nullptr);
  platform::TaskPool::getInstance().enqueue(
      platform::TaskPool::Queue::Network, [this, name, room, result] { *result = joinRoom(name, room); },
      [result, done] {
        if (done) done(*result);
      });
}
