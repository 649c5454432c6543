/*
 * Remembers search results by position, so that a position met again can be cut off or at least
 * start with a known move. RecordHash and ProbeHash share the same two neighbouring slots per key,
 * and both locks must match before an item counts as the position's. Mate scores are shifted by
 * the distance from the root on the way in and back on the way out. Before a bound that comes with
 * a move is trusted, WalkHashPv plays the stored moves on the board to look for a repetition.
 */
#include "engine/HashTable.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "engine/Ucci.h"

HashStruct *hshItems = nullptr;
int nHashMask = 0;
int nHistory[65536];

namespace {

// Every probe lands on a random item: with 4 KB pages nearly each one misses
// the TLB as well as the cache. A table of 2 MB or more is aligned to 2 MB
// and offered to the kernel as huge pages, which it may or may not grant.
void *AllocTable(size_t nBytes) {
  constexpr size_t HUGE_PAGE = size_t(2) << 20;
  if (nBytes < HUGE_PAGE) return std::calloc(1, nBytes);
  // aligned_alloc wants a size that is a multiple of the alignment; table sizes are powers of two,
  // so any that reaches 2 MB is one.
  void *lp = std::aligned_alloc(HUGE_PAGE, nBytes);
  if (lp == nullptr) return nullptr;
#ifdef MADV_HUGEPAGE
  madvise(lp, nBytes, MADV_HUGEPAGE);
#endif
  std::memset(lp, 0, nBytes);
  return lp;
}

}  // namespace

bool NewHash(int nHashScale) {
  // "hashsize 1024" asks for 2^26 items; anything beyond is refused like a
  // failed allocation.
  if (nHashScale < 1 || nHashScale > MAX_HASH_SCALE) return false;
  size_t nCount = size_t(1) << nHashScale;
  void *lp = AllocTable(nCount * sizeof(HashStruct));
  if (lp == nullptr) return false;
  DelHash();
  hshItems = static_cast<HashStruct *>(lp);
  // The count is a power of two, so masking replaces a modulo: 1024 items give the mask 1023.
  nHashMask = int(nCount - 1);
  return true;
}

void DelHash() {
  std::free(hshItems);
  hshItems = nullptr;
  nHashMask = 0;
}

void ClearHash() {
  if (hshItems != nullptr) std::memset(static_cast<void *>(hshItems), 0, (size_t(nHashMask) + 1) * sizeof(HashStruct));
}

namespace {

// The second slot wraps round: with the mask 1023, key 1023 uses items 1023 and 0.
inline HashStruct *Bucket(const PositionStruct &pos, int i) {
  return &hshItems[(pos.zobr.dwKey + uint32_t(i)) & uint32_t(nHashMask)];
}

inline bool Owns(const HashStruct &hsh, const PositionStruct &pos) {
  return hsh.dwLock0 == pos.zobr.dwLock0 && hsh.dwLock1 == pos.zobr.dwLock1;
}

// What an item is worth keeping. Depths fit in a byte, so the bonus of 256 puts an upper bound, or
// an item with a move, above any lower bound without one: an upper bound of depth 3 weighs 259, a
// bare lower bound of depth 200 only 200. An empty item weighs 0 and goes first.
inline int Weight(const HashStruct &hsh) {
  int nLower = hsh.ucBetaDepth + (hsh.wmv != 0 ? 256 : 0);
  int nUpper = hsh.ucAlphaDepth != 0 ? hsh.ucAlphaDepth + 256 : 0;
  return nLower > nUpper ? nLower : nUpper;
}

// Mate and repetition scores are kept relative to the position, not the root.
// Returns false when the value is not worth storing.
bool AdjustForStore(const PositionStruct &pos, int &vl, int mv) {
  if (vl > WIN_VALUE) {
    if (mv == 0 && vl <= BAN_VALUE) return false;
    vl += pos.nDistance;
  } else if (vl < -WIN_VALUE) {
    if (mv == 0 && vl >= -BAN_VALUE) return false;
    vl -= pos.nDistance;
  } else if (vl == pos.DrawValue() && mv == 0) {
    return false;
  }
  return true;
}

bool IsBanValue(int vl) { return (vl > WIN_VALUE && vl <= BAN_VALUE) || (vl < -WIN_VALUE && vl >= -BAN_VALUE); }

}  // namespace

void RecordHash(const PositionStruct &pos, int nFlag, int vl, int nDepth, int mv) {
  if (hshItems == nullptr || !AdjustForStore(pos, vl, mv)) return;
  for (int i = 0; i < 2; i++) {
    HashStruct &hsh = *Bucket(pos, i);
    if (!Owns(hsh, pos)) continue;
    // A shallower result still replaces the bound when it is at least as tight; the depth then
    // drops with it, so value and depth stay a pair.
    if ((nFlag & HASH_ALPHA) != 0 && (nDepth >= hsh.ucAlphaDepth || vl <= hsh.svlAlpha)) {
      hsh.ucAlphaDepth = uint8_t(nDepth);
      hsh.svlAlpha = int16_t(vl);
    }
    // A lower bound without a move may not replace one in an item that has a move, since the probe
    // would then walk a move that did not yield the value.
    if ((nFlag & HASH_BETA) != 0 && (nDepth >= hsh.ucBetaDepth || vl >= hsh.svlBeta) && (mv != 0 || hsh.wmv == 0)) {
      hsh.ucBetaDepth = uint8_t(nDepth);
      hsh.svlBeta = int16_t(vl);
    }
    if (mv != 0) hsh.wmv = uint16_t(mv);
    return;
  }
  HashStruct *lpVictim = Bucket(pos, 0);
  HashStruct *lpSecond = Bucket(pos, 1);
  // On equal weights the first slot is overwritten.
  if (Weight(*lpSecond) < Weight(*lpVictim)) lpVictim = lpSecond;
  HashStruct hsh;
  hsh.dwLock0 = pos.zobr.dwLock0;
  hsh.dwLock1 = pos.zobr.dwLock1;
  hsh.wmv = uint16_t(mv);
  hsh.ucAlphaDepth = hsh.ucBetaDepth = 0;
  hsh.svlAlpha = hsh.svlBeta = 0;
  if ((nFlag & HASH_ALPHA) != 0) {
    hsh.ucAlphaDepth = uint8_t(nDepth);
    hsh.svlAlpha = int16_t(vl);
  }
  if ((nFlag & HASH_BETA) != 0) {
    hsh.ucBetaDepth = uint8_t(nDepth);
    hsh.svlBeta = int16_t(vl);
  }
  *lpVictim = hsh;
}

