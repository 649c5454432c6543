#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// The bytes of a whole file as read by the file utilities. A delegate may
// rewrite the bytes in place and shorten the block (a deciphered asset is
// 7 bytes shorter than the file) without a second copy. An unreadable file
// gives an empty block.
class DataBlock {
 public:
  DataBlock() = default;
  explicit DataBlock(std::vector<unsigned char> bytes) : _bytes(std::move(bytes)) {}
  DataBlock(const void* bytes, size_t size);

  unsigned char* getBytes() { return _bytes.data(); }
  const unsigned char* getBytes() const { return _bytes.data(); }
  size_t getSize() const { return _bytes.size(); }
  bool isNull() const { return _bytes.empty(); }
  // Keeps the first `size` bytes; never grows, reallocates or copies.
  void truncate(size_t size);
  void clear() { _bytes.clear(); }

 private:
  std::vector<unsigned char> _bytes;
};

}  // namespace platform
