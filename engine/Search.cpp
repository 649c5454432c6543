#include "engine/Search.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cstring>

#include "engine/BookFileStruct.h"
#include "engine/HashTable.h"
#include "engine/Ucci.h"
#include "engine/UcciEngine.h"

SearchStruct Search;

namespace {

constexpr int PV_LEN = LIMIT_DEPTH + 2;

// State of the running "go"; cleared at its start.
struct SearchStateStruct {
  bool bStop;                  // the search must unwind now (limit reached, "stop", "quit", "ponderhit" when due)
  bool bPonderStop;            // the budget ran out while pondering: stop at "ponderhit"
  bool bPopPv;                 // iterations have become long: report every new best line
  bool bPopCurrMove;           // longer still: report every root move searched
  int64_t nAllNodes;           // nodes of this search, captures included
  uint32_t dwPollCount;        // nodes since the start, for the poll mask
  int nUnchanged;              // iterations in a row the best move has not changed; many halve the budget
  uint16_t wmvPvLine[PV_LEN];  // principal variation of the best root move, 0-terminated
  uint16_t wmvKiller[LIMIT_DEPTH][2];  // two killer moves per distance from the root
  MoveSortStruct mvsRoot;              // the root moves, re-sorted each iteration by the last one's results
  int64_t llStartTime;                 // ms on the monotonic clock when the search began
  int nPopDepth, vlPopValue;           // pending progress report; depth 0 for none
  int mvResult, vlResult;              // the last search's best move (0: none) and score, for tools and tests
};

SearchStateStruct Srs;

inline PositionStruct &Pos() { return Search.pos; }

int64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

inline int64_t Elapsed() { return NowMs() - Srs.llStartTime; }

inline const char *Coord(int mv, uint32_t &dw) {
  dw = MOVE_COORD(mv);
  return reinterpret_cast<const char *>(&dw);
}

int StaticScore(int vlAlpha, int vlBeta) {
  PositionStruct &pos = Pos();
  int vl = Search.bKnowledge ? pos.Evaluate(vlAlpha, vlBeta) : pos.Material();
  // A static score must not pass for a repetition draw.
  return vl == pos.DrawValue() ? vl - 1 : vl;
}

inline int OwnValue() { return Pos().sdPlayer == 0 ? Pos().vlRed : Pos().vlBlack; }

void CopyPv(uint16_t *lpDst, int mv, const uint16_t *lpSrc) {
  lpDst[0] = uint16_t(mv);
  int i = 0;
  while (i < PV_LEN - 2 && lpSrc[i] != 0) {
    lpDst[i + 1] = lpSrc[i];
    i++;
  }
  lpDst[i + 1] = 0;
}

void SetBestMove(int mv, int nDepth) {
  nHistory[mv] += nDepth * nDepth;
  uint16_t *lpwmvKiller = Srs.wmvKiller[Pos().nDistance];
  if (lpwmvKiller[0] != mv) {
    lpwmvKiller[1] = lpwmvKiller[0];
    lpwmvKiller[0] = uint16_t(mv);
  }
}

// History and killers learn only from moves the ordering would not have
// found anyway: not a good capture, not a hash move that is a good capture.
void LearnFromBest(const MoveSortStruct &mvs, int mv, int nDepth) {
  if (mv == 0 || mvs.nPhase == PHASE_GOODCAP) return;
  if (mvs.nPhase == PHASE_GEN_CAP && Pos().GoodCap(mv)) return;
  SetBestMove(mv, nDepth);
}

// Orders the moves of a node; returns the single evasion when in check with
// only one reply.
int InitNodeMoves(MoveSortStruct &mvs, int mvHash) {
  PositionStruct &pos = Pos();
  if (!pos.InCheck()) {
    mvs.InitFull(mvHash, Srs.wmvKiller[pos.nDistance]);
    return 0;
  }
  return mvs.InitEvade(pos, mvHash, Srs.wmvKiller[pos.nDistance]);
}

// Settled values: mate distance, draws, repetitions; -MATE_VALUE for none.
// Every node asks first, so it is inline.
inline int LeafValue(int vlBeta) {
  PositionStruct &pos = Pos();
  int vl = pos.nDistance - MATE_VALUE;
  if (vl >= vlBeta) return vl;
  if (pos.IsDraw()) return 0;
  int nRep = pos.RepStatus(1);
  if (nRep > 0) return pos.RepValue(nRep);
  return -MATE_VALUE;
}

// A zero-window search without depth left goes straight to the capture
// search, where SearchZeroWindow would send it: most children are such leaves.
inline int ZeroWindowChild(int vlBeta, int nDepth, bool bNoNull = false) {
  return nDepth <= 0 ? SearchCaptures(vlBeta - 1, vlBeta) : SearchZeroWindow(vlBeta, nDepth, bNoNull);
}

inline bool Poll() {
  Srs.dwPollCount++;
  return (Srs.dwPollCount & uint32_t(Search.nCountMask)) == 0 && PollSearchStop();
}

void WriteMove(const char *szFormat, int mv) {
  uint32_t dw;
  EngineLinePrintf(szFormat, Coord(mv, dw));
}

}  // namespace

