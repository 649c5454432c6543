#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "lan/RoomPacket.h"
#include "lan/RoomPacketReader.h"
#include "lan/SocketClient.h"

// A member's end of a room. It answers the server's "ask" with "ack" under
// its name and hands every packet it receives to the handler registered for
// the packet's TYPE, on the receive thread. When the connection ends the
// handlers get the local packet {TYPE "error", CONTENT "select"}.
//
// Handlers must not touch nodes: they post to the main thread. The table is
// changed from the main thread and from handlers (a handler may remove
// itself while it runs); each access takes the table's mutex, and a handler
// is called on a copy after the mutex is released.
class RoomClient : public SocketClient {
 public:
  using Handler = std::function<void(RoomClient&, const RoomPacket&)>;

  RoomClient(std::string name, std::string host, int port);
  ~RoomClient() override;

  // Sends {TYPE type, TO "all", CONTENT content}.
  int emit(const std::string& type, const std::string& content);
  // Sets FROM to the client's name and sends the packet in one call; the
  // send's result, -1 for a packet that cannot be framed (logged).
  int emitPacket(RoomPacket packet);

  void setHandler(const std::string& type, Handler handler);
  void removeHandler(const std::string& type) { setHandler(type, Handler()); }
  void clearHandlers();
  bool hasHandler(const std::string& type) const;

  // Calls the handler of the packet's TYPE; a TYPE without one is dropped.
  void fireEvent(const RoomPacket& packet);

  const std::string& getName() const { return _name; }

  void onError(const std::string& text) override;
  void onMessage(const std::string& data) override;

 private:
  std::string _name;
  std::unordered_map<std::string, Handler> _handlers;
  mutable std::mutex _handlersMutex;
  RoomPacketReader _reader;  // receive thread only
};
