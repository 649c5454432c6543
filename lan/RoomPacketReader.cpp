/*
 * Turns successive reads into whole packets. After "^^A:1" nothing is returned and 5 bytes stay;
 * adding ";$$^^B" completes the first frame at 8 and leaves "^^B" pending.
 */
#include "lan/RoomPacketReader.h"

#include "platform/Log.h"

std::vector<RoomPacket> RoomPacketReader::feed(const std::string& bytes) {
  std::vector<RoomPacket> packets;
  _pending += bytes;
  size_t pos = 0;
  while (true) {
    const size_t begin = _pending.find("^^", pos);
    if (begin == std::string::npos) {
      // Keep a last "^" that may be the first half of a start mark.
      pos = (!_pending.empty() && _pending.back() == '^') ? _pending.size() - 1 : _pending.size();
      break;
    }
    const size_t end = _pending.find("$$", begin + 2);
    if (end == std::string::npos) {
      pos = begin;
      if (_pending.size() - begin > RoomPacket::MAX_FRAME) {
        platform::Log::write("RoomPacket: oversized frame dropped (%zu bytes without an end mark)",
                             _pending.size() - begin);
        // Drops the oversized tail but keeps a final "^", which could begin the next start mark.
        pos = _pending.back() == '^' ? _pending.size() - 1 : _pending.size();
      }
      break;
    }
    RoomPacket packet;
    const char* error = nullptr;
    if (RoomPacket::parseFrame(_pending, begin, end + 2, packet, &error)) {
      packets.push_back(std::move(packet));
    } else {
      platform::Log::write("RoomPacket: frame refused: %s", error);
    }
    pos = end + 2;
  }
  // Erased once after the loop, so the offsets used inside it stay valid.
  _pending.erase(0, pos);
  return packets;
}
