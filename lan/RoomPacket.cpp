/*
 * Reads and writes the framed text form of packets and decides what may be in one. parser and the
 * text constructor find the marks and leave the entries to parseFrame, which applies the same key
 * and value checks that isWritable applies before sending. toString itself checks nothing, so
 * senders are expected to ask isWritable first when the content is not fixed.
 */
#include "lan/RoomPacket.h"

#include <cstring>

#include "platform/Log.h"

namespace {

const char kStart[] = "^^";
const char kEnd[] = "$$";

// Decodes each character and refuses control characters, broken sequences, overlong forms,
// surrogates and anything above 0x10FFFF. Bytes C3 A9 give length 2 and code (3 << 6) | 0x29 =
// 0xE9, which passes. C0 AF decodes to 0x2F, below the two-byte minimum 0x80, and is refused.
// Empty text is valid.
bool isValidUtf8Text(const std::string& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  for (size_t i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7F) return false;
      ++i;
      continue;
    }
    size_t length = 0;
    unsigned int code = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > size) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (bytes[i + k] & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length; entries 0 and 1 are fillers.
    static const unsigned int kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

RoomPacket::RoomPacket(const std::string& text) {
  if (text.size() < 2) return;
  const size_t begin = text.find(kStart);
  if (begin == std::string::npos) return;
  const size_t end = text.find(kEnd, begin + 2);
  if (end == std::string::npos) return;
  const char* error = nullptr;
  if (!parseFrame(text, begin, end + 2, *this, &error)) {
    platform::Log::write("RoomPacket: frame refused: %s", error);
    // parseFrame may have stored entries before it met the bad one, so they are removed to keep a
    // refused packet empty.
    clear();
  }
}

bool RoomPacket::isValidKey(const std::string& key) {
  if (key.empty() || key.size() > MAX_KEY) return false;
  // Read as unsigned char so that bytes from 0x80 up compare above 0x7F and are refused instead of
  // turning negative.
  for (unsigned char c : key) {
    if (c <= 0x20 || c >= 0x7F || c == ':' || c == ';') return false;
  }
  return key.find(kStart) == std::string::npos && key.find(kEnd) == std::string::npos;
}

bool RoomPacket::isValidValue(const std::string& value) {
  if (value.size() > MAX_FRAME || value.find(';') != std::string::npos) return false;
  if (value.find(kStart) != std::string::npos || value.find(kEnd) != std::string::npos) return false;
  return isValidUtf8Text(value);
}

// `begin` is at the start mark and `end` just past the end mark, so the size limit counts both
// marks. In "^^A:1;B:x:y$$" the body is 2 to 11: the first pass stops at 5 and stores A = "1", the
// second finds no semicolon, stops at 11 and stores B = "x:y". A repeated key keeps its last
// value, yet each occurrence counts toward MAX_ENTRIES.
bool RoomPacket::parseFrame(const std::string& text, size_t begin, size_t end, RoomPacket& out, const char** error) {
  out.clear();
  if (end - begin > MAX_FRAME) {
    *error = "oversized frame";
    return false;
  }
  const size_t bodyBegin = begin + 2;
  const size_t bodyEnd = end - 2;
  size_t entries = 0;
  size_t pos = bodyBegin;
  // After a final semicolon pos equals bodyEnd; that last piece is empty, has no colon and is
  // skipped.
  while (pos <= bodyEnd) {
    const void* semicolon = std::memchr(text.data() + pos, ';', bodyEnd - pos);
    const size_t stop = semicolon ? static_cast<const char*>(semicolon) - text.data() : bodyEnd;
    const void* separator = std::memchr(text.data() + pos, ':', stop - pos);
    if (separator != nullptr) {
      const size_t colon = static_cast<const char*>(separator) - text.data();
      std::string key = text.substr(pos, colon - pos);
      std::string value = text.substr(colon + 1, stop - colon - 1);
      if (!isValidKey(key)) {
        *error = "bad key";
        return false;
      }
      if (!isValidValue(value)) {
        *error = "bad value";
        return false;
      }
      if (++entries > MAX_ENTRIES) {
        *error = "too many entries";
        return false;
      }
      out[std::move(key)] = std::move(value);
    }
    pos = stop + 1;
  }
  return true;
}

std::vector<RoomPacket> RoomPacket::parser(const std::string& block) {
  std::vector<RoomPacket> packets;
  size_t pos = 0;
  while (block.size() >= pos + 2) {
    const size_t begin = block.find(kStart, pos);
    if (begin == std::string::npos) break;
    const size_t end = block.find(kEnd, begin + 2);
    if (end == std::string::npos) {
      platform::Log::write("RoomPacket: unterminated frame dropped (%zu bytes)", block.size() - begin);
      break;
    }
    RoomPacket packet;
    const char* error = nullptr;
    if (parseFrame(block, begin, end + 2, packet, &error)) {
      packets.push_back(std::move(packet));
    } else {
      platform::Log::write("RoomPacket: frame refused: %s", error);
    }
    // Resumes after the end mark whether or not the frame was accepted, so one bad frame does not
    // cost the ones behind it.
    pos = end + 2;
  }
  return packets;
}

std::string RoomPacket::toString() const {
  std::string text = kStart;
  for (const auto& entry : *this) {
    text += entry.first;
    text += ':';
    text += entry.second;
    // Written after the last entry too: a value ending in "$" would otherwise run into the end
    // mark and the frame would be cut one byte early. Entry order is that of the hash map, so
    // readers must not rely on it.
    text += ';';
  }
  text += kEnd;
  return text;
}

bool RoomPacket::isWritable() const {
  if (size() > MAX_ENTRIES) return false;
  // 4 bytes for the two marks, then 2 per entry for ":" and ";". TYPE "ack" with TO "admin" gives
  // 4 + 9 + 9 = 22.
  size_t length = 4;
  for (const auto& entry : *this) {
    if (!isValidKey(entry.first) || !isValidValue(entry.second)) return false;
    length += entry.first.size() + entry.second.size() + 2;
  }
  return length <= MAX_FRAME;
}

std::string RoomPacket::get(const std::string& key) const {
  const auto found = find(key);
  return found == end() ? std::string() : found->second;
}

// Each delimiter character cuts by itself: "a,:b" with ",:" gives "a", "" and "b". Empty text
// gives one empty piece.
void RoomPacket::split(const std::string& text, std::vector<std::string>& pieces, const std::string& delimiters) {
  if (delimiters.empty()) {
    pieces.push_back(text);
    return;
  }
  size_t start = 0;
  while (true) {
    const size_t cut = text.find_first_of(delimiters, start);
    if (cut == std::string::npos) {
      pieces.push_back(text.substr(start));
      return;
    }
    pieces.push_back(text.substr(start, cut - start));
    start = cut + 1;
  }
}