int64_t SearchNodes() { return Srs.nAllNodes; }
void ResetSearchNodes() { Srs.nAllNodes = 0; }
int SearchLastBestMove() { return Srs.mvResult; }
int SearchLastScore() { return Srs.vlResult; }

bool PollSearchStop() {
  if (Search.bIdle) usleep(1000);
  auto stop = [] {
    Srs.bStop = true;
    return true;
  };
  if (engine_force_exit.load()) {
    Search.bQuit = true;
    return stop();
  }
  int64_t t = Elapsed();
  if (Search.nGoMode == UCCI_GO_TIME && !Search.bPonder && t > Search.nMaxTimer) return stop();
  if (Search.nGoMode == UCCI_GO_NODES && !Search.bPonder && Srs.nAllNodes > int64_t(Search.nNodes) * 4) return stop();
  if (Search.bBatch) return false;
  UcciCommStruct ucs;
  switch (BusyLine(ucs, Search.bDebug)) {
    case UCCI_COMM_ISREADY: EngineLinePrintf("readyok\n"); return false;
    case UCCI_COMM_PONDERHIT_DRAW: Search.bDraw = true; [[fallthrough]];
    case UCCI_COMM_PONDERHIT: Search.bPonder = false; return Srs.bPonderStop ? stop() : false;
    case UCCI_COMM_STOP: return stop();
    case UCCI_COMM_QUIT: Search.bQuit = true; return stop();
    case UCCI_COMM_PROBE: ProbeCommand(ucs, false); return false;
    default: return false;
  }
}

void ReportPvInfo(int nDepth, int vlScore) {
  auto writePv = [](int nPvDepth, int vlPv) {
    EngineLinePrintf("info depth %d score %d pv", nPvDepth, vlPv);
    for (int i = 0; i < PV_LEN && Srs.wmvPvLine[i] != 0; i++) WriteMove(" %.4s", Srs.wmvPvLine[i]);
    EngineLinePrintf("\n");
  };
  if (nDepth != 0 && !Srs.bPopPv && !Search.bDebug) {
    Srs.nPopDepth = nDepth;
    Srs.vlPopValue = vlScore;
    return;
  }
  EngineLinePrintf("info time %lld nodes %lld\n", static_cast<long long>(Elapsed()),
                   static_cast<long long>(Srs.nAllNodes));
  if (nDepth > 0) {
    Srs.nPopDepth = 0;
    writePv(nDepth, vlScore);
  } else if (Srs.nPopDepth > 0) {
    writePv(Srs.nPopDepth, Srs.vlPopValue);
    Srs.nPopDepth = 0;
  }
}

