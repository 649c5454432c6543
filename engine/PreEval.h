// Evaluation tables prepared per search: the piece-square values of both
// sides interpolated by material and attack, and the king-shelter values.
// PositionStruct::PreEvaluate fills them; the incremental values of every
// position are sums of these tables.
#pragma once

#include <cstdint>

struct PreEvalStruct {
  bool bPromotion;  // advisors and bishops on a back rank may turn into pawns ("promotion" option)
  int vlAdvanced;   // side-to-move bonus, added by Material()
  // Piece-square values by piece kind (KING .. PAWN) and square, red's and
  // black's each seen from their own side; AddPiece and MovePiece add them
  // into vlRed and vlBlack.
  uint8_t ucvlRedPieces[7][256];
  uint8_t ucvlBlackPieces[7][256];
};

// The pattern terms' weights of the same preparation (PositionStruct's
// AdvisorShape and the terms after it read them).
struct PreEvalExStruct {
  int vlBlackAdvisorLeakage, vlRedAdvisorLeakage;  // exposed-palace penalties, by the attacker's strength
  int vlHollowThreat[16];                          // empty-palace cannon threat, by distance index
  int vlCentralThreat[16];                         // central cannon threat, by distance index
  int vlRedBottomThreat[16];                       // against red, by cannon x
  int vlBlackBottomThreat[16];                     // against black, by cannon x
  uint8_t cPopCnt16[65536];                        // bits set in each 16-bit word (rook mobility)
  bool bPopCntReady;                               // cPopCnt16 is filled (once per process)
  // Development switch for the match tool: replace the ten open square tables
  // by their averages, to measure what the tables are worth. Never set by the
  // command loop.
  bool bFlatTables;
};

extern PreEvalStruct PreEval;
extern PreEvalExStruct PreEvalEx;