const HashStruct *FindHash(const PositionStruct &pos) {
  if (hshItems == nullptr) return nullptr;
  for (int i = 0; i < 2; i++) {
    const HashStruct *lp = Bucket(pos, i);
    if (Owns(*lp, pos)) return lp;
  }
  return nullptr;
}

// Returns a value that settles the window, or -MATE_VALUE for a miss. Even on a miss mv holds the
// stored move, if there is one, for the caller to try first.
int ProbeHash(PositionStruct &pos, int vlAlpha, int vlBeta, int nDepth, bool bNoNull, int &mv) {
  const HashStruct *lp = FindHash(pos);
  if (lp == nullptr) {
    mv = 0;
    return -MATE_VALUE;
  }
  HashStruct hsh = *lp;  // the walk below may overwrite nothing, but keep a stable copy
  mv = hsh.wmv;
  // Depth 0 marks a bound as absent.
  if (hsh.ucBetaDepth > 0) {
    int vl = hsh.svlBeta;
    bool bUsable;
    // Beyond BAN_VALUE the score is usable at any depth and only needs its distance restored:
    // stored at distance 6 and read at distance 4, it comes back 2 higher. Ban and draw values are
    // never used, and the rest must be searched deeply enough.
    if (vl > BAN_VALUE) {
      vl -= pos.nDistance;
      bUsable = true;
    } else if (vl < -BAN_VALUE) {
      vl += pos.nDistance;
      bUsable = true;
    } else {
      bUsable = !IsBanValue(vl) && vl != pos.DrawValue() && hsh.ucBetaDepth >= nDepth;
    }
    // The walk makes and undoes moves, so it comes last, after the cheap tests. With bNoNull set,
    // a lower bound without a move is refused.
    if (bUsable && vl >= vlBeta && (hsh.wmv != 0 || !bNoNull) && (hsh.wmv == 0 || WalkHashPv(pos, hsh.wmv))) return vl;
  }
  if (hsh.ucAlphaDepth > 0) {
    int vl = hsh.svlAlpha;
    if (IsBanValue(vl) || vl == pos.DrawValue()) return -MATE_VALUE;
    bool bUsable;
    if (vl > BAN_VALUE) {
      vl -= pos.nDistance;
      bUsable = true;
    } else if (vl < -BAN_VALUE) {
      vl += pos.nDistance;
      bUsable = true;
    } else {
      bUsable = hsh.ucAlphaDepth >= nDepth;
    }
    if (bUsable && vl <= vlAlpha && (hsh.wmv == 0 || WalkHashPv(pos, hsh.wmv))) return vl;
  }
  return -MATE_VALUE;
}

// Returns false only when the stored line reaches a repetition. It ends quietly at a capture,
// after which no earlier position can recur, at a move that cannot be made, or where no further
// move is stored. The made moves are undone either way, so the caller gets its position back.
bool WalkHashPv(PositionStruct &pos, int mv) {
  int nMade = 0;
  bool bResult = true;
  // A stored move is checked before it is made: a lock collision must not
  // corrupt the board.
  while (mv != 0 && pos.ucpcSquares[DST(mv)] == 0 && pos.LegalMove(mv) && pos.MakeMove(mv)) {
    nMade++;
    if (pos.RepStatus(1) > 0) {
      bResult = false;
      break;
    }
    const HashStruct *lp = FindHash(pos);
    if (lp == nullptr || lp->wmv == 0) break;
    mv = lp->wmv;
  }
  for (int i = 0; i < nMade; i++) pos.UndoMakeMove();
  return bResult;
}

bool PopHash(const PositionStruct &pos) {
  const HashStruct *lp = FindHash(pos);
  if (lp == nullptr) return false;
  EngineLinePrintf("pophash");
  if (lp->wmv != 0) {
    uint32_t dw = MOVE_COORD(lp->wmv);
    // The word holds four characters and no terminator, so the precision keeps the print within
    // it.
    EngineLinePrintf(" bestmove %.4s", reinterpret_cast<const char *>(&dw));
  }
  if (lp->ucBetaDepth != 0) EngineLinePrintf(" lowerbound %d depth %d", lp->svlBeta, lp->ucBetaDepth);
  if (lp->ucAlphaDepth != 0) EngineLinePrintf(" upperbound %d depth %d", lp->svlAlpha, lp->ucAlphaDepth);
  EngineLinePrintf("\n");
  return true;
}