int SearchCaptures(int vlAlpha, int vlBeta) {
  PositionStruct &pos = Pos();
  Srs.nAllNodes++;
  int vl = LeafValue(vlBeta);
  if (vl > -MATE_VALUE) return vl;
  if (pos.nDistance == LIMIT_DEPTH) return StaticScore(vlAlpha, vlBeta);

  MoveSortStruct mvs;
  int vlBest;
  bool bInCheck = pos.InCheck();
  if (!bInCheck) {
    vl = StaticScore(vlAlpha, vlBeta);
    if (vl >= vlBeta) return vl;
    vlBest = vl;
    if (vl > vlAlpha) vlAlpha = vl;
    mvs.nIndex = 0;
    mvs.nMoveNum = pos.GenCapMoves(mvs.mvs);
    mvs.ShellSort();
  } else {
    vlBest = -MATE_VALUE;
    mvs.InitAll(pos);
  }
  for (int i = 0; i < mvs.nMoveNum; i++) {
    if (!bInCheck && mvs.mvs[i].wvl <= 0) break;
    if (!pos.MakeMove(mvs.mvs[i].wmv)) continue;
    vl = -SearchCaptures(-vlBeta, -vlAlpha);
    pos.UndoMakeMove();
    if (vl > vlBest) {
      if (vl >= vlBeta) return vl;
      vlBest = vl;
      if (vl > vlAlpha) vlAlpha = vl;
    }
  }
  return vlBest == -MATE_VALUE ? pos.nDistance - MATE_VALUE : vlBest;
}

int SearchFullWindow(int vlAlpha, int vlBeta, int nDepth, uint16_t *lpwmvPv) {
  PositionStruct &pos = Pos();
  assert(-MATE_VALUE <= vlAlpha && vlAlpha < vlBeta && vlBeta <= MATE_VALUE && "full window");
  assert(nDepth <= LIMIT_DEPTH && pos.nDistance >= 0 && pos.nDistance <= LIMIT_DEPTH && "full-window depth");
  lpwmvPv[0] = 0;
  // 1. Leaves go to the capture search.
  if (nDepth <= 0) return SearchCaptures(vlAlpha, vlBeta);
  // 2. Settled values: mate distance, draws, repetitions.
  Srs.nAllNodes++;
  int vl = LeafValue(vlBeta);
  if (vl > -MATE_VALUE) return vl;
  // 3. The hash table; its move is kept either way.
  int mvHash;
  vl = ProbeHash(pos, vlAlpha, vlBeta, nDepth, true, mvHash);
  if (Search.bUseHash && vl > -MATE_VALUE) return vl;
  // 4. The deepest distance.
  if (pos.nDistance == LIMIT_DEPTH) return StaticScore(vlAlpha, vlBeta);
  // 5. Commands and limits.
  if (Poll()) return -MATE_VALUE;
  // 6. Internal iterative deepening finds a first move to try.
  uint16_t wmvSub[PV_LEN];
  if (nDepth >= 3 && mvHash == 0) {
    vl = SearchFullWindow(vlAlpha, vlBeta, nDepth / 2, wmvSub);
    if (vl <= vlAlpha) SearchFullWindow(-MATE_VALUE, vlBeta, nDepth / 2, wmvSub);
    if (Srs.bStop) return -MATE_VALUE;
    mvHash = wmvSub[0];
  }
  // 7. Move ordering.
  MoveSortStruct mvs;
  int mvSingle = InitNodeMoves(mvs, mvHash);
  // 8. The moves: the first with the full window, the rest zero-window first.
  int nFlag = HASH_ALPHA, vlBest = -MATE_VALUE, mvBest = 0, nMade = 0;
  int mv;
  while ((mv = mvs.NextFull(pos)) != 0) {
    if (nDepth > 1 && SRC(mv) != DST(mv)) PrefetchHash(pos.KeyAfter(mv));
    if (!pos.MakeMove(mv)) continue;
    int nNewDepth = (pos.InCheck() || mvSingle != 0) ? nDepth : nDepth - 1;
    if (nMade == 0) {
      vl = -SearchFullWindow(-vlBeta, -vlAlpha, nNewDepth, wmvSub);
    } else {
      vl = -ZeroWindowChild(-vlAlpha, nNewDepth);
      if (vl > vlAlpha && vl < vlBeta) vl = -SearchFullWindow(-vlBeta, -vlAlpha, nNewDepth, wmvSub);
    }
    nMade++;
    pos.UndoMakeMove();
    if (Srs.bStop) return vlBest;
    if (vl <= vlBest) continue;
    vlBest = vl;
    if (vl >= vlBeta) {
      nFlag = HASH_BETA;
      mvBest = mv;
      break;
    }
    if (vl > vlAlpha) {
      vlAlpha = vl;
      mvBest = mv;
      nFlag = HASH_PV;
      CopyPv(lpwmvPv, mv, wmvSub);
    }
  }
  // 9. No move: mated (or stalemated, which loses too).
  if (nMade == 0) return pos.nDistance - MATE_VALUE;
  // 10. Record and learn.
  RecordHash(pos, nFlag, vlBest, nDepth, mvSingle != 0 ? mvSingle : mvBest);
  LearnFromBest(mvs, mvBest, nDepth);
  return vlBest;
}

