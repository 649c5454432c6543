/*
 * Sets up the RC4 state, either from a caller's key or from the clock.
 */
#include "engine/RC4Struct.h"

#include <sys/time.h>

void RC4Struct::Init(const void *lpKey, int nKeyLen) {
  const uint8_t *key = static_cast<const uint8_t *>(lpKey);
  x = y = 0;
  for (int i = 0; i < 256; i++) s[i] = uint8_t(i);
  int j = 0;
  for (int i = 0; i < 256; i++) {
    // A short key repeats through the modulo, so nKeyLen must be at least 1.
    j = (j + s[i] + key[i % nKeyLen]) & 255;
    uint8_t t = s[i];
    s[i] = s[j];
    s[j] = t;
  }
}

void RC4Struct::InitRand() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  uint32_t ms = uint32_t(uint64_t(tv.tv_sec) * 1000 + uint64_t(tv.tv_usec) / 1000);
  uint8_t key[8] = {0, 0, 0, 0, uint8_t(ms), uint8_t(ms >> 8), uint8_t(ms >> 16), uint8_t(ms >> 24)};
  Init(key, 8);
}
