#include "engine/PreEval.h"

#include <cstring>

#include "engine/PositionStruct.h"

PreEvalStruct PreEval;
PreEvalExStruct PreEvalEx;

namespace {

#include "engine/EvalTables.inc"

const int cvlHollowThreat[16] = {0, 0, 0, 0, 0, 0, 60, 65, 70, 75, 80, 80, 80, 0, 0, 0};
const int cvlCentralThreat[16] = {0, 0, 0, 0, 0, 0, 50, 45, 40, 35, 30, 30, 30, 0, 0, 0};
const int cvlBottomThreat[16] = {0, 0, 0, 40, 30, 0, 0, 0, 0, 0, 30, 40, 0, 0, 0, 0};
const int cnHoldValue[48] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 2, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 2, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0,
};

struct HoldBonusTable {
  int v[512];
  constexpr HoldBonusTable() : v() {
    for (int i = 1; i <= 7; i++) v[256 + i] = v[256 - i] = 40 - 4 * i;
    for (int i = 1; i <= 8; i++) v[256 + 16 * i] = v[256 - 16 * i] = 44 - 4 * i;
  }
};
constexpr HoldBonusTable ccHoldBonus;

// Each square's knight jumps that do not land on the edge (the board's ring
// or a palace centre), with their legs; a destination of 0 ends the list.
// Only these jumps can be a knight's good squares.
struct KnightRoomTable {
  struct Jump {
    uint8_t sqDst = 0, sqLeg = 0;
  };
  Jump v[256][9];
  static constexpr bool Edge(int sq) {
    int x = FILE_X(sq), y = RANK_Y(sq);
    return x == FILE_LEFT || x == FILE_RIGHT || y == RANK_TOP || y == RANK_BOTTOM || sq == COORD_XY(7, 4) ||
           sq == COORD_XY(7, 11);
  }
  constexpr KnightRoomTable() : v() {
    for (int sq = 0; sq < 256; sq++) {
      if (!cbcInBoard[sq]) continue;
      int n = 0;
      for (int d : ccKnightDelta) {
        int sqDst = sq + d;
        if (sqDst < 0 || sqDst > 255 || !cbcInBoard[sqDst] || Edge(sqDst)) continue;
        v[sq][n++] = {uint8_t(sqDst), uint8_t(sq + ccKnightPinTab[d + 256])};
      }
    }
  }
};
constexpr KnightRoomTable ccKnightRoom;

// Replaces every non-zero board value of a table by the table's average: what
// the table is worth beyond its piece's material.
void Flatten(uint8_t *lpTable) {
  int nSum = 0, nCount = 0;
  for (int sq = 0; sq < 256; sq++) {
    if (cbcInBoard[sq] && lpTable[sq] != 0) {
      nSum += lpTable[sq];
      nCount++;
    }
  }
  if (nCount == 0) return;
  for (int sq = 0; sq < 256; sq++) {
    if (cbcInBoard[sq] && lpTable[sq] != 0) lpTable[sq] = uint8_t((nSum + nCount / 2) / nCount);
  }
}

inline int Mix(int a, int wa, int b, int wb, int nTotal) { return (a * wa + b * wb) / nTotal; }

}  // namespace

