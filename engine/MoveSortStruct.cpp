#include "engine/MoveSortStruct.h"

#include <cassert>
#include <cstring>

#include "engine/HashTable.h"

namespace {

// A move and its value as one word, the value in the high half (the list is
// stored little-endian). Values compare as unsigned 16-bit numbers, so -1
// sorts above everything.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a move's value is the high half of its word");
static_assert(sizeof(MoveStruct) == sizeof(uint32_t), "a move and its value fill one word");

inline uint32_t Word(const MoveStruct &mvs) {
  uint32_t dw;
  std::memcpy(&dw, &mvs, sizeof(dw));
  return dw;
}

// The value alone, still in the high half: it is above a whole word exactly
// when the value is above that word's value, whatever the moves are.
inline uint32_t HighKey(uint32_t dw) { return dw & 0xFFFF0000u; }

// One insertion pass over the chains nGap apart. An item not above the one
// before it stays, which is most of them, so that case costs one compare.
template <int nGap>
void GapPass(MoveStruct *lp, int nCount) {
  MoveStruct *lpEnd = lp + nCount;
  MoveStruct *lpSecond = lp + nGap;  // the first item with one before it in its chain
  for (MoveStruct *lpItem = lpSecond; lpItem < lpEnd; lpItem++) {
    uint32_t dwKey = HighKey(Word(*lpItem));
    if (dwKey <= Word(lpItem[-nGap])) continue;
    uint32_t dwItem = Word(*lpItem);
    MoveStruct *lpHole = lpItem;
    do {
      *lpHole = lpHole[-nGap];
      lpHole -= nGap;
    } while (lpHole >= lpSecond && dwKey > Word(lpHole[-nGap]));
    std::memcpy(lpHole, &dwItem, sizeof(dwItem));
  }
}

}  // namespace

// The gaps 1, 4, 13, 40 and 121, those below the count, the largest first
// (a list holds at most MAX_GEN_MOVES items). Most lists are a few captures,
// which only the gap 1 sorts, so they are asked about first.
void MoveSortStruct::GapSort() {
  static_assert(MAX_GEN_MOVES <= 364, "larger lists need the gap 364");
  int nCount = nMoveNum - nIndex;
  MoveStruct *lp = mvs + nIndex;
  if (nCount > 4) {
    if (nCount > 13) {
      if (nCount > 40) {
        if (nCount > 121) GapPass<121>(lp, nCount);
        GapPass<40>(lp, nCount);
      }
      GapPass<13>(lp, nCount);
    }
    GapPass<4>(lp, nCount);
  }
  GapPass<1>(lp, nCount);
}

// Every value ends shifted by the one amount that brings the largest history
// value below 0x10000; one pass finds it, and a second runs only when a value
// is that large.
void MoveSortStruct::SetHistory() {
  unsigned vAll = 0;
  for (MoveStruct *lpMv = mvs + nIndex, *lpEnd = mvs + nMoveNum; lpMv < lpEnd; lpMv++) {
    // Written as a whole word, the loop stays plain, cheaper here than the
    // gathers the compiler makes of a store to the value alone.
    uint32_t dw = Word(*lpMv);
    unsigned v = unsigned(nHistory[dw & 0xFFFF]);
    vAll |= v;
    dw = (dw & 0xFFFF) | (v << 16);
    std::memcpy(lpMv, &dw, sizeof(dw));
  }
  if (vAll < 0x10000) return;
  int nShift = 0;
  while ((vAll >> nShift) >= 0x10000) nShift++;
  for (int i = nIndex; i < nMoveNum; i++) mvs[i].wvl = int16_t(uint16_t(unsigned(nHistory[mvs[i].wmv]) >> nShift));
}

void MoveSortStruct::InitAll(const PositionStruct &pos) {
  nIndex = 0;
  nMoveNum = pos.GenAllMoves(mvs);
  SetHistory();
  ShellSort();
  nPhase = PHASE_REST;
}

