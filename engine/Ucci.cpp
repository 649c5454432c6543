/*
 * Turns lines from the command pipe into UcciCommStruct records and gathers reply text into whole
 * lines for the same pipe. BootLine opens the pipe and must come first; after it IdleLine waits
 * for a command between searches, while BusyLine takes a line if there is one and returns at once.
 * Each hands the line to its own parser. The line, the FEN text and the move list sit in static
 * buffers without a lock, so a record must be carried out before the next line is read.
 */
#include "engine/Ucci.h"

#include <unistd.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/PipeStruct.h"
#include "engine/PositionStruct.h"
#include "engine/UcciEngine.h"

namespace {

// FEN text and moves of the latest command that had them; records point here and own no copy, so
// the next such command overwrites them.
char szFen[LINE_INPUT_MAX_CHAR];
uint32_t dwCoordList[MAX_MOVE_LIST];
char szLineStr[LINE_INPUT_MAX_CHAR];
// Reply text waiting for its newline. nPendingLen stays at 1023 or less, which leaves room for the
// terminating null.
char szPending[1024];
int nPendingLen = 0;

// Case-insensitive prefix test; on a match *lpsz moves past the keyword.
bool StrEatCase(const char *&lpsz, const char *szKeyword) {
  size_t n = std::strlen(szKeyword);
  if (strncasecmp(lpsz, szKeyword, n) != 0) return false;
  lpsz += n;
  return true;
}

bool StrEqvCase(const char *lpsz, const char *szKeyword) {
  return strncasecmp(lpsz, szKeyword, std::strlen(szKeyword)) == 0;
}

// Reads a decimal number clamped to [nMin, nMax]; no digits give nDefault.
int ReadClamped(const char *&lpsz, int nMin, int nMax, int nDefault) {
  bool bNeg = false;
  if (*lpsz == '-' || *lpsz == '+') {
    bNeg = *lpsz == '-';
    lpsz++;
  }
  if (!std::isdigit(static_cast<unsigned char>(*lpsz))) return nDefault;
  long long n = 0;
  while (std::isdigit(static_cast<unsigned char>(*lpsz))) {
    // Once n reaches 10^10 further digits are dropped, so it cannot overflow, yet the pointer
    // still passes the whole number and the next keyword can be matched after it.
    if (n < 10000000000LL) n = n * 10 + (*lpsz - '0');
    lpsz++;
  }
  if (bNeg) n = -n;
  if (n < nMin) return nMin;
  if (n > nMax) return nMax;
  return int(n);
}

// A 4-character move text at p, or 0 when the text is too short.
uint32_t CoordAt(const char *p) {
  uint32_t dw = 0;
  std::memcpy(&dw, p, 4);
  return dw;
}

// Splits by position alone: four characters and one separator per move, the last separator being
// optional. "h2e2 h9g7" has 9 characters, so (9 + 1) / 5 = 2 moves; a cut-off tail as in "h2e2 h9"
// gives 8 / 5 = 1, and empty text gives 0. Above 5123 characters the count is held to the list's
// size.
int ReadMoveList(const char *lpsz, uint32_t *lpdwList) {
  size_t nLen = std::strlen(lpsz);
  int nCount = int(nLen > 5123 ? MAX_MOVE_LIST : (nLen + 1) / 5);
  if (nCount > MAX_MOVE_LIST) nCount = MAX_MOVE_LIST;
  for (int i = 0; i < nCount; i++) {
    const char *p = lpsz + i * 5;
    // Each move has its four characters: (nLen + 1) / 5 guarantees it.
    lpdwList[i] = CoordAt(p);
  }
  return nCount;
}

// The two tests differ in what unknown text means: SwitchOn takes it as off, SwitchNotOff as on.
bool SwitchOn(const char *lpsz) { return StrEqvCase(lpsz, "on") || StrEqvCase(lpsz, "true"); }
bool SwitchNotOff(const char *lpsz) { return !(StrEqvCase(lpsz, "off") || StrEqvCase(lpsz, "false")); }

// Index of the first word the text begins with, or 0 for unknown text. RunSetOption uses it as an
// array index, so each word list must stay as long as its mask table.
int ParseGrade(const char *lpsz, const char *const *lpszWords, int nWords) {
  for (int i = 0; i < nWords; i++) {
    if (StrEqvCase(lpsz, lpszWords[i])) return i;
  }
  return 0;
}

// Names that take a value include the space behind them, so such a name without its space comes
// back as unknown. The value fields are cleared first; for paths szOption then points into the
// line buffer.
int ParseSetOption(const char *lpsz, UcciCommStruct &ucs) {
  ucs.nSpin = 0;
  ucs.bCheck = false;
  ucs.szOption = "";
  if (StrEatCase(lpsz, "batch ")) {
    ucs.nOption = UCCI_OPTION_BATCH;
    ucs.bCheck = SwitchOn(lpsz);
  } else if (StrEatCase(lpsz, "debug ")) {
    ucs.nOption = UCCI_OPTION_DEBUG;
    ucs.bCheck = SwitchOn(lpsz);
  } else if (StrEatCase(lpsz, "ponder ")) {
    ucs.nOption = UCCI_OPTION_PONDER;
    ucs.bCheck = SwitchOn(lpsz);
  } else if (StrEatCase(lpsz, "usehash ")) {
    ucs.nOption = UCCI_OPTION_USEHASH;
    ucs.bCheck = SwitchNotOff(lpsz);
  } else if (StrEatCase(lpsz, "usebook ")) {
    ucs.nOption = UCCI_OPTION_USEBOOK;
    ucs.bCheck = SwitchNotOff(lpsz);
  } else if (StrEatCase(lpsz, "useegtb ")) {
    ucs.nOption = UCCI_OPTION_USEEGTB;
    ucs.bCheck = SwitchNotOff(lpsz);
  } else if (StrEatCase(lpsz, "bookfiles ")) {
    ucs.nOption = UCCI_OPTION_BOOKFILES;
    ucs.szOption = lpsz;
  } else if (StrEatCase(lpsz, "egtbpaths ")) {
    ucs.nOption = UCCI_OPTION_EGTBPATHS;
    ucs.szOption = lpsz;
  } else if (StrEatCase(lpsz, "hashsize ")) {
    ucs.nOption = UCCI_OPTION_HASHSIZE;
    ucs.nSpin = ReadClamped(lpsz, 0, 1024, 0);
  } else if (StrEatCase(lpsz, "threads ")) {
    ucs.nOption = UCCI_OPTION_THREADS;
    ucs.nSpin = ReadClamped(lpsz, 0, 32, 0);
  } else if (StrEatCase(lpsz, "promotion ")) {
    ucs.nOption = UCCI_OPTION_PROMOTION;
    ucs.bCheck = SwitchOn(lpsz);
  } else if (StrEatCase(lpsz, "idle ")) {
    static const char *const cszIdle[] = {"none", "small", "medium", "large"};
    ucs.nOption = UCCI_OPTION_IDLE;
    ucs.nSpin = ParseGrade(lpsz, cszIdle, 4);
  } else if (StrEatCase(lpsz, "pruning ")) {
    ucs.nOption = UCCI_OPTION_PRUNING;
    ucs.bCheck = !StrEqvCase(lpsz, "none");
  } else if (StrEatCase(lpsz, "knowledge ")) {
    ucs.nOption = UCCI_OPTION_KNOWLEDGE;
    ucs.bCheck = !StrEqvCase(lpsz, "none");
  } else if (StrEatCase(lpsz, "randomness ")) {
    static const char *const cszRandom[] = {"none", "tiny", "small", "medium", "large", "huge"};
    ucs.nOption = UCCI_OPTION_RANDOMNESS;
    ucs.nSpin = ParseGrade(lpsz, cszRandom, 6);
  } else if (StrEatCase(lpsz, "style ")) {
    ucs.nOption = UCCI_OPTION_STYLE;
  } else if (StrEatCase(lpsz, "newgame")) {
    ucs.nOption = UCCI_OPTION_NEWGAME;
  } else {
    return UCCI_COMM_UNKNOWN;
  }
  return UCCI_COMM_SETOPTION;
}

// Reads "ponder " or "draw ", not both, then the limit. "go time 60000 movestogo 40" gives
// nDepthNodesTime 60000, nMovesToGo 40 and nIncrement -1, the mark for no increment. Without a
// known limit the search gets depth 32.
int ParseGo(const char *lpsz, UcciCommStruct &ucs) {
  ucs.bPonder = ucs.bDraw = false;
  if (StrEatCase(lpsz, "ponder ")) {
    ucs.bPonder = true;
  } else if (StrEatCase(lpsz, "draw ")) {
    ucs.bDraw = true;
  }
  ucs.nMovesToGo = 1;
  ucs.nIncrement = -1;
  if (StrEatCase(lpsz, "depth ")) {
    ucs.nGoMode = UCCI_GO_DEPTH;
    ucs.nDepthNodesTime = ReadClamped(lpsz, 0, 32, 0);
  } else if (StrEatCase(lpsz, "nodes ")) {
    ucs.nGoMode = UCCI_GO_NODES;
    ucs.nDepthNodesTime = ReadClamped(lpsz, 0, 2000000000, 0);
  } else if (StrEatCase(lpsz, "time ")) {
    ucs.nGoMode = UCCI_GO_TIME;
    ucs.nDepthNodesTime = ReadClamped(lpsz, 0, 2000000000, 0);
    // ReadClamped stops at the space behind the number, hence the leading space in both keywords.
    if (StrEatCase(lpsz, " movestogo ")) {
      ucs.nMovesToGo = ReadClamped(lpsz, 1, 999, 1);
    } else if (StrEatCase(lpsz, " increment ")) {
      ucs.nIncrement = ReadClamped(lpsz, 0, 999999, 0);
    }
  } else {
    ucs.nGoMode = UCCI_GO_DEPTH;
    ucs.nDepthNodesTime = 32;
  }
  return UCCI_COMM_GO;
}

}  // namespace

