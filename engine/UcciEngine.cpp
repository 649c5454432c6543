/*
 * Runs the engine as one process-wide session: AIEngine waits for the greeting, boots, then reads
 * and carries out commands one at a time until Search.bQuit is set, and frees the hash table.
 * Commands mostly work by writing the shared record Search; "go" turns its limits into a depth or
 * a budget and calls SearchMain, which returns when the search is over. File hooks and the data
 * directory must be set before AIEngine, as booting already looks for the book.
 */
#include "engine/UcciEngine.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/HashTable.h"
#include "engine/PipeStruct.h"
#include "engine/PreGen.h"
#include "engine/Search.h"

std::atomic<bool> engine_force_exit{false};

namespace {

// Held by AIEngine for its whole run, since two sessions would share Search, the hash table and
// the line buffers.
std::atomic<bool> bEngineRunning{false};
bool bHooks = false;
EngineFileHooks hooks;
// Empty or ending in a slash, so ReadDataFile can simply put the file name behind it.
char szDataDir[1024] = "";
bool bPonderOption = false;  // "ponder" option: timed searches get a quarter more
PositionStruct posProbe;     // scratch position of "probe"

constexpr int DEFAULT_HASH_SCALE = 20;  // 2^20 items of 16 bytes: 16 MB

// Returns the file in a malloc block that the caller must free; the outputs are written only on
// success. The extra byte keeps the request above zero for an empty file.
bool ReadPlainFile(const char *szPath, unsigned char **lppData, size_t *lpnSize) {
  FILE *fp = std::fopen(szPath, "rb");
  if (fp == nullptr) return false;
  bool bOk = std::fseek(fp, 0, SEEK_END) == 0;
  long nSize = bOk ? std::ftell(fp) : -1;
  bOk = nSize >= 0 && std::fseek(fp, 0, SEEK_SET) == 0;
  unsigned char *lp = bOk ? static_cast<unsigned char *>(std::malloc(size_t(nSize) + 1)) : nullptr;
  bOk = lp != nullptr && std::fread(lp, 1, size_t(nSize), fp) == size_t(nSize);
  std::fclose(fp);
  if (!bOk) {
    std::free(lp);
    return false;
  }
  *lppData = lp;
  *lpnSize = size_t(nSize);
  return true;
}

bool ReadDataFile(const char *szName, unsigned char **lppData, size_t *lpnSize) {
  if (bHooks && hooks.lpfnReadWholeFile != nullptr) return hooks.lpfnReadWholeFile(szName, lppData, lpnSize);
  char szPath[2048];
  int n = std::snprintf(szPath, sizeof(szPath), "%s%s", szDataDir, szName);
  if (n < 0 || size_t(n) >= sizeof(szPath)) return false;
  return ReadPlainFile(szPath, lppData, lpnSize);
}

bool FileExists(const char *szPath) {
  struct stat st;
  return stat(szPath, &st) == 0;
}

bool WriteWholeFile(const char *szPath, const unsigned char *lpData, size_t nSize) {
  // Written beside the target first, so a failed copy never leaves half a book.
  char szTemp[2048];
  int n = std::snprintf(szTemp, sizeof(szTemp), "%s.part", szPath);
  if (n < 0 || size_t(n) >= sizeof(szTemp)) return false;
  FILE *fp = std::fopen(szTemp, "wb");
  if (fp == nullptr) return false;
  bool bOk = std::fwrite(lpData, 1, nSize, fp) == nSize;
  // fclose stands first so that the file is closed even after a failed write; it also flushes
  // buffered data, so its result counts too.
  bOk = std::fclose(fp) == 0 && bOk;
  if (bOk) bOk = std::rename(szTemp, szPath) == 0;
  if (!bOk) std::remove(szTemp);
  return bOk;
}

// Gives the scale in items, not bytes. For 100 MB the loop stops at nLog = 6, since 100 < 128, so
// 2^26 bytes or 64 MB are used and 26 - 4 = 22 is returned. Sizes below 32 MB, zero included, give
// 20.
int HashScaleOf(int nMegabytes) {
  // 2^(20 + floor(log2 n)) bytes, at least 16 MB: items are 16 bytes.
  int nLog = 0;
  while (nMegabytes >= 2 << nLog) nLog++;
  int nBytesScale = 20 + (nMegabytes > 0 ? nLog : 0);
  if (nBytesScale < 24) nBytesScale = 24;
  return nBytesScale - 4;
}

// Clears bQuit too, which an earlier run may have left set. The book path is not touched:
// EngineBoot has already filled it.
void SetDefaults() {
  Search.nBanMoves = 0;
  Search.bBatch = Search.bDebug = Search.bQuit = false;
  Search.bUseHash = Search.bUseBook = Search.bNullMove = Search.bKnowledge = true;
  Search.bIdle = false;
  Search.nCountMask = 4095;
  Search.nRandomMask = 0;
  Search.bPonder = Search.bDraw = false;
  PreEval.bPromotion = false;
  bPonderOption = false;
  Search.rc4Random.InitRand();
}

void SetBookFile(const char *szValue) {
  if (std::strncmp(szValue, "/", 1) == 0 || std::strncmp(szValue, "~/", 2) == 0) {
    if (std::strlen(szValue) < BOOK_PATH_LEN) std::snprintf(Search.szBookFile, BOOK_PATH_LEN, "%s", szValue);
    return;
  }
  char szPath[BOOK_PATH_LEN];
  // Located in a local buffer first, so a name that is too long leaves the old book path in place.
  if (LocatePath(szPath, sizeof(szPath), szValue)) std::memcpy(Search.szBookFile, szPath, BOOK_PATH_LEN);
}

void RunSetOption(const UcciCommStruct &ucs) {
  // Indexed by the grades from ParseGrade. Each mask is a power of two less one: "small" idle
  // gives 1023, a poll every 1024 counts instead of every 4096.
  static const int cnIdleMasks[4] = {4095, 1023, 255, 63};
  static const int cnRandomMasks[6] = {0, 1, 3, 7, 15, 31};
  switch (ucs.nOption) {
    case UCCI_OPTION_BATCH: Search.bBatch = ucs.bCheck; break;
    case UCCI_OPTION_DEBUG: Search.bDebug = ucs.bCheck; break;
    case UCCI_OPTION_PONDER: bPonderOption = ucs.bCheck; break;
    case UCCI_OPTION_USEHASH: Search.bUseHash = ucs.bCheck; break;
    case UCCI_OPTION_USEBOOK: Search.bUseBook = ucs.bCheck; break;
    case UCCI_OPTION_BOOKFILES: SetBookFile(ucs.szOption); break;
    case UCCI_OPTION_HASHSIZE:
      if (!NewHash(HashScaleOf(ucs.nSpin))) {
        // The old table stays; the operator learns why the size did not change.
        std::fprintf(stderr, "engine: no memory for a hash table of %d MB, keeping %d MB\n", ucs.nSpin,
                     int((size_t(nHashMask) + 1) * sizeof(HashStruct) >> 20));
      }
      break;
    case UCCI_OPTION_PROMOTION: PreEval.bPromotion = ucs.bCheck; break;
    case UCCI_OPTION_IDLE:
      Search.bIdle = ucs.nSpin != 0;
      Search.nCountMask = cnIdleMasks[ucs.nSpin];
      break;
    case UCCI_OPTION_PRUNING: Search.bNullMove = ucs.bCheck; break;
    case UCCI_OPTION_KNOWLEDGE: Search.bKnowledge = ucs.bCheck; break;
    case UCCI_OPTION_RANDOMNESS: Search.nRandomMask = cnRandomMasks[ucs.nSpin]; break;
    default: break;  // useegtb, egtbpaths, threads, style, newgame: nothing to do
  }
}

// Replays the moves, then makes the result the root at distance 0. The ban list is emptied, so
// "banmoves" has to follow "position".
void RunPosition(const UcciCommStruct &ucs) {
  BuildPos(Search.pos, ucs);
  Search.pos.nDistance = 0;
  Search.pos.PreEvaluate();
  Search.nBanMoves = 0;
}

// Replaces the former list. ReadMoveList stops at 1024 moves, which is also the size of
// wmvBanList; the two constants must stay in step.
void RunBanMoves(const UcciCommStruct &ucs) {
  Search.nBanMoves = ucs.nMoveNum;
  for (int i = 0; i < ucs.nMoveNum; i++) {
    int mv = COORD_MOVE(ucs.lpdwMovesCoord[i]);
    Search.wmvBanList[i] = uint16_t(mv);
  }
}

// Limits are stored before SearchMain starts, for it runs to its end inside this call. Node and
// time searches pass UNIQUE_MAX_DEPTH as the depth and leave an earlier stop to their budgets.
void RunGo(const UcciCommStruct &ucs) {
  Search.bPonder = ucs.bPonder;
  Search.bDraw = ucs.bDraw;
  Search.nGoMode = ucs.nGoMode;
  switch (ucs.nGoMode) {
    case UCCI_GO_DEPTH: SearchMain(ucs.nDepthNodesTime); break;
    case UCCI_GO_NODES:
      Search.nNodes = ucs.nDepthNodesTime;
      SearchMain(UNIQUE_MAX_DEPTH);
      break;
    default:
      TimeBudget(ucs.nDepthNodesTime, ucs.nMovesToGo, ucs.nIncrement, bPonderOption, Search.nProperTimer,
                 Search.nMaxTimer);
      SearchMain(UNIQUE_MAX_DEPTH);
      break;
  }
}

}  // namespace

