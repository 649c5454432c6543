#pragma once

#include <cstdint>

namespace SimplePosition {

// RC4 key stream; started with an all-zero key it draws the fixed hash-key
// tables of the rules oracle.
struct RC4Struct {
  uint8_t s[256];
  uint8_t x = 0;
  uint8_t y = 0;

  void InitZero();
  uint8_t NextByte();
  // Four NextByte results, the first as the lowest byte.
  uint32_t NextLong();
};

}  // namespace SimplePosition