int MoveSortStruct::InitEvade(PositionStruct &pos, int mvHashArg, const uint16_t *lpwmvKiller) {
  nIndex = 0;
  nMoveNum = pos.GenAllMoves(mvs);
  SetHistory();
  int nLegal = 0, mvLegal = 0;
  // What MakeMove would accept, without making the move: a full undo stack
  // refuses every move, else only one that leaves the king in check.
  bool bRoom = pos.nMoveNum < MAX_MOVE_NUM;
  for (int i = 0; i < nMoveNum; i++) {
    int mv = mvs[i].wmv;
    if (mv == mvHashArg) {
      mvs[i].wvl = -1;
      nLegal++;
      mvLegal = mv;
    } else if (bRoom && pos.KeepsKingSafe(mv)) {
      nLegal++;
      mvLegal = mv;
      if (mv == lpwmvKiller[0]) {
        mvs[i].wvl = -2;
      } else if (mv == lpwmvKiller[1]) {
        mvs[i].wvl = -3;
      } else {
        unsigned v = uint16_t(mvs[i].wvl) + 1u;
        mvs[i].wvl = int16_t(uint16_t(v > 0xFFFC ? 0xFFFC : v));
      }
    } else {
      mvs[i].wvl = 0;
    }
  }
  ShellSort();
  nMoveNum = nLegal;
  nPhase = PHASE_REST;
  return nLegal == 1 ? mvLegal : 0;
}

int MoveSortStruct::NextPhase(const PositionStruct &pos) {
  switch (nPhase) {
    case PHASE_HASH:
      nPhase = PHASE_GEN_CAP;
      if (mvHash != 0 && pos.LegalMove(mvHash)) return mvHash;
      [[fallthrough]];
    case PHASE_GEN_CAP:
      nPhase = PHASE_GOODCAP;
      nIndex = 0;
      nMoveNum = pos.GenCapMoves(mvs);
      ShellSort();
      [[fallthrough]];
    case PHASE_GOODCAP:
      if (nIndex < nMoveNum && mvs[nIndex].wvl > 1) return mvs[nIndex++].wmv;
      nPhase = PHASE_KILLER_1;
      [[fallthrough]];
    case PHASE_KILLER_1:
      nPhase = PHASE_KILLER_2;
      if (mvKiller1 != 0 && pos.LegalMove(mvKiller1)) return mvKiller1;
      [[fallthrough]];
    case PHASE_KILLER_2:
      nPhase = PHASE_GEN_NONCAP;
      if (mvKiller2 != 0 && pos.LegalMove(mvKiller2)) return mvKiller2;
      [[fallthrough]];
    case PHASE_GEN_NONCAP:
      nPhase = PHASE_REST;
      nMoveNum += pos.GenNonCapMoves(mvs + nMoveNum);
      assert(nMoveNum <= MAX_GEN_MOVES && "captures and quiet moves overran the list");
      SetHistory();
      ShellSort();
      [[fallthrough]];
    default:
      if (nIndex < nMoveNum) return mvs[nIndex++].wmv;
      return 0;
  }
}

int MoveSortStruct::InitRoot(const PositionStruct &pos, int nBanMoves, const uint16_t *lpwmvBanList) {
  nIndex = 0;
  nMoveNum = pos.GenAllMoves(mvs);
  for (int i = 0; i < nMoveNum; i++) {
    mvs[i].wvl = 1;
    for (int j = 0; j < nBanMoves; j++) {
      if (mvs[i].wmv == lpwmvBanList[j]) {
        mvs[i].wvl = 0;
        break;
      }
    }
  }
  ShellSort();
  while (nMoveNum > 0 && mvs[nMoveNum - 1].wvl == 0) nMoveNum--;
  nPhase = PHASE_REST;
  return nMoveNum;
}

void MoveSortStruct::UpdateRoot(int mv) {
  for (int i = 0; i < nMoveNum; i++) {
    if (mvs[i].wmv == mv) {
      mvs[i].wvl = -1;
    } else if (uint16_t(mvs[i].wvl) >= 1) {
      mvs[i].wvl = int16_t(uint16_t(mvs[i].wvl) - 1);
    }
  }
}