bool ParsePositionArgs(UcciCommStruct &ucs, char *szArgs) {
  const char *lpsz = szArgs;
  bool bFen = StrEatCase(lpsz, "fen ");
  if (bFen) {
    std::snprintf(szFen, sizeof(szFen), "%s", lpsz);
  } else if (StrEatCase(lpsz, "startpos")) {
    std::snprintf(szFen, sizeof(szFen), "%s", cszStartFen);
  } else {
    return false;
  }
  ucs.szFenStr = szFen;
  ucs.nMoveNum = 0;
  ucs.lpdwMovesCoord = dwCoordList;
  // The move list starts at " moves "; the FEN text ends there.
  for (const char *p = lpsz; *p != '\0'; p++) {
    if (!StrEqvCase(p, " moves ")) continue;
    // szFen was copied from lpsz onwards, so the same offset fits both. With "startpos" szFen
    // holds the start position instead and must not be cut.
    if (bFen) szFen[p - lpsz] = '\0';
    ucs.nMoveNum = ReadMoveList(p + 7, dwCoordList);
    break;
  }
  return true;
}

int ParseIdleCommand(char *szLine, UcciCommStruct &ucs) {
  const char *lpsz = szLine;
  if (StrEqvCase(lpsz, "isready")) return UCCI_COMM_ISREADY;
  if (StrEatCase(lpsz, "setoption ")) return ParseSetOption(lpsz, ucs);
  if (StrEatCase(lpsz, "position ")) {
    return ParsePositionArgs(ucs, szLine + (lpsz - szLine)) ? UCCI_COMM_POSITION : UCCI_COMM_UNKNOWN;
  }
  if (StrEatCase(lpsz, "banmoves ")) {
    ucs.nMoveNum = ReadMoveList(lpsz, dwCoordList);
    ucs.lpdwMovesCoord = dwCoordList;
    return UCCI_COMM_BANMOVES;
  }
  if (StrEatCase(lpsz, "go ")) return ParseGo(lpsz, ucs);
  if (StrEqvCase(lpsz, "stop")) return UCCI_COMM_STOP;
  if (StrEatCase(lpsz, "probe ")) {
    return ParsePositionArgs(ucs, szLine + (lpsz - szLine)) ? UCCI_COMM_PROBE : UCCI_COMM_UNKNOWN;
  }
  if (StrEqvCase(lpsz, "quit")) return UCCI_COMM_QUIT;
  return UCCI_COMM_UNKNOWN;
}