void SetEngineFileHooks(const EngineFileHooks *lpHooks) {
  bHooks = lpHooks != nullptr;
  if (bHooks) hooks = *lpHooks;
}

void SetEngineDataDir(const char *szDir) {
  size_t n = std::strlen(szDir);
  if (n + 2 > sizeof(szDataDir)) return;
  std::memcpy(szDataDir, szDir, n + 1);
  if (n > 0 && szDataDir[n - 1] != '/') std::strcat(szDataDir, "/");
}

// Uses 64 bits because time * 10 can pass the int range. 60000 ms for 40 moves give a proper time
// of 1500; the factor 11 - 40 is raised to 5, so the maximum is 30000, then cut to ten times
// proper, 15000. The ponder quarter comes before that cap and raises it: 1875 and 18750.
void TimeBudget(int nTime, int nMovesToGo, int nIncrement, bool bPonderOpt, int &nProper, int &nMax) {
  int64_t t = nTime, llProper, llMax;
  if (nIncrement >= 0) {
    llProper = t / 20 + nIncrement;
    llMax = t / 2;
  } else {
    int n = nMovesToGo < 1 ? 1 : nMovesToGo;
    llProper = t / n;
    llMax = t * (11 - n > 5 ? 11 - n : 5) / 10;
  }
  if (bPonderOpt) llProper += llProper / 4;
  if (llMax > llProper * 10) llMax = llProper * 10;
  nProper = int(llProper > 0x7FFFFFFF ? 0x7FFFFFFF : llProper);
  nMax = int(llMax > 0x7FFFFFFF ? 0x7FFFFFFF : llMax);
}

