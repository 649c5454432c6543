// Evaluation tables prepared per search: the piece-square values of both
// sides interpolated by material and attack, and the king-shelter values.
// PositionStruct::PreEvaluate fills them; the incremental values of every
// position are sums of these tables.
#pragma once

#include <cstdint>

struct PreEvalStruct {
  bool bPromotion;  // advisors and bishops on a back rank may turn into pawns
  int vlAdvanced;   // side-to-move bonus
  uint8_t ucvlRedPieces[7][256];
  uint8_t ucvlBlackPieces[7][256];
};

struct PreEvalExStruct {
  int vlBlackAdvisorLeakage, vlRedAdvisorLeakage;  // exposed-palace penalties
  int vlHollowThreat[16];                          // by distance index
  int vlCentralThreat[16];                         // by distance index
  int vlRedBottomThreat[16];                       // against red, by cannon x
  int vlBlackBottomThreat[16];                     // against black, by cannon x
  uint8_t cPopCnt16[65536];
  bool bPopCntReady;
  // Development switch for the match tool: replace the ten open square tables
  // by their averages, to measure what the tables are worth. Never set by the
  // command loop.
  bool bFlatTables;
};

extern PreEvalStruct PreEval;
extern PreEvalExStruct PreEvalEx;