int ParseBusyCommand(char *szLine, UcciCommStruct &ucs) {
  const char *lpsz = szLine;
  if (StrEqvCase(lpsz, "isready")) return UCCI_COMM_ISREADY;
  // Must come before plain "ponderhit", which is a prefix of it and would swallow the draw offer.
  if (StrEqvCase(lpsz, "ponderhit draw")) return UCCI_COMM_PONDERHIT_DRAW;
  if (StrEqvCase(lpsz, "ponderhit")) return UCCI_COMM_PONDERHIT;
  if (StrEqvCase(lpsz, "stop")) return UCCI_COMM_STOP;
  if (StrEqvCase(lpsz, "quit")) return UCCI_COMM_QUIT;
  if (StrEatCase(lpsz, "probe ")) {
    return ParsePositionArgs(ucs, szLine + (lpsz - szLine)) ? UCCI_COMM_PROBE : UCCI_COMM_UNKNOWN;
  }
  return UCCI_COMM_UNKNOWN;
}

// Polls every millisecond and judges the first line only; if that is not "ucci", AIEngine ends
// without booting.
bool BootLine() {
  pipeStd.Open();
  EngineLineReset();
  while (!pipeStd.LineInput(szLineStr)) {
    if (engine_force_exit.load() || pipeStd.bEof) return false;
    usleep(1000);
  }
  return StrEqvCase(szLineStr, "ucci");
}