int SearchZeroWindow(int vlBeta, int nDepth, bool bNoNull) {
  PositionStruct &pos = Pos();
  assert(-MATE_VALUE < vlBeta && vlBeta <= MATE_VALUE && "zero window");
  assert(nDepth <= LIMIT_DEPTH && pos.nDistance >= 0 && pos.nDistance <= LIMIT_DEPTH && "zero-window depth");
  if (nDepth <= 0) return SearchCaptures(vlBeta - 1, vlBeta);
  Srs.nAllNodes++;
  int vl = LeafValue(vlBeta);
  if (vl > -MATE_VALUE) return vl;
  int mvHash;
  vl = ProbeHash(pos, vlBeta - 1, vlBeta, nDepth, bNoNull, mvHash);
  if (Search.bUseHash && vl > -MATE_VALUE) return vl;
  if (pos.nDistance == LIMIT_DEPTH) return StaticScore(vlBeta - 1, vlBeta);
  if (Poll()) return -MATE_VALUE;

  // Null move: a side that can pass and still reach beta needs no search.
  if (Search.bNullMove && !bNoNull && !pos.InCheck() && OwnValue() > 200) {
    pos.NullMove();
    vl = -ZeroWindowChild(1 - vlBeta, nDepth - 3, true);
    pos.UndoNullMove();
    if (Srs.bStop) return -MATE_VALUE;
    if (vl >= vlBeta) {
      if (OwnValue() > 400) {
        RecordHash(pos, HASH_BETA, vl, nDepth > 3 ? nDepth : 3, 0);
        return vl;
      }
      // Little material left: zugzwang is possible, so verify.
      int vlVerify = ZeroWindowChild(vlBeta, nDepth - 2, true);
      if (Srs.bStop) return -MATE_VALUE;
      if (vlVerify >= vlBeta) {
        RecordHash(pos, HASH_BETA, vl, nDepth > 2 ? nDepth : 2, 0);
        return vl;
      }
    }
  }

  MoveSortStruct mvs;
  int mvSingle = InitNodeMoves(mvs, mvHash);
  int vlBest = -MATE_VALUE, nMade = 0;
  int mv;
  while ((mv = mvs.NextFull(pos)) != 0) {
    if (nDepth > 1 && SRC(mv) != DST(mv)) PrefetchHash(pos.KeyAfter(mv));
    if (!pos.MakeMove(mv)) continue;
    int nNewDepth = (pos.InCheck() || mvSingle != 0) ? nDepth : nDepth - 1;
    vl = -ZeroWindowChild(1 - vlBeta, nNewDepth);
    nMade++;
    pos.UndoMakeMove();
    if (Srs.bStop) return vlBest;
    if (vl <= vlBest) continue;
    vlBest = vl;
    if (vl >= vlBeta) {
      RecordHash(pos, HASH_BETA, vlBest, nDepth, mvSingle != 0 ? mvSingle : mv);
      LearnFromBest(mvs, mv, nDepth);
      return vlBest;
    }
  }
  if (nMade == 0) return pos.nDistance - MATE_VALUE;
  RecordHash(pos, HASH_ALPHA, vlBest, nDepth, mvSingle);
  return vlBest;
}

