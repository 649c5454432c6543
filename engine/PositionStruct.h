// The engine's position: board, incremental hash and values, undo stack,
// repetition index; move generation, check and chase detection and the
// repetition and draw verdicts. One position lives in the search record; the
// command loop and the book build scratch copies.
#pragma once

#include <cstdint>

#include "engine/PreEval.h"
#include "engine/PreGen.h"

constexpr int MAX_MOVE_NUM = 1024;   // undo records
constexpr int MAX_GEN_MOVES = 128;   // pseudo-legal moves of one position fit with room
constexpr int REP_HASH_MASK = 4095;  // repetition index size - 1
constexpr int CHECK_MULTI = 48;      // check code of two checkers or facing kings

constexpr int MATE_VALUE = 10000;
constexpr int BAN_VALUE = MATE_VALUE - 100;  // repetition win, 9900
constexpr int WIN_VALUE = MATE_VALUE - 200;  // above this a mate is found, 9800
constexpr int DRAW_VALUE = 20;

struct MoveStruct {
  uint16_t wmv;
  int16_t wvl;
};

struct RollbackStruct {
  ZobristStruct zobr;
  int vlRed, vlBlack;
  uint16_t wmv;
  int8_t cptDrw;  // captured piece (> 0), else minus the quiet plies (saturating at -100)
  int8_t chkChs;  // > 0 checker after the move, < 0 minus the chased in-side offset
};

struct PositionStruct {
  int sdPlayer;
  uint8_t ucpcSquares[256];
  uint8_t ucsqPieces[48];
  ZobristStruct zobr;
  uint32_t dwBitPiece;
  uint16_t wBitRanks[16];
  uint16_t wBitFiles[16];
  int vlRed, vlBlack;
  int nMoveNum, nDistance;
  RollbackStruct rbsList[MAX_MOVE_NUM];
  // Wide enough for every undo index, so no repetition is missed however long
  // the quiet stretch.
  uint16_t wRepHash[REP_HASH_MASK + 1];

  // ---- set-up ----
  void ClearBoard();
  void SetIrrev();  // restart the undo stack at the current position
  void FromFen(const char *szFen);
  void ToFen(char *szFen) const;  // at least 128 bytes
  static int FenPiece(int nArg);
  void Mirror();

  // ---- incremental updates ----
  void AddPiece(int sq, int pc, bool bDel = false);
  // Inline: defined beside MakeMove and UndoMakeMove, their only callers.
  inline int MovePiece(int mv);
  inline void UndoMovePiece(int mv, int pcCaptured);
  int Promote(int sq);
  void UndoPromote(int sq, int pcCaptured);

  // ---- making moves ----
  bool MakeMove(int mv);
  void UndoMakeMove();
  void NullMove();
  void UndoNullMove();
  const RollbackStruct &LastMove() const { return rbsList[nMoveNum - 1]; }
  bool InCheck() const { return LastMove().chkChs > 0; }
  bool CanPromote() const;
  // The hash key the position would have after a move (not a promotion), so
  // its table item can be fetched while the move is being made.
  uint32_t KeyAfter(int mv) const;
  // Pseudo-legal move keeps the mover's king safe: what MakeMove would accept
  // with room on the undo stack (perft's leaves, the evasion list).
  bool KeepsKingSafe(int mv);
  // What a move may expose its own king to, judged before it is made: 0 when
  // nothing (no check test needed); EXPOSE_ALL (in check, or a king move)
  // when only the whole check test after the move can tell; else the lines
  // it opens or fills, which LineExposed tests without making the move.
  enum : unsigned { EXPOSE_RANK = 1, EXPOSE_FILE = 2, EXPOSE_KNIGHT = 4, EXPOSE_ALL = 8 };
  // Both inline: defined beside MakeMove, which asks them for every move.
  inline unsigned Exposure(int mv) const;
  inline bool LineExposed(int mv, unsigned nExposure) const;
  // How many of the pseudo-legal moves keep the king safe (perft's leaves).
  int CountKingSafe(const MoveStruct *lpmvs, int nMoves);

  // ---- attacks ----
  // Check code of the side to move (or of side sd): 0, the checker's number,
  // or CHECK_MULTI. Lazy: any non-zero code once a checker is seen.
  int CheckedBy(bool bLazy = false) const { return CheckedBy(sdPlayer, bLazy); }
  int CheckedBy(int sd, bool bLazy) const;
  int ChasedBy(int mv) const;
  // Whether side sd defends sq, not counting a piece on sqExcept (which still
  // blocks lines). Most callers except no square: their copy drops every
  // except test.
  bool Protected(int sd, int sq, int sqExcept = 0) const {
    return sqExcept == 0 ? ProtectedBut<false>(sd, sq, 0) : ProtectedBut<true>(sd, sq, sqExcept);
  }

  // ---- rules ----
  bool LegalMove(int mv) const;
  bool IsMate();
  // Most positions never occurred before: the index answers without a scan.
  int RepStatus(int nRecur = 1) const { return wRepHash[zobr.dwKey & REP_HASH_MASK] == 0 ? 0 : RepScan(nRecur); }
  // Inline: asked at every node.
  bool IsDraw() const {
    if (!PreEval.bPromotion && (dwBitPiece & 0xFFE0FFE0) == 0) return true;
    return nMoveNum == MAX_MOVE_NUM || LastMove().cptDrw <= -100;
  }
  int DrawValue() const { return (nDistance & 1) == 0 ? -DRAW_VALUE : DRAW_VALUE; }
  int RepValue(int nRepStatus) const;

  // ---- generation ----
  int GenCapMoves(MoveStruct *lpmvs) const;
  int GenNonCapMoves(MoveStruct *lpmvs) const;
  // Each writes at most MAX_GEN_MOVES moves; together as well. GenAllMoves
  // gives every move the value 0.
  int GenAllMoves(MoveStruct *lpmvs) const;
  int MvvLva(int sqDst, int pcCaptured, int nLva) const;

  // ---- checks ----
  // The first broken invariant of the records ("board", "piece list", "hash",
  // "mover in check", ...), or nullptr for a whole position. Debug builds
  // assert it after every move made or taken back.
  const char *Failure() const;
  bool GoodCap(int mv) const;

  // ---- evaluation (PreEval.cpp) ----
  void PreEvaluate();
  int Material() const { return (sdPlayer == 0 ? vlRed - vlBlack : vlBlack - vlRed) + PreEval.vlAdvanced; }
  int Evaluate(int vlAlpha, int vlBeta) const;
  int AdvisorShape() const;
  int StringHold() const;
  int RookMobility() const;
  int KnightTrap() const;

 private:
  void SetCheckOnRecord0();
  int RepScan(int nRecur) const;
  template <bool bValued>
  int GenCaptures(MoveStruct *lpmvs) const;
  template <bool bExcept>
  bool ProtectedBut(int sd, int sq, int sqExcept) const;
  // CheckedBy's body, inline in MakeMove's check of the side to move.
  inline int CheckCode(int sd, bool bLazy) const;
};

// Move text: "h2e2"; returns 0 for text that names a square off the board.
uint32_t MOVE_COORD(int mv);
int COORD_MOVE(uint32_t dwMoveStr);