// True means only that the path fits into szPath; a failed copy is not reported. Absolute and "~/"
// names pass unchanged, others go behind the writable directory. A file already there is kept, and
// a missing one is copied from the data files.
bool LocatePath(char *szPath, size_t nPathLen, const char *szName) {
  if (std::strncmp(szName, "/", 1) == 0 || std::strncmp(szName, "~/", 2) == 0) {
    if (std::strlen(szName) >= nPathLen) return false;
    std::snprintf(szPath, nPathLen, "%s", szName);
    return true;
  }
  const char *szDir = bHooks ? hooks.szWritableDir : "";
  int n = std::snprintf(szPath, nPathLen, "%s%s", szDir, szName);
  if (n < 0 || size_t(n) >= nPathLen) return false;
  if (!FileExists(szPath)) {
    unsigned char *lpData = nullptr;
    size_t nSize = 0;
    if (ReadDataFile(szName, &lpData, &nSize)) {
      WriteWholeFile(szPath, lpData, nSize);
      std::free(lpData);
    }
  }
  if (bHooks && hooks.lpfnLog != nullptr) {
    char szLine[BOOK_PATH_LEN + 16];
    std::snprintf(szLine, sizeof(szLine), "path: %s", szPath);
    hooks.lpfnLog(szLine);
  }
  return true;
}

