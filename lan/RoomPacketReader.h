#pragma once

#include <string>
#include <vector>

#include "lan/RoomPacket.h"

// Cuts a TCP byte stream into packets. A receive returns whatever the
// stream holds at that moment, so a frame may arrive in pieces: the reader
// keeps the unterminated tail of one block and completes it with the next.
// Bytes before a start mark are skipped, and a tail that grows past
// RoomPacket::MAX_FRAME without its end mark is logged and dropped, so a
// peer can never make it hold more than one frame and one block.
class RoomPacketReader {
 public:
  // Appends `bytes` and returns the frames completed by them, in order.
  std::vector<RoomPacket> feed(const std::string& bytes);
  size_t pendingSize() const { return _pending.size(); }
  void clear() { _pending.clear(); }

 private:
  std::string _pending;
};