void PositionStruct::PreEvaluate() {
  if (!PreEvalEx.bPopCntReady) {
    for (int i = 0; i < 65536; i++) {
      int n = 0;
      for (int j = i; j != 0; j &= j - 1) n++;
      PreEvalEx.cPopCnt16[i] = uint8_t(n);
    }
    PreEvalEx.bPopCntReady = true;
  }

  // Material phase: the full set weighs 66.
  static const int cnPhaseWeight[7] = {0, 1, 1, 3, 6, 3, 1};
  int nPhase = 0;
  for (int pc = 16; pc < 48; pc++) {
    if (ucsqPieces[pc] != 0) nPhase += cnPhaseWeight[cnPieceTypes[pc]];
  }
  int nMidgame = nPhase * (132 - nPhase) / 66;
  PreEval.vlAdvanced = (2 * nMidgame + 1) / 33;

  // Attack measures: pieces over the river, plus the edge in major force.
  int nRedAttack = 0, nBlackAttack = 0, nRedForce = 0, nBlackForce = 0;
  for (int pc = 16; pc < 48; pc++) {
    int sq = ucsqPieces[pc];
    if (sq == 0) continue;
    int sd = pc < 32 ? 0 : 1;
    int nKind = cnPieceTypes[pc];
    int nAttack = (nKind == KNIGHT || nKind == ROOK) ? 2 : (nKind == CANNON || nKind == PAWN) ? 1 : 0;
    int nForce = nKind == ROOK ? 2 : (nKind == KNIGHT || nKind == CANNON) ? 1 : 0;
    if (AWAY_HALF(sq, sd)) (sd == 0 ? nRedAttack : nBlackAttack) += nAttack;
    (sd == 0 ? nRedForce : nBlackForce) += nForce;
  }
  if (nRedForce > nBlackForce) nRedAttack += (nRedForce - nBlackForce) * 2;
  if (nBlackForce > nRedForce) nBlackAttack += (nBlackForce - nRedForce) * 2;
  int nRed = nRedAttack < 8 ? nRedAttack : 8;
  int nBlack = nBlackAttack < 8 ? nBlackAttack : 8;

  uint8_t ucvlPawnAttacking[256], ucvlPawnAttackless[256];
  uint8_t ucvlKnight[256], ucvlRook[256], ucvlCannon[256];
  const int nEnd = 66 - nMidgame;
  for (int sq = 0; sq < 256; sq++) {
    ucvlPawnAttacking[sq] =
        uint8_t(Mix(cucvlKingPawnMidgameAttacking[sq], nMidgame, cucvlKingPawnEndgameAttacking[sq], nEnd, 66));
    ucvlPawnAttackless[sq] =
        uint8_t(Mix(cucvlKingPawnMidgameAttackless[sq], nMidgame, cucvlKingPawnEndgameAttackless[sq], nEnd, 66));
    ucvlKnight[sq] = uint8_t(Mix(cucvlKnightMidgame[sq], nMidgame, cucvlKnightEndgame[sq], nEnd, 66));
    ucvlRook[sq] = uint8_t(Mix(cucvlRookMidgame[sq], nMidgame, cucvlRookEndgame[sq], nEnd, 66));
    ucvlCannon[sq] = uint8_t(Mix(cucvlCannonMidgame[sq], nMidgame, cucvlCannonEndgame[sq], nEnd, 66));
  }
  if (PreEvalEx.bFlatTables) {
    for (uint8_t *lp : {ucvlPawnAttacking, ucvlPawnAttackless, ucvlKnight, ucvlRook, ucvlCannon}) Flatten(lp);
  }
  for (int sq = 0; sq < 256; sq++) {
    int sqFlip = SQUARE_FLIP(sq);
    bool bBoard = cbcInBoard[sq] != 0;
    PreEval.ucvlRedPieces[KING][sq] = bBoard ? ucvlPawnAttacking[sq] : 0;
    PreEval.ucvlRedPieces[KNIGHT][sq] = ucvlKnight[sq];
    PreEval.ucvlRedPieces[ROOK][sq] = ucvlRook[sq];
    PreEval.ucvlRedPieces[CANNON][sq] = ucvlCannon[sq];
    PreEval.ucvlBlackPieces[KING][sq] = bBoard ? ucvlPawnAttacking[sqFlip] : 0;
    PreEval.ucvlBlackPieces[KNIGHT][sq] = bBoard ? ucvlKnight[sqFlip] : 0;
    PreEval.ucvlBlackPieces[ROOK][sq] = bBoard ? ucvlRook[sqFlip] : 0;
    PreEval.ucvlBlackPieces[CANNON][sq] = bBoard ? ucvlCannon[sqFlip] : 0;
  }

  PreEvalEx.vlBlackAdvisorLeakage = 10 * nRed;
  PreEvalEx.vlRedAdvisorLeakage = 10 * nBlack;
  for (int i = 0; i < 16; i++) {
    PreEvalEx.vlHollowThreat[i] = (nMidgame + 66) * cvlHollowThreat[i] / 132;
    PreEvalEx.vlCentralThreat[i] = cvlCentralThreat[i];
  }

  const uint8_t *lpSafe = PreEval.bPromotion ? cucvlAdvisorBishopPromotion : cucvlAdvisorBishopAttackless;
  for (int sq = 0; sq < 256; sq++) {
    if (!cbcInBoard[sq]) continue;
    int sqFlip = SQUARE_FLIP(sq);
    int vlRedAB = Mix(cucvlAdvisorBishopThreatened[sq], nBlack, lpSafe[sq], 8 - nBlack, 8);
    int vlBlackAB = Mix(cucvlAdvisorBishopThreatened[sqFlip], nRed, lpSafe[sqFlip], 8 - nRed, 8);
    PreEval.ucvlRedPieces[ADVISOR][sq] = PreEval.ucvlRedPieces[BISHOP][sq] = uint8_t(vlRedAB);
    PreEval.ucvlBlackPieces[ADVISOR][sq] = PreEval.ucvlBlackPieces[BISHOP][sq] = uint8_t(vlBlackAB);
    PreEval.ucvlRedPieces[PAWN][sq] = uint8_t(Mix(ucvlPawnAttacking[sq], nRed, ucvlPawnAttackless[sq], 8 - nRed, 8));
    PreEval.ucvlBlackPieces[PAWN][sq] =
        uint8_t(Mix(ucvlPawnAttacking[sqFlip], nBlack, ucvlPawnAttackless[sqFlip], 8 - nBlack, 8));
  }
  for (int x = 0; x < 16; x++) {
    PreEvalEx.vlRedBottomThreat[x] = cvlBottomThreat[x] * nBlack / 8;
    PreEvalEx.vlBlackBottomThreat[x] = cvlBottomThreat[x] * nRed / 8;
  }

  int nBaseFactor = PreEval.bPromotion ? 1 : 2;
  vlRed = nBaseFactor * (40 - 5 * nBlack);
  vlBlack = nBaseFactor * (40 - 5 * nRed);
  for (int pc = 16; pc < 48; pc++) {
    int sq = ucsqPieces[pc];
    if (sq == 0) continue;
    if (pc < 32) {
      vlRed += PreEval.ucvlRedPieces[cnPieceTypes[pc]][sq];
    } else {
      vlBlack += PreEval.ucvlBlackPieces[cnPieceTypes[pc]][sq];
    }
  }
}

