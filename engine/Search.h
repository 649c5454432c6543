// The search: iterative deepening over a principal-variation search with
// null-move pruning, internal iterative deepening, check and single-reply
// extensions and a capture search at the leaves; the opening book at the
// root. Everything lives in the process-wide record Search; one "go" runs
// SearchMain once on the engine thread.
#pragma once

#include <cstdint>

#include "engine/MoveSortStruct.h"
#include "engine/PositionStruct.h"
#include "engine/RC4Struct.h"

constexpr int LIMIT_DEPTH = 64;  // deepest distance searched
constexpr int UNIQUE_MAX_DEPTH = 32;
constexpr int MAX_BAN_MOVES = 1024;
constexpr int BOOK_PATH_LEN = 1024;

// The engine's settings and the position it searches: written by the
// command loop between searches (options, "position", "banmoves", "go"),
// read by the search. Engine thread only.
struct SearchStruct {
  PositionStruct pos;   // the root of the next search; the search makes and undoes its moves here
  bool bQuit;           // "quit" seen (or the player forced an exit): the command loop ends
  bool bPonder;         // the running "go" ponders: no time or node limit until "ponderhit"
  bool bDraw;           // the opponent offered a draw ("go draw", "ponderhit draw"), or the quiet count suggests one
  bool bBatch;          // no command reading during a search (tools and benchmarks)
  bool bDebug;          // progress lines for every depth and move; command lines traced to stdout
  bool bUseHash;        // hash table values may end a node (the move is used either way)
  bool bUseBook;        // the opening book is asked before searching
  bool bNullMove;       // null-move pruning; off also halves the time and node budgets
  bool bKnowledge;      // full evaluation; off: material and piece squares only
  bool bIdle;           // "idle" option: the search sleeps 1 ms at every poll
  RC4Struct rc4Random;  // book choice and root randomness
  int nGoMode;          // UCCI_GO_DEPTH, UCCI_GO_NODES or UCCI_GO_TIME of the running "go"
  int nNodes;           // node budget of "go nodes"; the hard stop is four times it
  int nCountMask;       // the search polls when the poll counter AND this mask is 0
  int nProperTimer;     // ms: no new iteration once an iteration ends past this (TimeBudget)
  int nMaxTimer;        // ms: the hard limit, checked at every poll
  int nRandomMask;      // "randomness" option: up to this much noise on root scores
  int nBanMoves;        // root moves "banmoves" forbids, cleared by "position"
  uint16_t wmvBanList[MAX_BAN_MOVES];
  char szBookFile[BOOK_PATH_LEN];  // the book's path ("bookfiles" option, else the located "BOOK.DAT")
};

extern SearchStruct Search;

// One whole "go": book, search and the result lines.
void SearchMain(int nDepth);

int SearchFullWindow(int vlAlpha, int vlBeta, int nDepth, uint16_t *lpwmvPv);
int SearchZeroWindow(int vlBeta, int nDepth, bool bNoNull = false);
int SearchCaptures(int vlAlpha, int vlBeta);
bool PollSearchStop();
void ReportPvInfo(int nDepth, int vlScore);

// Counters of the last search, for tools and tests.
int64_t SearchNodes();
void ResetSearchNodes();
int SearchLastBestMove();
int SearchLastScore();
