// The UCCI command parser and the reply writer.
//
// Keywords compare case-insensitively as prefixes of the line. Parsing never
// fails loudly: anything unrecognised comes back as UCCI_COMM_UNKNOWN and is
// ignored by the loop without a reply.
#pragma once

#include <cstdint>

constexpr int MAX_MOVE_LIST = 1024;

enum UcciCommEnum {
  UCCI_COMM_UNKNOWN = 0,
  UCCI_COMM_UCCI = 1,
  UCCI_COMM_ISREADY = 2,
  UCCI_COMM_PONDERHIT = 3,
  UCCI_COMM_PONDERHIT_DRAW = 4,
  UCCI_COMM_STOP = 5,
  UCCI_COMM_SETOPTION = 6,
  UCCI_COMM_POSITION = 7,
  UCCI_COMM_BANMOVES = 8,
  UCCI_COMM_GO = 9,
  UCCI_COMM_PROBE = 10,
  UCCI_COMM_QUIT = 11,
};

enum UcciOptionEnum {
  UCCI_OPTION_UNKNOWN = 0,
  UCCI_OPTION_BATCH,
  UCCI_OPTION_DEBUG,
  UCCI_OPTION_PONDER,
  UCCI_OPTION_USEHASH,
  UCCI_OPTION_USEBOOK,
  UCCI_OPTION_USEEGTB,
  UCCI_OPTION_BOOKFILES,
  UCCI_OPTION_EGTBPATHS,
  UCCI_OPTION_HASHSIZE,
  UCCI_OPTION_THREADS,
  UCCI_OPTION_PROMOTION,
  UCCI_OPTION_IDLE,
  UCCI_OPTION_PRUNING,
  UCCI_OPTION_KNOWLEDGE,
  UCCI_OPTION_RANDOMNESS,
  UCCI_OPTION_STYLE,
  UCCI_OPTION_NEWGAME,
};

enum UcciGradeEnum {
  UCCI_GRADE_NONE = 0,
  UCCI_GRADE_TINY,
  UCCI_GRADE_SMALL,
  UCCI_GRADE_MEDIUM,
  UCCI_GRADE_LARGE,
  UCCI_GRADE_HUGE
};

enum UcciGoEnum { UCCI_GO_DEPTH = 0, UCCI_GO_NODES = 1, UCCI_GO_TIME = 2 };

struct UcciCommStruct {
  // setoption
  int nOption;
  int nSpin;             // numbers, grades
  bool bCheck;           // switches
  const char *szOption;  // paths and texts
  // position, probe, banmoves
  const char *szFenStr;
  int nMoveNum;
  const uint32_t *lpdwMovesCoord;
  // go
  int nGoMode;
  bool bPonder, bDraw;
  int nDepthNodesTime;  // depth, nodes or time
  int nMovesToGo;       // with nIncrement < 0: moves to go
  int nIncrement;       // >= 0 when an increment was given
};

// Parses one line read while idle. The line buffer is modified in place and
// must outlive the command (texts point into it or into static buffers).
int ParseIdleCommand(char *szLine, UcciCommStruct &ucs);
// Parses one line read during a search: only isready, ponderhit, stop, quit
// and probe count.
int ParseBusyCommand(char *szLine, UcciCommStruct &ucs);
// Parses "fen ..." or "startpos" with an optional move list.
bool ParsePositionArgs(UcciCommStruct &ucs, char *szArgs);

// Waits for the first line; true when it begins with "ucci". Gives up when
// engine_force_exit is set or the input ends.
bool BootLine();
int IdleLine(UcciCommStruct &ucs, bool bDebug);
int BusyLine(UcciCommStruct &ucs, bool bDebug);

// Formatted reply: flushed with an empty line after it as soon as it holds a
// newline.
void EngineLinePrintf(const char *szFormat, ...) __attribute__((format(printf, 1, 2)));
// Unformatted reply written as one line.
void EngineLineOutput(const char *szLine);
void EngineLineReset();