// ---- pattern terms -------------------------------------------------------------

namespace {

// The king-shelter penalty of side sd. Squares are named in red's terms and
// turned for black.
int AdvisorShapePenalty(const PositionStruct &pos, int sd) {
  int nSideTag = SIDE_TAG(sd), nOppTag = OPP_SIDE_TAG(sd);
  auto turn = [sd](int sq) { return sd == 0 ? sq : SQUARE_FLIP(sq); };
  auto distIndex = [sd](int y) { return sd == 0 ? 15 - y : y; };
  const int *lpBottom = sd == 0 ? PreEvalEx.vlRedBottomThreat : PreEvalEx.vlBlackBottomThreat;
  int sqKing = pos.ucsqPieces[nSideTag];
  int sqAdv1 = pos.ucsqPieces[nSideTag + ADVISOR_FROM], sqAdv2 = pos.ucsqPieces[nSideTag + ADVISOR_TO];
  if (sqKing == 0) return 0;
  if (sqAdv1 == 0 || sqAdv2 == 0) {
    bool bBothRooks = pos.ucsqPieces[nOppTag + ROOK_FROM] != 0 && pos.ucsqPieces[nOppTag + ROOK_TO] != 0;
    if (!bBothRooks) return 0;
    return sd == 0 ? PreEvalEx.vlRedAdvisorLeakage : PreEvalEx.vlBlackAdvisorLeakage;
  }
  const int sqHome = turn(COORD_XY(7, 12)), sqCentre = turn(COORD_XY(7, 11));
  const int sqLeft = turn(COORD_XY(6, 12)), sqRight = turn(COORD_XY(8, 12));
  if (sqKing != sqHome) return sqKing == sqCentre ? 20 : 0;

  auto has = [&](int a, int b) { return (sqAdv1 == a && sqAdv2 == b) || (sqAdv1 == b && sqAdv2 == a); };
  int nShape = has(sqLeft, sqRight) ? 1 : has(sqCentre, sqLeft) ? 2 : has(sqCentre, sqRight) ? 3 : 0;
  if (nShape == 0) return 0;

  // Toward the king along the centre file: higher y for red's king.
  const int nDir = sd == 0 ? 0 : 1;
  const int nKingX = FILE_X(sqKing), nBackY = RANK_Y(sqHome);
  int vlPenalty = 0;
  for (int i = CANNON_FROM; i <= CANNON_TO; i++) {
    int sqCannon = pos.ucsqPieces[nOppTag + i];
    if (sqCannon == 0) continue;
    int x = FILE_X(sqCannon), y = RANK_Y(sqCannon);
    if (nShape == 1) {
      if (x != nKingX) continue;
      const SlideMoveStruct &smv = PreGen.FileMove(sqCannon, pos.wBitFiles[x]);
      if (smv.ucRookCap[nDir] + x == sqKing) {
        vlPenalty += PreEvalEx.vlHollowThreat[distIndex(y)];
      } else if (smv.ucSuperCap[nDir] + x == sqKing && (pos.ucpcSquares[sqCentre] == nSideTag + KNIGHT_FROM ||
                                                        pos.ucpcSquares[sqCentre] == nSideTag + KNIGHT_TO)) {
        vlPenalty += PreEvalEx.vlCentralThreat[distIndex(y)];
      }
      continue;
    }
    if (x != nKingX) {
      if (y != nBackY) continue;
      const SlideMoveStruct &smv = PreGen.RankMove(sqCannon, pos.wBitRanks[y]);
      int nTowardKing = x < nKingX ? 0 : 1;
      if (smv.ucRookCap[nTowardKing] + (sqCannon & 0xF0) == sqKing) vlPenalty += lpBottom[x];
      continue;
    }
    const SlideMoveStruct &smv = PreGen.FileMove(sqCannon, pos.wBitFiles[x]);
    if (smv.ucSuperCap[nDir] + x != sqKing) continue;
    vlPenalty += PreEvalEx.vlCentralThreat[distIndex(y)] / 4;
    int sqEmptyCorner = nShape == 2 ? sqRight : sqLeft;
    if (pos.Protected(sd ^ 1, sqEmptyCorner)) vlPenalty += 20;
    for (int j = ROOK_FROM; j <= ROOK_TO; j++) {
      int sqRook = pos.ucsqPieces[nSideTag + j];
      if (sqRook == 0 || RANK_Y(sqRook) != nBackY) continue;
      const SlideMoveStruct &smvRook = PreGen.RankMove(sqRook, pos.wBitRanks[nBackY]);
      int nTowardKing = FILE_X(sqRook) < nKingX ? 0 : 1;
      if (smvRook.ucRookCap[nTowardKing] + (sqRook & 0xF0) == sqKing) vlPenalty += 80;
    }
  }
  return vlPenalty;
}

// The hold bonus of the rook or cannon on sqSrc along one line (its slide
// entry smv, squares nBase + coordinate), both ways.
int HoldAlong(const PositionStruct &pos, const SlideMoveStruct &smv, int nBase, int sqSrc, bool bRook, int sdOpp) {
  int nOppTag = SIDE_TAG(sdOpp), sqOppKing = pos.ucsqPieces[nOppTag];
  int vlBonus = 0;
  for (int nDir = 0; nDir < 2; nDir++) {
    // A rook holds the first piece met against the second; a cannon, over
    // its screen, the second against the third.
    int sqHeld = (bRook ? smv.ucRookCap[nDir] : smv.ucCannonCap[nDir]) + nBase;
    if (sqHeld == sqSrc) continue;
    int pcHeld = pos.ucpcSquares[sqHeld];
    if ((pcHeld & nOppTag) == 0 || cnHoldValue[pcHeld] <= (bRook ? 0 : 1)) continue;
    int sqTarget = (bRook ? smv.ucCannonCap[nDir] : smv.ucSuperCap[nDir]) + nBase;
    if (sqTarget == sqSrc) continue;
    if (sqTarget == sqOppKing) {
      if (!pos.Protected(sdOpp, sqHeld, sqOppKing)) vlBonus += ccHoldBonus.v[sqTarget - sqHeld + 256];
      continue;
    }
    int pcTarget = pos.ucpcSquares[sqTarget];
    if ((pcTarget & nOppTag) == 0 || cnPieceTypes[pcTarget] != ROOK) continue;
    if (bRook && pos.Protected(sdOpp, sqTarget)) continue;
    if (!pos.Protected(sdOpp, sqHeld, sqTarget)) vlBonus += ccHoldBonus.v[sqTarget - sqHeld + 256];
  }
  return vlBonus;
}

// The lines through each square as bits: rank y at bit y, file x at bit
// 16 + x; none for squares off the board (an empty piece slot is square 0).
struct LineBitsTable {
  uint32_t v[256];
  constexpr LineBitsTable() : v() {
    for (int sq = 0; sq < 256; sq++) {
      if (cbcInBoard[sq]) v[sq] = (1u << RANK_Y(sq)) | (0x10000u << FILE_X(sq));
    }
  }
};
constexpr LineBitsTable ccLineBits;

// The holds of side sd's rooks along nRookLines and of its cannons along
// nCannonLines.
int HoldBonusAlong(const PositionStruct &pos, int sd, unsigned nRookLines, unsigned nCannonLines) {
  const int nSideTag = SIDE_TAG(sd), sdOpp = sd ^ 1;
  int vlBonus = 0;
  for (int i = ROOK_FROM; i <= CANNON_TO; i++) {
    int sqSrc = pos.ucsqPieces[nSideTag + i];
    bool bRook = i <= ROOK_TO;
    unsigned nLines = ccLineBits.v[sqSrc] & (bRook ? nRookLines : nCannonLines);
    if (nLines == 0) continue;
    int x = FILE_X(sqSrc), y = RANK_Y(sqSrc);
    if ((nLines & 0xFFFF) != 0)
      vlBonus += HoldAlong(pos, PreGen.RankMove(sqSrc, pos.wBitRanks[y]), sqSrc & 0xF0, sqSrc, bRook, sdOpp);
    if ((nLines >> 16) != 0)
      vlBonus += HoldAlong(pos, PreGen.FileMove(sqSrc, pos.wBitFiles[x]), x, sqSrc, bRook, sdOpp);
  }
  return vlBonus;
}

// A hold needs on one line the holder, a held knight (a rook holds a cannon
// too) and behind it the king or a rook; every other line gives nothing, so
// only these lines are looked along, and most positions have none.
inline int StringHoldBonus(const PositionStruct &pos, int sd) {
  const uint8_t *lpOwn = pos.ucsqPieces + SIDE_TAG(sd), *lpOpp = pos.ucsqPieces + OPP_SIDE_TAG(sd);
  const uint32_t *lpLines = ccLineBits.v;
  unsigned nTargets = lpLines[lpOpp[KING_FROM]] | lpLines[lpOpp[ROOK_FROM]] | lpLines[lpOpp[ROOK_TO]];
  unsigned nKnights = lpLines[lpOpp[KNIGHT_FROM]] | lpLines[lpOpp[KNIGHT_TO]];
  unsigned nCannons = lpLines[lpOpp[CANNON_FROM]] | lpLines[lpOpp[CANNON_TO]];
  unsigned nRookLines = nTargets & (nKnights | nCannons) & (lpLines[lpOwn[ROOK_FROM]] | lpLines[lpOwn[ROOK_TO]]);
  unsigned nCannonLines = nTargets & nKnights & (lpLines[lpOwn[CANNON_FROM]] | lpLines[lpOwn[CANNON_TO]]);
  if ((nRookLines | nCannonLines) == 0) return 0;
  return HoldBonusAlong(pos, sd, nRookLines, nCannonLines);
}

// The terms seen from red's side; the position's term functions and
// Evaluate turn them to the mover's.
int FromRed(const PositionStruct &pos, int vlRed) { return pos.sdPlayer == 0 ? vlRed : -vlRed; }

int RedAdvisorShape(const PositionStruct &pos) { return AdvisorShapePenalty(pos, 1) - AdvisorShapePenalty(pos, 0); }

int RedStringHold(const PositionStruct &pos) { return StringHoldBonus(pos, 0) - StringHoldBonus(pos, 1); }

// The empty squares the rooks reach along their ranks and files.
int RedRookMobility(const PositionStruct &pos) {
  auto reach = [&pos](int sq) {
    if (sq == 0) return 0;
    return PreEvalEx.cPopCnt16[PreGen.RankMask(sq, pos.wBitRanks[RANK_Y(sq)]).wNonCap] +
           PreEvalEx.cPopCnt16[PreGen.FileMask(sq, pos.wBitFiles[FILE_X(sq)]).wNonCap];
  };
  const uint8_t *lpRed = pos.ucsqPieces + SIDE_TAG(0), *lpBlack = pos.ucsqPieces + SIDE_TAG(1);
  return reach(lpRed[ROOK_FROM]) + reach(lpRed[ROOK_TO]) - reach(lpBlack[ROOK_FROM]) - reach(lpBlack[ROOK_TO]);
}

}  // namespace