namespace {

// Plays from the book when it can. True when the result line was written.
bool SearchBook() {
  PositionStruct &pos = Pos();
  BookStruct bks[MAX_BOOK_MOVES];
  int nBookMoves = GetBookMoves(pos, Search.szBookFile, bks);
  if (nBookMoves == 0) return false;
  for (int i = 0; i < nBookMoves; i++) {
    uint32_t dw;
    EngineLinePrintf("info depth 0 score %d pv %.4s\n", bks[i].wvl, Coord(bks[i].wmv, dw));
  }
  while (nBookMoves > 0) {
    uint32_t dwSum = 0;
    for (int i = 0; i < nBookMoves; i++) dwSum += bks[i].wvl;
    if (dwSum == 0) return false;
    int64_t r = int64_t(Search.rc4Random.NextLong() % dwSum);
    int nChoice = 0;
    for (; nChoice < nBookMoves - 1; nChoice++) {
      r -= bks[nChoice].wvl;
      if (r < 0) break;
    }
    int mv = bks[nChoice].wmv;
    if (!pos.MakeMove(mv)) {
      // A move the position refuses is dropped; the others stay candidates.
      bks[nChoice] = bks[--nBookMoves];
      continue;
    }
    if (pos.RepStatus(3) != 0) {
      pos.UndoMakeMove();
      return false;
    }
    uint32_t dw;
    EngineLinePrintf("bestmove %.4s", Coord(mv, dw));
    BookStruct bksPonder[MAX_BOOK_MOVES];
    if (GetBookMoves(pos, Search.szBookFile, bksPonder) > 0) WriteMove(" ponder %.4s", bksPonder[0].wmv);
    pos.UndoMakeMove();
    EngineLinePrintf("\n");
    Srs.mvResult = mv;
    Srs.vlResult = 0;
    return true;
  }
  return false;
}

void ResetSearchState() {
  Srs.bStop = Srs.bPonderStop = Srs.bPopPv = Srs.bPopCurrMove = false;
  Srs.nAllNodes = 0;
  Srs.dwPollCount = 0;
  Srs.nUnchanged = 0;
  Srs.wmvPvLine[0] = 0;
  std::memset(Srs.wmvKiller, 0, sizeof(Srs.wmvKiller));
  Srs.nPopDepth = 0;
  Srs.vlPopValue = 0;
  Srs.mvResult = 0;
  Srs.vlResult = 0;
  ClearHistory();
  ClearHash();
}

int TimeOrNodeLimit(int nBase, int vlBest, int vlLast) {
  int64_t nLimit = nBase;
  if (!Search.bNullMove) nLimit /= 2;
  if (!(vlBest + 20 < vlLast)) nLimit /= 2;
  if (Srs.nUnchanged > 3) nLimit /= 2;
  return int(nLimit);
}

// True when every root move but the best loses by mate: nothing left to decide.
bool OnlyBestSurvives(int nDepth) {
  PositionStruct &pos = Pos();
  MoveSortStruct &mvs = Srs.mvsRoot;
  for (int i = 1; i < mvs.nMoveNum; i++) {
    if (!pos.MakeMove(mvs.mvs[i].wmv)) continue;
    int nNewDepth = pos.InCheck() ? nDepth : nDepth - 1;
    int vl = SearchZeroWindow(WIN_VALUE, nNewDepth);
    pos.UndoMakeMove();
    if (vl < WIN_VALUE || Srs.bStop) return false;
  }
  return true;
}

}  // namespace

