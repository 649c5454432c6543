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

struct SearchStruct {
  PositionStruct pos;
  bool bQuit, bPonder, bDraw;
  bool bBatch, bDebug;
  bool bUseHash, bUseBook, bNullMove, bKnowledge, bIdle;
  RC4Struct rc4Random;
  int nGoMode, nNodes, nCountMask;
  int nProperTimer, nMaxTimer;
  int nRandomMask;
  int nBanMoves;
  uint16_t wmvBanList[MAX_BAN_MOVES];
  char szBookFile[BOOK_PATH_LEN];
};

extern SearchStruct Search;

// One whole "go": book, search and the result lines.
void SearchMain(int nDepth);

int SearchFullWindow(int vlAlpha, int vlBeta, int nDepth, uint16_t *lpwmvPv);
int SearchZeroWindow(int vlBeta, int nDepth, bool bNoNull = false);
int SearchCaptures(int vlAlpha, int vlBeta);
int LeafValue(int vlBeta);
bool PollSearchStop();
void ReportPvInfo(int nDepth, int vlScore);

// Counters of the last search, for tools and tests.
int64_t SearchNodes();
void ResetSearchNodes();
int SearchLastBestMove();
int SearchLastScore();
