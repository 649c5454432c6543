#include "engine/MoveSortStruct.h"

#include <cassert>

#include "engine/HashTable.h"

namespace {

// Values compare as unsigned 16-bit numbers, so -1 sorts above everything.
inline unsigned Key(const MoveStruct &mvs) { return uint16_t(mvs.wvl); }

}  // namespace

void MoveSortStruct::ShellSort() {
  static const int cnShellStep[8] = {0, 1, 4, 13, 40, 121, 364, 1093};
  int nCount = nMoveNum - nIndex;
  MoveStruct *lp = mvs + nIndex;
  int nStep = 0;
  while (nStep < 7 && cnShellStep[nStep + 1] < nCount) nStep++;
  for (; nStep > 0; nStep--) {
    int nGap = cnShellStep[nStep];
    for (int i = nGap; i < nCount; i++) {
      MoveStruct t = lp[i];
      int j = i - nGap;
      while (j >= 0 && Key(t) > Key(lp[j])) {
        lp[j + nGap] = lp[j];
        j -= nGap;
      }
      lp[j + nGap] = t;
    }
  }
}

void MoveSortStruct::SetHistory() {
  int nShift = 0;
  for (int i = nIndex; i < nMoveNum; i++) {
    unsigned v = unsigned(nHistory[mvs[i].wmv]) >> nShift;
    if (v >= 0x10000) {
      int nHigh = 31;
      while ((v >> nHigh) == 0) nHigh--;
      int nGrow = nHigh - 15;
      for (int j = nIndex; j < i; j++) mvs[j].wvl = int16_t(uint16_t(mvs[j].wvl) >> nGrow);
      nShift += nGrow;
      v >>= nGrow;
    }
    mvs[i].wvl = int16_t(uint16_t(v));
  }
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

int MoveSortStruct::NextFull(const PositionStruct &pos) {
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