void SearchMain(int nDepth) {
  PositionStruct &pos = Pos();
  Srs.bStop = false;
  Srs.mvResult = 0;
  Srs.vlResult = 0;
  Srs.llStartTime = NowMs();
  // 1. Nothing to search in a drawn or thrice-repeated position.
  if (pos.IsDraw() || pos.RepStatus(3) > 0) {
    EngineLinePrintf("nobestmove\n");
    return;
  }
  // 2. The opening book.
  if (Search.bUseBook && SearchBook()) return;
  // 3. Depth 0: the capture search's value only.
  if (nDepth == 0) {
    ResetSearchState();
    EngineLinePrintf("info depth 0 score %d\n", SearchCaptures(-MATE_VALUE, MATE_VALUE));
    EngineLinePrintf("nobestmove\n");
    return;
  }
  // 4. Prepare.
  ResetSearchState();
  Srs.mvsRoot.InitRoot(pos, Search.nBanMoves, Search.wmvBanList);
  Srs.llStartTime = NowMs();
  int nQuiet = pos.LastMove().cptDrw < 0 ? -pos.LastMove().cptDrw : 0;
  if (nQuiet >= 6 && (((nQuiet - 4) / 2) & 7) == 0) Search.bDraw = true;

  // 5. Iterative deepening.
  int mvBest = 0, vlFinal = -MATE_VALUE, vlLast = -MATE_VALUE;
  bool bSettled = false;
  int64_t llLastIteration = 0;
  uint16_t wmvSub[PV_LEN];
  for (int d = 1; d <= nDepth && !Srs.bStop; d++) {
    // a. Progress lines once the search has become long.
    if (Search.bDebug || Srs.bPopPv) EngineLinePrintf("info depth %d\n", d);
    Srs.bPopPv = llLastIteration > 300;
    Srs.bPopCurrMove = llLastIteration > 3000;

    // b. The root moves in order.
    MoveSortStruct &mvsRoot = Srs.mvsRoot;
    mvsRoot.nIndex = 0;
    mvsRoot.ShellSort();
    int vlBest = -MATE_VALUE, nCurrMove = 0;
    bool bScored = false;
    for (int i = 0; i < mvsRoot.nMoveNum; i++) {
      int mv = mvsRoot.mvs[i].wmv;
      if (!pos.MakeMove(mv)) continue;
      nCurrMove++;
      if (Srs.bPopCurrMove || Search.bDebug) {
        uint32_t dw;
        EngineLinePrintf("info currmove %.4s currmovenumber %d\n", Coord(mv, dw), nCurrMove);
      }
      int nNewDepth = pos.InCheck() ? d : d - 1;
      int vl;
      if (vlBest == -MATE_VALUE) {
        vl = -SearchFullWindow(-MATE_VALUE, MATE_VALUE, nNewDepth, wmvSub);
      } else {
        vl = -SearchZeroWindow(-vlBest, nNewDepth);
        if (vl > vlBest) vl = -SearchFullWindow(-MATE_VALUE, -vlBest, nNewDepth, wmvSub);
      }
      pos.UndoMakeMove();
      if (Srs.bStop) break;
      // c. A new best move.
      if (vl <= vlBest) continue;
      Srs.nUnchanged = bScored ? 0 : Srs.nUnchanged + 1;
      bScored = true;
      mvBest = mv;
      vlFinal = vl;
      CopyPv(Srs.wmvPvLine, mv, wmvSub);
      ReportPvInfo(d, vl);
      vlBest = vl;
      if (vl > -WIN_VALUE && vl < WIN_VALUE) {
        vlBest += int(Search.rc4Random.NextLong() & uint32_t(Search.nRandomMask)) -
                  int(Search.rc4Random.NextLong() & uint32_t(Search.nRandomMask));
        if (vlBest == pos.DrawValue()) vlBest--;
      }
      mvsRoot.UpdateRoot(mv);
    }
    if (Srs.bStop) break;

    // d. Limits.
    llLastIteration = Elapsed();
    bool bEnd = false;
    if (Search.nGoMode == UCCI_GO_TIME) {
      if (llLastIteration > TimeOrNodeLimit(Search.nProperTimer, vlBest, vlLast)) {
        if (Search.bPonder) {
          Srs.bPonderStop = true;
        } else {
          bEnd = true;
        }
      }
    } else if (Search.nGoMode == UCCI_GO_NODES) {
      bEnd = Srs.nAllNodes > TimeOrNodeLimit(Search.nNodes, vlBest, vlLast);
    }
    vlLast = vlBest;
    if (bEnd || vlBest > WIN_VALUE || vlBest < -WIN_VALUE) break;

    // e. A forced move or a position where every other move gets mated ends
    // the search as settled.
    mvsRoot.nIndex = 0;
    mvsRoot.ShellSort();
    if (mvsRoot.nMoveNum < 2 || OnlyBestSurvives(d)) {
      bSettled = true;
      break;
    }
  }

  // 6. The result.
  Srs.mvResult = mvBest;
  Srs.vlResult = vlFinal;
  if (mvBest == 0) {
    EngineLinePrintf("nobestmove\n");
    return;
  }
  ReportPvInfo(0, 0);
  WriteMove("bestmove %.4s", mvBest);
  if (Srs.wmvPvLine[1] != 0) WriteMove(" ponder %.4s", Srs.wmvPvLine[1]);
  if (!bSettled) {
    if (vlFinal >= -(WIN_VALUE - 1) && vlFinal <= -301) {
      EngineLinePrintf(" resign");
    } else if (Search.bDraw && vlFinal <= 79 && OwnValue() <= 400) {
      EngineLinePrintf(" draw");
    }
  }
  EngineLinePrintf("\n");
}
