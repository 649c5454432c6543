// The transposition table (two-slot buckets of 16-byte items), the history
// table, and the hash-move repetition walk.
#pragma once

#include <cstdint>

#include "engine/PositionStruct.h"

constexpr int MAX_HASH_SCALE = 26;  // 2^26 items of 16 bytes: 1 GB
constexpr int HASH_BETA = 1, HASH_ALPHA = 2, HASH_PV = HASH_ALPHA | HASH_BETA;

struct HashStruct {
  uint32_t dwLock0;
  uint16_t wmv;
  uint8_t ucAlphaDepth, ucBetaDepth;  // depth of the upper and of the lower bound
  int16_t svlAlpha, svlBeta;          // upper and lower bound
  uint32_t dwLock1;
};
static_assert(sizeof(HashStruct) == 16, "hash items are 16 bytes");

extern HashStruct *hshItems;
extern int nHashMask;
extern int nHistory[65536];

// Allocates a cleared table of 2^nHashScale items. On failure the old table
// stays and false is returned.
bool NewHash(int nHashScale);
void DelHash();
void ClearHash();
inline void ClearHistory() {
  for (int &n : nHistory) n = 0;
}

// Starts fetching the bucket of a key the search is about to probe.
inline void PrefetchHash(uint32_t dwKey) {
  if (hshItems == nullptr) return;
  const HashStruct *lp = &hshItems[dwKey & uint32_t(nHashMask)];
  __builtin_prefetch(lp);
  __builtin_prefetch(lp + 1);
}

void RecordHash(const PositionStruct &pos, int nFlag, int vl, int nDepth, int mv);
int ProbeHash(PositionStruct &pos, int vlAlpha, int vlBeta, int nDepth, bool bNoNull, int &mv);
bool WalkHashPv(PositionStruct &pos, int mv);
// Finds the item of a position, or nullptr.
const HashStruct *FindHash(const PositionStruct &pos);
// Writes the "pophash" line of the position; false (nothing written) without an item.
bool PopHash(const PositionStruct &pos);
