#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lan/RoomPacket.h"
#include "lan/RoomPacketReader.h"
#include "platform/Log.h"

// The packet text is everything a LAN peer controls: frames, blocks and
// streams cut anywhere. Whatever is read must be a packet that writes back
// to text reading as the same packet.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    platform::Log::setSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);

  const RoomPacket one(text);
  if (!one.empty() && RoomPacket(one.toString()) != one) std::abort();

  for (const RoomPacket& packet : RoomPacket::parser(text)) {
    if (!packet.isWritable() || RoomPacket(packet.toString()) != packet) std::abort();
  }

  // The same bytes as a stream, cut at the first byte's value.
  RoomPacketReader reader;
  const size_t cut = size ? 1 + data[0] % 64 : 1;
  for (size_t at = 0; at < size; at += cut) {
    for (const RoomPacket& packet : reader.feed(text.substr(at, cut))) {
      if (RoomPacket(packet.toString()) != packet) std::abort();
    }
    if (reader.pendingSize() > RoomPacket::MAX_FRAME + cut) std::abort();
  }
  return 0;
}
