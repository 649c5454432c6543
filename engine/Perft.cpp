#include "engine/Perft.h"

int64_t Perft(PositionStruct &pos, int nDepth) {
  if (nDepth <= 0) return 1;
  MoveStruct mvs[MAX_GEN_MOVES];
  int nMoves = pos.GenAllMoves(mvs);
  int64_t nCount = 0;
  if (nDepth == 1) {
    // Leaves only need to know the move is legal, not the verdicts MakeMove records.
    return pos.CountKingSafe(mvs, nMoves);
  }
  for (int i = 0; i < nMoves; i++) {
    if (!pos.MakeMove(mvs[i].wmv)) continue;
    nCount += Perft(pos, nDepth - 1);
    pos.UndoMakeMove();
  }
  return nCount;
}
