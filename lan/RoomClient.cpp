/*
 * Keeps a member's side of a room between the socket and the handler table. Incoming bytes go
 * through the packet reader to fireEvent, which picks the handler by TYPE. Outgoing packets end in
 * emitPacket, which stamps the sender and checks the framing before the text is sent.
 */
#include "lan/RoomClient.h"

#include <vector>

#include "platform/Log.h"

RoomClient::RoomClient(std::string name, std::string host, int port)
    : SocketClient(std::move(host), port), _name(std::move(name)) {}

// Disconnects here because the receive path uses the reader and the handler table, which are
// destroyed right after this body.
RoomClient::~RoomClient() { disconnect(); }

int RoomClient::emit(const std::string& type, const std::string& content) {
  RoomPacket packet;
  packet["TYPE"] = type;
  packet["TO"] = "all";
  packet["CONTENT"] = content;
  return emitPacket(std::move(packet));
}

int RoomClient::emitPacket(RoomPacket packet) {
  packet["FROM"] = _name;
  // Checked after FROM is set, so a client name that cannot be framed is caught too.
  if (!packet.isWritable()) {
    platform::Log::write("RoomClient: packet of TYPE \"%s\" cannot be framed, not sent", packet.get("TYPE").c_str());
    return -1;
  }
  return sendText(packet.toString());
}

void RoomClient::setHandler(const std::string& type, Handler handler) {
  std::lock_guard<std::mutex> lock(_handlersMutex);
  _handlers[type] = std::move(handler);
}

void RoomClient::clearHandlers() {
  std::lock_guard<std::mutex> lock(_handlersMutex);
  _handlers.clear();
}

bool RoomClient::hasHandler(const std::string& type) const {
  std::lock_guard<std::mutex> lock(_handlersMutex);
  const auto found = _handlers.find(type);
  // removeHandler stores an empty function instead of erasing the entry, so finding the key is not
  // enough.
  return found != _handlers.end() && found->second;
}

void RoomClient::fireEvent(const RoomPacket& packet) {
  Handler handler;
  {
    std::lock_guard<std::mutex> lock(_handlersMutex);
    const auto found = _handlers.find(packet["TYPE"]);
    if (found != _handlers.end()) handler = found->second;
  }
  if (handler) handler(*this, packet);
}

void RoomClient::onError(const std::string& text) {
  RoomPacket error;
  error["TYPE"] = "error";
  error["CONTENT"] = text;
  error["FROM"] = _name;
  error["TO"] = _name;
  fireEvent(error);
}

void RoomClient::onMessage(const std::string& data) {
  for (const RoomPacket& packet : _reader.feed(data)) {
    // The ack's FROM, filled in by emitPacket, is the name the server registers.
    if (packet["FROM"] == "admin" && packet["TYPE"] == "ask") {
      RoomPacket ack;
      ack["TYPE"] = "ack";
      ack["TO"] = "admin";
      emitPacket(std::move(ack));
    }
    fireEvent(packet);
  }
}
