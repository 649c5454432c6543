// The engine's random generator: plain RC4. The hash keys of every position
// come from it (keyed with four zero bytes), so the opening book's locks
// depend on this exact stream.
#pragma once

#include <cstdint>

struct RC4Struct {
  uint8_t s[256];
  int x, y;

  void Init(const void *lpKey, int nKeyLen);
  // Keys with four zero bytes and the current time in milliseconds.
  void InitRand();
  uint8_t NextByte() {
    x = (x + 1) & 255;
    y = (y + s[x]) & 255;
    uint8_t t = s[x];
    s[x] = s[y];
    s[y] = t;
    return s[(s[x] + s[y]) & 255];
  }
  uint32_t NextLong() {
    uint32_t b0 = NextByte(), b1 = NextByte(), b2 = NextByte(), b3 = NextByte();
    return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
  }
};