int IdleLine(UcciCommStruct &ucs, bool bDebug) {
  while (!pipeStd.LineInput(szLineStr)) {
    // A closed command pipe or a forced exit ends the engine like "quit".
    if (engine_force_exit.load() || pipeStd.bEof || pipeStd.bWriteFailed) return UCCI_COMM_QUIT;
    usleep(1000);
  }
  if (bDebug) {
    std::printf("info idleline [%s]\n", szLineStr);
    std::fflush(stdout);
  }
  return ParseIdleCommand(szLineStr, ucs);
}

int BusyLine(UcciCommStruct &ucs, bool bDebug) {
  if (engine_force_exit.load() || pipeStd.bWriteFailed) return UCCI_COMM_QUIT;
  // No line is the normal case during a search and counts as unknown. The end of input is looked
  // at only when no line was delivered, so a delivered command is still handled first.
  if (!pipeStd.LineInput(szLineStr)) return pipeStd.bEof ? UCCI_COMM_QUIT : UCCI_COMM_UNKNOWN;
  if (bDebug) {
    std::printf("info busyline [%s]\n", szLineStr);
    std::fflush(stdout);
  }
  return ParseBusyCommand(szLineStr, ucs);
}

void EngineLineReset() {
  nPendingLen = 0;
  szPending[0] = '\0';
}

void EngineLinePrintf(const char *szFormat, ...) {
  char szPiece[1024];
  va_list ap;
  va_start(ap, szFormat);
  std::vsnprintf(szPiece, sizeof(szPiece), szFormat, ap);
  va_end(ap);
  int nLen = int(std::strlen(szPiece));
  // Cuts the piece to the room left: with 1000 characters pending, at most 23 more fit.
  if (nPendingLen + nLen > 1023) nLen = 1023 - nPendingLen;
  std::memcpy(szPending + nPendingLen, szPiece, size_t(nLen));
  nPendingLen += nLen;
  szPending[nPendingLen] = '\0';
  if (std::memchr(szPending, '\n', size_t(nPendingLen)) != nullptr) {
    pipeStd.LineOutput(szPending);
    EngineLineReset();
  }
}

void EngineLineOutput(const char *szLine) { pipeStd.LineOutput(szLine); }
