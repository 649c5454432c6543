/*
 * Builds a permutation of the 256 byte values and steps it to give bytes and words. InitZero must
 * run before the first draw: s has no initial value.
 */
#include "game/model/RC4Struct.h"

#include <utility>

namespace SimplePosition {

void RC4Struct::InitZero() {
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<uint8_t>(j + s[i]);
    std::swap(s[i], s[j]);
  }
  x = y = 0;
}

uint8_t RC4Struct::NextByte() {
  x = static_cast<uint8_t>(x + 1);
  y = static_cast<uint8_t>(y + s[x]);
  std::swap(s[x], s[y]);
  return s[static_cast<uint8_t>(s[x] + s[y])];
}

uint32_t RC4Struct::NextLong() {
  // Separate statements fix the order of the draws.
  const uint32_t b0 = NextByte();
  const uint32_t b1 = NextByte();
  const uint32_t b2 = NextByte();
  const uint32_t b3 = NextByte();
  return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
}

}  // namespace SimplePosition