int PositionStruct::AdvisorShape() const { return FromRed(*this, RedAdvisorShape(*this)); }

int PositionStruct::StringHold() const { return FromRed(*this, RedStringHold(*this)); }

int PositionStruct::RookMobility() const { return FromRed(*this, RedRookMobility(*this)) >> 1; }

namespace {

// Protected(sd, sq) for a square nobody stands on, cheaper: nSliderLines are
// the lines of sd's rooks and cannons (ccLineBits) and nNearRanks the ranks
// (bit y) sd's pawns and knights can defend, so those pieces are looked at
// only where they may reach sq. An empty piece slot (square 0) is never a
// king, advisor, bishop or knight step from a board square, so the slots need
// no test for being empty.
bool DefendsEmpty(const PositionStruct &pos, int sd, int sq, unsigned nSliderLines, unsigned nNearRanks) {
  const int nSideTag = SIDE_TAG(sd);
  const uint8_t *lpsq = pos.ucsqPieces + nSideTag;
  auto pawnOn = [&](int sqPawn) {
    return unsigned(pos.ucpcSquares[sqPawn] - nSideTag - PAWN_FROM) <= PAWN_TO - PAWN_FROM;
  };
  if (HOME_HALF(sq, sd)) {
    if (cbcInFort[sq]) {
      if (LEGAL_SPAN(lpsq[KING_FROM], sq) == 1) return true;
      if (LEGAL_SPAN(lpsq[ADVISOR_FROM], sq) == 2 || LEGAL_SPAN(lpsq[ADVISOR_TO], sq) == 2) return true;
    }
    for (int i = BISHOP_FROM; i <= BISHOP_TO; i++) {
      int sqSrc = lpsq[i];
      if (LEGAL_SPAN(sqSrc, sq) == 3 && pos.ucpcSquares[(sqSrc + sq) >> 1] == 0) return true;
    }
  }
  if (((nNearRanks >> RANK_Y(sq)) & 1) != 0) {
    if (AWAY_HALF(sq, sd) && (pawnOn(sq - 1) || pawnOn(sq + 1))) return true;
    if (pawnOn(SQUARE_BACKWARD(sq, sd))) return true;
    for (int i = KNIGHT_FROM; i <= KNIGHT_TO; i++) {
      int sqSrc = lpsq[i], nPin = KNIGHT_PIN(sqSrc, sq);
      if (nPin != 0 && pos.ucpcSquares[sqSrc + nPin] == 0) return true;
    }
  }
  // A rook or cannon defends along the square's rank or its file, never both
  // (it would stand on the square). An empty slot's square 0 shares neither.
  unsigned nSliderHits = ccLineBits.v[sq] & nSliderLines;
  if (nSliderHits == 0) return false;
  // Whether a rook or cannon on the line (where onLine) reaches sq by its
  // slide masks from sq, sms, whose bit for each square is in lpwBits.
  auto slidesTo = [lpsq](const SlideMaskStruct &sms, const uint16_t *lpwBits, auto onLine) {
    for (int i = ROOK_FROM; i <= CANNON_TO; i++) {
      int sqSrc = lpsq[i];
      if (onLine(sqSrc) && ((i <= ROOK_TO ? sms.wRookCap : sms.wCannonCap) & lpwBits[sqSrc]) != 0) return true;
    }
    return false;
  };
  int x = FILE_X(sq), y = RANK_Y(sq);
  if ((nSliderHits & 0xFFFF) != 0 && slidesTo(PreGen.RankMask(sq, pos.wBitRanks[y]), PreGen.wBitRankMask,
                                              [y](int sqSrc) { return RANK_Y(sqSrc) == y; }))
    return true;
  if ((nSliderHits >> 16) != 0 && slidesTo(PreGen.FileMask(sq, pos.wBitFiles[x]), PreGen.wBitFileMask,
                                           [x](int sqSrc) { return FILE_X(sqSrc) == x; }))
    return true;
  return false;
}

// The trap cost of side sd's knights: 10 for a knight with no good square
// (off the edge, free, unblocked and not defended by the other side), 5 for
// one with a single good square.
int KnightTrapCost(const PositionStruct &pos, int sd) {
  const uint8_t *lpOwn = pos.ucsqPieces + SIDE_TAG(sd), *lpOpp = pos.ucsqPieces + OPP_SIDE_TAG(sd);
  if ((lpOwn[KNIGHT_FROM] | lpOwn[KNIGHT_TO]) == 0) return 0;
  const uint32_t *lpLines = ccLineBits.v;
  unsigned nSliderLines =
      lpLines[lpOpp[ROOK_FROM]] | lpLines[lpOpp[ROOK_TO]] | lpLines[lpOpp[CANNON_FROM]] | lpLines[lpOpp[CANNON_TO]];
  // The ranks the other side's pawns (their own rank and the one ahead of
  // it: higher y for black) and knights (one or two ranks off theirs) may
  // defend (empty slots give none).
  unsigned nPawnRanks = 0;
  for (int i = PAWN_FROM; i <= PAWN_TO; i++) nPawnRanks |= lpLines[lpOpp[i]];
  nPawnRanks &= 0xFFFF;
  unsigned nKnightRanks = (lpLines[lpOpp[KNIGHT_FROM]] | lpLines[lpOpp[KNIGHT_TO]]) & 0xFFFF;
  unsigned nNearRanks = nPawnRanks | (sd == 0 ? nPawnRanks << 1 : nPawnRanks >> 1) | nKnightRanks << 1 |
                        nKnightRanks >> 1 | nKnightRanks << 2 | nKnightRanks >> 2;
  int vlCost = 0;
  for (int i = KNIGHT_FROM; i <= KNIGHT_TO; i++) {
    int sq = lpOwn[i];
    if (sq == 0) continue;
    int nGood = 0;
    for (const KnightRoomTable::Jump *lpJump = ccKnightRoom.v[sq]; lpJump->sqDst != 0 && nGood < 2; lpJump++) {
      int sqDst = lpJump->sqDst;
      if (pos.ucpcSquares[sqDst] != 0 || pos.ucpcSquares[lpJump->sqLeg] != 0) continue;
      if (!DefendsEmpty(pos, sd ^ 1, sqDst, nSliderLines, nNearRanks)) nGood++;
    }
    vlCost += nGood == 0 ? 10 : nGood == 1 ? 5 : 0;
  }
  return vlCost;
}

int RedKnightTrap(const PositionStruct &pos) { return KnightTrapCost(pos, 1) - KnightTrapCost(pos, 0); }

}  // namespace

int PositionStruct::KnightTrap() const { return FromRed(*this, RedKnightTrap(*this)); }

int PositionStruct::Evaluate(int vlAlpha, int vlBeta) const {
  // Lazy evaluation: each later term is bounded by its margin, so stop as soon
  // as the running score cannot come back into the window. The terms are
  // taken here from red's side, not through the position's term functions,
  // so that they are compiled into this one.
  int vl = Material();
  if (vlAlpha >= vl + 160) return vl + 160;
  if (vl - 160 >= vlBeta) return vl - 160;
  vl += FromRed(*this, RedAdvisorShape(*this));
  if (vlAlpha >= vl + 80) return vl + 80;
  if (vl - 80 >= vlBeta) return vl - 80;
  vl += FromRed(*this, RedStringHold(*this));
  if (vlAlpha >= vl + 40) return vl + 40;
  if (vl - 40 >= vlBeta) return vl - 40;
  vl += FromRed(*this, RedRookMobility(*this)) >> 1;
  if (vlAlpha >= vl + 20) return vl + 20;
  if (vl - 20 >= vlBeta) return vl - 20;
  return vl + FromRed(*this, RedKnightTrap(*this));
}
