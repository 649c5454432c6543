/*
 * Runs one discovery round: scan starts a Broadcast endpoint that sends the query, then sleeps on
 * a condition while onDatagram collects answers under the same mutex. The wait ends on enough
 * rooms, on the deadline or on cancel, and the endpoint is torn down before the list is returned.
 */
#include "lan/RoomScanner.h"

#include <algorithm>
#include <chrono>

#include "platform/Log.h"

RoomPacket RoomScanner::queryPacket() {
  RoomPacket query;
  query["TYPE"] = "scan";
  query["FROM"] = "scanner";
  query["CONTENT"] = "Where are you ?";
  return query;
}

std::vector<RoomScanner::RoomInfo> RoomScanner::scan(unsigned int count, int seconds, Filter filter) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _rooms.clear();
    _wanted = count;
    _filter = std::move(filter);
  }
  Broadcast endpoint([this](Broadcast&, const RoomPacket& packet) { onDatagram(packet); }, queryPacket(), _config);
  endpoint.start();
  {
    std::unique_lock<std::mutex> lock(_mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(seconds, 0));
    // The condition is tested before sleeping, so a cancel that came before this point still ends
    // the scan at once.
    _condition.wait_until(lock, deadline, [this] { return _cancelled || _rooms.size() >= _wanted; });
  }
  // The mutex is free here because an answer still being handled needs it to finish.
  endpoint.tearDown();
  platform::Log::write("# Stopped...");
  std::lock_guard<std::mutex> lock(_mutex);
  return _rooms;
}

void RoomScanner::cancel() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _cancelled = true;
  }
  _condition.notify_all();
}

void RoomScanner::onDatagram(const RoomPacket& packet) {
  const std::string from = packet["FROM"];
  // A broadcast query can come back to its sender, so queries are skipped without a log line.
  if (from == "scanner") return;
  if (from != "manager") {
    _log.write("RoomScanner: datagram from %s that is no room's answer ignored", packet.get("ADDR").c_str());
    return;
  }
  const std::string address = packet["ADDR"];
  const RoomInfo room{packet["NAME"], packet["DESC"], address};
  std::lock_guard<std::mutex> lock(_mutex);
  if (_filter && !_filter(room)) {
    _log.write("RoomScanner: answer \"%s\" from %s is not the room looked for", room.NAME.c_str(), address.c_str());
    return;
  }
  // Removing the old entry before the limit check lets a known room refresh itself in a full list:
  // 64 drops to 63 and returns to 64, while a new address is ignored.
  _rooms.erase(std::remove_if(_rooms.begin(), _rooms.end(), [&](const RoomInfo& r) { return r.ADDR == address; }),
               _rooms.end());
  if (_rooms.size() >= MAX_ROOMS) {
    _log.write("RoomScanner: more than %zu rooms, %s ignored", MAX_ROOMS, address.c_str());
    return;
  }
  _rooms.push_back(room);
  if (_rooms.size() >= _wanted) _condition.notify_all();
}