void BuildPos(PositionStruct &pos, const UcciCommStruct &ucs) {
  pos.FromFen(ucs.szFenStr);
  for (int i = 0; i < ucs.nMoveNum; i++) {
    int mv = COORD_MOVE(ucs.lpdwMovesCoord[i]);
    if (mv == 0) break;  // a square off the board ends the list
    // A refused move is left out and the list goes on with the next one.
    if (!pos.LegalMove(mv) || !pos.MakeMove(mv)) continue;
    // Repetitions and the quiet-ply count start afresh after a capture.
    if (pos.LastMove().cptDrw > 0) pos.SetIrrev();
  }
}

void PopLeaf(PositionStruct &pos) {
  // The capture search runs on the search record's position: lend it the
  // probe position and give the old one back.
  static PositionStruct posSaved;
  posSaved = Search.pos;
  Search.pos = pos;
  Search.pos.nDistance = 0;
  ResetSearchNodes();
  int vl = SearchCaptures(-MATE_VALUE, MATE_VALUE);
  Search.pos = posSaved;
  EngineLinePrintf("pophash lowerbound %d depth 0 upperbound %d depth 0\n", vl, vl);
}

// The hash table is asked first. The leaf search needs bIdle, because PopLeaf swaps out
// Search.pos, which a running search is using.
void ProbeCommand(const UcciCommStruct &ucs, bool bIdle) {
  BuildPos(posProbe, ucs);
  if (!PopHash(posProbe) && bIdle) PopLeaf(posProbe);
}

bool EngineBoot() {
  LocatePath(Search.szBookFile, BOOK_PATH_LEN, "BOOK.DAT");
  PreGenInit();
  // A table that already has the default size is only cleared; otherwise it is built anew, and
  // booting fails if there is no memory for it.
  if (hshItems == nullptr || nHashMask + 1 != (1 << DEFAULT_HASH_SCALE)) {
    DelHash();
    if (!NewHash(DEFAULT_HASH_SCALE)) return false;
  } else {
    ClearHash();
  }
  SetDefaults();
  Search.pos.FromFen(cszStartFen);
  Search.pos.nDistance = 0;
  Search.pos.PreEvaluate();
  return true;
}

void EngineRunCommand(int nCommand, UcciCommStruct &ucs) {
  switch (nCommand) {
    case UCCI_COMM_ISREADY: EngineLineOutput("readyok"); break;
    case UCCI_COMM_SETOPTION: RunSetOption(ucs); break;
    case UCCI_COMM_POSITION: RunPosition(ucs); break;
    case UCCI_COMM_BANMOVES: RunBanMoves(ucs); break;
    case UCCI_COMM_GO: RunGo(ucs); break;
    case UCCI_COMM_STOP: EngineLineOutput("nobestmove"); break;
    case UCCI_COMM_PROBE: ProbeCommand(ucs, true); break;
    case UCCI_COMM_QUIT: Search.bQuit = true; break;
    default: break;
  }
}

void EngineShutdown() { DelHash(); }

int AIEngine() {
  bool bExpected = false;
  if (!bEngineRunning.compare_exchange_strong(bExpected, true)) return 0;
  // A reader that went away must end the engine, not the process.
  signal(SIGPIPE, SIG_IGN);
  // EngineBoot runs only after the greeting, so other input ends the run without allocating the
  // hash table.
  if (BootLine() && EngineBoot()) {
    EngineLineOutput("ucciok");
    while (!Search.bQuit) {
      // Not initialised: a parser fills only fields of its own command, so read none that do not
      // belong to nCommand.
      UcciCommStruct ucs;
      int nCommand = IdleLine(ucs, Search.bDebug);
      EngineRunCommand(nCommand, ucs);
    }
    EngineShutdown();
    EngineLineOutput("bye");
  }
  bEngineRunning.store(false);
  return 0;
}
