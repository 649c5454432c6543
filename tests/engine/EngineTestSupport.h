// Shared set-up for the engine tests: the tables are process-wide, so they
// are built once; positions come from UCCI position arguments.
#pragma once

#include <cstdio>
#include <string>

#include "engine/PositionStruct.h"
#include "engine/UcciEngine.h"

inline void InitEngineTables() {
  static bool bDone = false;
  if (bDone) return;
  PreGenInit();
  bDone = true;
}

// Sets pos from "fen ... [moves ...]" or "startpos [moves ...]" and prepares
// its evaluation.
inline void SetPosition(PositionStruct &pos, const std::string &args) {
  InitEngineTables();
  static char szLine[8192];
  std::snprintf(szLine, sizeof(szLine), "position %s", args.c_str());
  UcciCommStruct ucs;
  ParseIdleCommand(szLine, ucs);
  BuildPos(pos, ucs);
  pos.nDistance = 0;
  pos.PreEvaluate();
}

// The evaluation switches are process-wide: a test that sets them holds one
// of these, so the next test starts from the same switches however this one
// ends (a failed ASSERT returns early).
class PreEvalFlagsGuard {
 public:
  PreEvalFlagsGuard() : bPromotion(PreEval.bPromotion), bFlatTables(PreEvalEx.bFlatTables) {}
  ~PreEvalFlagsGuard() {
    PreEval.bPromotion = bPromotion;
    PreEvalEx.bFlatTables = bFlatTables;
  }
  PreEvalFlagsGuard(const PreEvalFlagsGuard &) = delete;
  PreEvalFlagsGuard &operator=(const PreEvalFlagsGuard &) = delete;

 private:
  bool bPromotion, bFlatTables;
};

inline int Mv(const char *sz) {
  uint32_t dw = 0;
  for (int i = 0; i < 4; i++) reinterpret_cast<char *>(&dw)[i] = sz[i];
  return COORD_MOVE(dw);
}

inline std::string MoveText(int mv) {
  uint32_t dw = MOVE_COORD(mv);
  return std::string(reinterpret_cast<const char *>(&dw), 4);
}

inline std::string Fen(const PositionStruct &pos) {
  char sz[256];
  pos.ToFen(sz);
  return sz;
}
