#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// One LAN packet: a flat map of text keys to text values. On the wire (TCP
// rooms and UDP discovery alike) it travels as one frame:
//
//   "^^" then key ":" value ";" for each entry, then "$$"
//
// There is no escaping and no length field: a key holds neither ":" nor ";",
// a value holds no ";", and neither holds "^^" or "$$". Only the first ":"
// of an entry separates key from value, so values may hold ":".
//
// Everything read here comes from the network, so reading is strict: a
// frame longer than MAX_FRAME bytes, with more than MAX_ENTRIES entries, a
// key that is empty, longer than MAX_KEY or not printable ASCII, or a value
// that is not UTF-8 text without control characters is refused as a whole
// (and logged by the callers that read blocks). Pieces without ":" are
// skipped, as the format has always done.
class RoomPacket : public std::unordered_map<std::string, std::string> {
 public:
  // About 13,000 plies of a position with moves fit in one frame.
  static constexpr size_t MAX_FRAME = 64 * 1024;
  static constexpr size_t MAX_ENTRIES = 32;
  static constexpr size_t MAX_KEY = 32;

  RoomPacket() = default;
  // Reads the first frame of `text` (from its first "^^" to the first "$$"
  // after it); empty when there is none or it is refused.
  explicit RoomPacket(const std::string& text);

  // Every frame of one block, in order. A refused frame is logged and
  // skipped; an unterminated one at the end is logged and dropped.
  static std::vector<RoomPacket> parser(const std::string& block);

  // Reads the frame text[begin, end) (start mark through end mark) into
  // `out`; false with a reason when it is refused.
  static bool parseFrame(const std::string& text, size_t begin, size_t end, RoomPacket& out, const char** error);

  // The frame text.
  std::string toString() const;
  // Whether every entry can be framed so that it reads back unchanged.
  bool isWritable() const;

  // Senders set entries through the map's own subscript; reading a const
  // packet gives a copy, "" for an absent key, and never adds the key.
  using unordered_map::operator[];
  std::string operator[](const std::string& key) const { return get(key); }
  std::string get(const std::string& key) const;

  // Appends the pieces of `text` cut at every character of `delimiters`;
  // empty pieces stay, a trailing delimiter gives an empty last piece.
  static void split(const std::string& text, std::vector<std::string>& pieces, const std::string& delimiters);

  static bool isValidKey(const std::string& key);
  static bool isValidValue(const std::string& value);
};
