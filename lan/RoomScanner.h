#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "lan/Broadcast.h"
#include "lan/LogLimiter.h"
#include "lan/RoomPacket.h"

// One scan for rooms: queries go out at once and every half second while
// the scan lasts, and every room that answers is listed once (by address,
// the latest answer at the end). `scan` blocks its caller until the wanted
// number of rooms answered, the seconds passed, or `cancel` was called
// (from another thread; a cancelled scanner stays cancelled). A filter
// keeps answers it refuses out of the list altogether, so a flood of other
// answers can neither fill the list nor end the scan early.
class RoomScanner {
 public:
  struct RoomInfo {
    std::string NAME;
    std::string DESC;
    std::string ADDR;
  };
  // A hostile network cannot make a scan's list grow past this.
  static constexpr size_t MAX_ROOMS = 64;

  RoomScanner() = default;
  explicit RoomScanner(Broadcast::Config config) : _config(std::move(config)) {}

  using Filter = std::function<bool(const RoomInfo&)>;

  std::vector<RoomInfo> scan(unsigned int count, int seconds, Filter filter = Filter());
  void cancel();

  static RoomPacket queryPacket();

 private:
  void onDatagram(const RoomPacket& packet);

  Broadcast::Config _config;
  std::mutex _mutex;
  std::condition_variable _condition;
  std::vector<RoomInfo> _rooms;
  unsigned int _wanted = 0;
  Filter _filter;
  LogLimiter _log;
  bool _cancelled = false;
};
