// Move ordering: the phase machine of ordinary nodes (hash move, good
// captures, two killers, then the rest by history), the sorted evasion list of
// positions in check, the capture search's list in check, and the root list.
#pragma once

#include "engine/PositionStruct.h"

enum MoveSortPhase {
  PHASE_HASH = 0,
  PHASE_GEN_CAP = 1,
  PHASE_GOODCAP = 2,
  PHASE_KILLER_1 = 3,
  PHASE_KILLER_2 = 4,
  PHASE_GEN_NONCAP = 5,
  PHASE_REST = 6,
};

struct MoveSortStruct {
  int nPhase, nIndex, nMoveNum;
  int mvHash, mvKiller1, mvKiller2;
  MoveStruct mvs[MAX_GEN_MOVES];

  void InitFull(int mvHashArg, const uint16_t *lpwmvKiller) {
    nPhase = PHASE_HASH;
    mvHash = mvHashArg;
    mvKiller1 = lpwmvKiller[0];
    mvKiller2 = lpwmvKiller[1];
  }
  void InitAll(const PositionStruct &pos);
  // Returns the only playable evasion, or 0.
  int InitEvade(PositionStruct &pos, int mvHashArg, const uint16_t *lpwmvKiller);
  // Most calls come once the list is sorted, and cost no call then.
  int NextFull(const PositionStruct &pos) {
    if (nPhase != PHASE_REST) return NextPhase(pos);
    return nIndex < nMoveNum ? mvs[nIndex++].wmv : 0;
  }
  // The hash move, the captures, the killers, then the first of the rest.
  int NextPhase(const PositionStruct &pos);
  int InitRoot(const PositionStruct &pos, int nBanMoves, const uint16_t *lpwmvBanList);
  void UpdateRoot(int mv);
  void SetHistory();
  // Sorts mvs[nIndex, nMoveNum) by value, highest first, in the order of
  // Shell's gap insertion. Lists of one capture or none are frequent and cost
  // no call.
  void ShellSort() {
    if (nMoveNum - nIndex > 1) GapSort();
  }
  void GapSort();
};
