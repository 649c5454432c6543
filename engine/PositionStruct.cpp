#include "engine/PositionStruct.h"

#include <cassert>
#include <cstdio>
#include <cstring>

namespace {

inline int PieceKindIndex(int pc) { return cnPieceTypes[pc] + (pc < 32 ? 0 : 7); }

inline bool IsPieceOf(int pc, int nTag) { return (pc & nTag) != 0; }

// Only knights, rooks and cannons chase: the other moves skip the chase test.
inline bool CanChase(int pc) { return unsigned((pc & 15) - KNIGHT_FROM) <= unsigned(CANNON_TO - KNIGHT_FROM); }

// Whether any of the rooks and cannons of the side numbered from nSideTag
// shares a rank or a file with sq: the four squares are tested at once, a
// byte each. In a byte of square ^ sq, a zero high nibble is the same rank
// and a zero low nibble the same file; adding 15 to a nibble carries into
// bit 4 exactly when the nibble is not zero.
inline bool SliderInLine(const uint8_t *ucsqPieces, int nSideTag, int sq) {
  uint32_t dwSquares;
  std::memcpy(&dwSquares, ucsqPieces + nSideTag + ROOK_FROM, 4);
  static_assert(CANNON_TO - ROOK_FROM == 3, "four sliders, one byte each");
  uint32_t dw = dwSquares ^ (uint32_t(sq) * 0x01010101u);
  uint32_t dwOtherRank = (((dw >> 4) & 0x0F0F0F0Fu) + 0x0F0F0F0Fu) & 0x10101010u;
  uint32_t dwOtherFile = ((dw & 0x0F0F0F0Fu) + 0x0F0F0F0Fu) & 0x10101010u;
  return (dwOtherRank & dwOtherFile) != 0x10101010u;
}

// Debug builds stop at the first move that leaves the records inconsistent,
// naming what broke, instead of searching on from a corrupt position.
inline void AssertWhole(const PositionStruct &pos) {
#ifndef NDEBUG
  const char *szFailure = pos.Failure();
  if (szFailure != nullptr) std::fprintf(stderr, "position check failed: %s\n", szFailure);
  assert(szFailure == nullptr && "position check");
#else
  (void)pos;
#endif
}

}  // namespace

// ---- move text ------------------------------------------------------------------

uint32_t MOVE_COORD(int mv) {
  int src = SRC(mv), dst = DST(mv);
  union {
    char c[4];
    uint32_t dw;
  } ret;
  ret.c[0] = char(FILE_X(src) - FILE_LEFT + 'a');
  ret.c[1] = char('9' - RANK_Y(src) + RANK_TOP);
  ret.c[2] = char(FILE_X(dst) - FILE_LEFT + 'a');
  ret.c[3] = char('9' - RANK_Y(dst) + RANK_TOP);
  return ret.dw;
}

int COORD_MOVE(uint32_t dwMoveStr) {
  char c[4];
  std::memcpy(c, &dwMoveStr, 4);
  for (int i = 0; i < 4; i += 2) {
    if (c[i] < 'a' || c[i] > 'i' || c[i + 1] < '0' || c[i + 1] > '9') return 0;
  }
  int src = COORD_XY(c[0] - 'a' + FILE_LEFT, '9' - c[1] + RANK_TOP);
  int dst = COORD_XY(c[2] - 'a' + FILE_LEFT, '9' - c[3] + RANK_TOP);
  return MOVE(src, dst);
}

// ---- set-up --------------------------------------------------------------------

void PositionStruct::ClearBoard() {
  sdPlayer = 0;
  std::memset(ucpcSquares, 0, sizeof(ucpcSquares));
  std::memset(ucsqPieces, 0, sizeof(ucsqPieces));
  zobr = ZobristStruct{0, 0, 0};
  dwBitPiece = 0;
  std::memset(wBitRanks, 0, sizeof(wBitRanks));
  std::memset(wBitFiles, 0, sizeof(wBitFiles));
  vlRed = vlBlack = 0;
}

void PositionStruct::SetCheckOnRecord0() {
  RollbackStruct &rbs = rbsList[0];
  rbs.zobr = zobr;
  rbs.vlRed = vlRed;
  rbs.vlBlack = vlBlack;
  rbs.wmv = 0;
  rbs.cptDrw = 0;
  rbs.chkChs = int8_t(CheckedBy());
}

void PositionStruct::SetIrrev() {
  SetCheckOnRecord0();
  nMoveNum = 1;
  nDistance = 0;
  std::memset(wRepHash, 0, sizeof(wRepHash));
}

int PositionStruct::FenPiece(int nArg) {
  switch (nArg >= 'a' && nArg <= 'z' ? nArg - 'a' + 'A' : nArg) {
    case 'K': return KING;
    case 'A': return ADVISOR;
    case 'B':
    case 'E': return BISHOP;
    case 'N':
    case 'H': return KNIGHT;
    case 'R': return ROOK;
    case 'C': return CANNON;
    case 'P': return PAWN;
    default: return NO_KIND;
  }
}

void PositionStruct::FromFen(const char *szFen) {
  static const int cnFirstOffset[7] = {KING_FROM, ADVISOR_FROM, BISHOP_FROM, KNIGHT_FROM,
                                       ROOK_FROM, CANNON_FROM,  PAWN_FROM};
  int pcRed[7], pcBlack[7];
  for (int i = 0; i < 7; i++) {
    pcRed[i] = cnFirstOffset[i] + SIDE_TAG(0);
    pcBlack[i] = cnFirstOffset[i] + SIDE_TAG(1);
  }
  ClearBoard();
  const char *p = szFen;
  int x = FILE_LEFT, y = RANK_TOP;
  for (; *p != '\0'; p++) {
    char c = *p;
    if (c == '/') {
      if (y == RANK_BOTTOM) break;
      y++;
      x = FILE_LEFT;
      continue;
    }
    if (c == ' ') break;
    if (c >= '1' && c <= '9') {
      x += c - '0';
      continue;
    }
    bool bRed = c >= 'A' && c <= 'Z';
    if (!bRed && !(c >= 'a' && c <= 'z')) continue;
    if (x > FILE_RIGHT) continue;
    int nKind = FenPiece(c);
    if (nKind != NO_KIND) {
      int *lpNext = bRed ? &pcRed[nKind] : &pcBlack[nKind];
      int nLast = bRed ? 31 : 47;
      int pc = *lpNext;
      if (pc <= nLast && ucsqPieces[pc] == 0) {
        // A counter that walked past its kind's numbers would name another kind.
        if (cnPieceTypes[pc] == nKind) AddPiece(COORD_XY(x, y), pc);
        (*lpNext)++;
      }
    }
    x++;
  }
  // The board part ended at a blank or after the tenth rank: the side follows.
  if (*p != '\0') p++;
  if (*p == 'b') {
    sdPlayer = 1;
    zobr.Xor(PreGen.zobrPlayer);
  }
  SetIrrev();
}

void PositionStruct::ToFen(char *szFen) const {
  char *p = szFen;
  for (int y = RANK_TOP; y <= RANK_BOTTOM; y++) {
    int nEmpty = 0;
    for (int x = FILE_LEFT; x <= FILE_RIGHT; x++) {
      int pc = ucpcSquares[COORD_XY(x, y)];
      if (pc == 0) {
        nEmpty++;
        continue;
      }
      if (nEmpty > 0) *p++ = char('0' + nEmpty);
      nEmpty = 0;
      char c = cszPieceBytes[cnPieceTypes[pc]];
      *p++ = pc < 32 ? c : char(c - 'A' + 'a');
    }
    if (nEmpty > 0) *p++ = char('0' + nEmpty);
    *p++ = y == RANK_BOTTOM ? ' ' : '/';
  }
  *p++ = sdPlayer == 0 ? 'w' : 'b';
  *p = '\0';
}

void PositionStruct::Mirror() {
  uint16_t wmvList[MAX_MOVE_NUM];
  int nMoves = nMoveNum - 1;
  for (int i = 1; i <= nMoves; i++) wmvList[i - 1] = rbsList[i].wmv;
  while (nMoveNum > 1) {
    if (rbsList[nMoveNum - 1].wmv == 0) {
      UndoNullMove();
    } else {
      UndoMakeMove();
    }
  }
  uint8_t ucsqOld[48];
  std::memcpy(ucsqOld, ucsqPieces, sizeof(ucsqOld));
  for (int pc = 16; pc < 48; pc++) {
    if (ucsqOld[pc] != 0) AddPiece(ucsqOld[pc], pc, true);
  }
  for (int pc = 16; pc < 48; pc++) {
    if (ucsqOld[pc] != 0) AddPiece(cucsqMirrorTab[ucsqOld[pc]], pc);
  }
  SetIrrev();
  for (int i = 0; i < nMoves; i++) {
    if (wmvList[i] == 0) {
      NullMove();
    } else {
      MakeMove(MOVE_MIRROR(wmvList[i]));
    }
  }
}

// ---- incremental updates ---------------------------------------------------------

void PositionStruct::AddPiece(int sq, int pc, bool bDel) {
  if (bDel) {
    ucpcSquares[sq] = 0;
    ucsqPieces[pc] = 0;
  } else {
    ucpcSquares[sq] = uint8_t(pc);
    ucsqPieces[pc] = uint8_t(sq);
  }
  wBitRanks[RANK_Y(sq)] ^= PreGen.wBitRankMask[sq];
  wBitFiles[FILE_X(sq)] ^= PreGen.wBitFileMask[sq];
  dwBitPiece ^= 1u << (pc - 16);
  int pt = cnPieceTypes[pc];
  if (pc < 32) {
    vlRed += bDel ? -PreEval.ucvlRedPieces[pt][sq] : PreEval.ucvlRedPieces[pt][sq];
  } else {
    vlBlack += bDel ? -PreEval.ucvlBlackPieces[pt][sq] : PreEval.ucvlBlackPieces[pt][sq];
  }
  zobr.Xor(PreGen.zobrTable[PieceKindIndex(pc)][sq]);
}

inline int PositionStruct::MovePiece(int mv) {
  int src = SRC(mv), dst = DST(mv);
  int pcCaptured = ucpcSquares[dst];
  if (pcCaptured != 0) {
    ucsqPieces[pcCaptured] = 0;
    dwBitPiece ^= 1u << (pcCaptured - 16);
    int pt = cnPieceTypes[pcCaptured];
    if (pcCaptured < 32) {
      vlRed -= PreEval.ucvlRedPieces[pt][dst];
    } else {
      vlBlack -= PreEval.ucvlBlackPieces[pt][dst];
    }
    zobr.Xor(PreGen.zobrTable[PieceKindIndex(pcCaptured)][dst]);
  } else {
    wBitRanks[RANK_Y(dst)] ^= PreGen.wBitRankMask[dst];
    wBitFiles[FILE_X(dst)] ^= PreGen.wBitFileMask[dst];
  }
  wBitRanks[RANK_Y(src)] ^= PreGen.wBitRankMask[src];
  wBitFiles[FILE_X(src)] ^= PreGen.wBitFileMask[src];
  int pc = ucpcSquares[src];
  ucpcSquares[src] = 0;
  ucpcSquares[dst] = uint8_t(pc);
  ucsqPieces[pc] = uint8_t(dst);
  int pt = cnPieceTypes[pc];
  if (pc < 32) {
    vlRed += PreEval.ucvlRedPieces[pt][dst] - PreEval.ucvlRedPieces[pt][src];
  } else {
    vlBlack += PreEval.ucvlBlackPieces[pt][dst] - PreEval.ucvlBlackPieces[pt][src];
  }
  const ZobristStruct *lpz = PreGen.zobrTable[PieceKindIndex(pc)];
  zobr.Xor(lpz[src]);
  zobr.Xor(lpz[dst]);
  return pcCaptured;
}

// Hash words and values come back from the undo record, not from here.
inline void PositionStruct::UndoMovePiece(int mv, int pcCaptured) {
  int src = SRC(mv), dst = DST(mv);
  int pc = ucpcSquares[dst];
  ucpcSquares[src] = uint8_t(pc);
  ucsqPieces[pc] = uint8_t(src);
  wBitRanks[RANK_Y(src)] ^= PreGen.wBitRankMask[src];
  wBitFiles[FILE_X(src)] ^= PreGen.wBitFileMask[src];
  if (pcCaptured != 0) {
    ucpcSquares[dst] = uint8_t(pcCaptured);
    ucsqPieces[pcCaptured] = uint8_t(dst);
    dwBitPiece ^= 1u << (pcCaptured - 16);
  } else {
    ucpcSquares[dst] = 0;
    wBitRanks[RANK_Y(dst)] ^= PreGen.wBitRankMask[dst];
    wBitFiles[FILE_X(dst)] ^= PreGen.wBitFileMask[dst];
  }
}

int PositionStruct::Promote(int sq) {
  int pcCaptured = ucpcSquares[sq];
  int nTag = pcCaptured & 48;
  int pc = nTag + PAWN_FROM;
  while (pc <= nTag + PAWN_TO && ucsqPieces[pc] != 0) pc++;
  AddPiece(sq, pcCaptured, true);
  AddPiece(sq, pc);
  return pcCaptured;
}

void PositionStruct::UndoPromote(int sq, int pcCaptured) {
  int pc = ucpcSquares[sq];
  ucsqPieces[pc] = 0;
  dwBitPiece ^= 1u << (pc - 16);
  ucpcSquares[sq] = uint8_t(pcCaptured);
  ucsqPieces[pcCaptured] = uint8_t(sq);
  dwBitPiece ^= 1u << (pcCaptured - 16);
}

bool PositionStruct::CanPromote() const {
  if (!PreEval.bPromotion || LastMove().chkChs > 0) return false;
  uint32_t dwPawns = (dwBitPiece >> (SIDE_TAG(sdPlayer) - 16 + PAWN_FROM)) & 31;
  return dwPawns != 31;
}

uint32_t PositionStruct::KeyAfter(int mv) const {
  int src = SRC(mv), dst = DST(mv);
  int pc = ucpcSquares[src], pcCaptured = ucpcSquares[dst];
  const ZobristStruct *lpz = PreGen.zobrTable[PieceKindIndex(pc)];
  uint32_t dw = zobr.dwKey ^ PreGen.zobrPlayer.dwKey ^ lpz[src].dwKey ^ lpz[dst].dwKey;
  if (pcCaptured != 0) dw ^= PreGen.zobrTable[PieceKindIndex(pcCaptured)][dst].dwKey;
  return dw;
}

// ---- making moves ------------------------------------------------------------------

bool PositionStruct::MakeMove(int mv) {
  if (nMoveNum == MAX_MOVE_NUM) return false;
  RollbackStruct &rbs = rbsList[nMoveNum];
  rbs.zobr = zobr;
  rbs.vlRed = vlRed;
  rbs.vlBlack = vlBlack;
  int pcCaptured;
  int src = SRC(mv), dst = DST(mv);
  bool bPromotion = src == dst;
  if (bPromotion) {
    pcCaptured = Promote(src);
  } else {
    unsigned nExposure = Exposure(mv);
    if (nExposure != 0 && nExposure != EXPOSE_ALL && LineExposed(mv, nExposure)) return false;
    pcCaptured = MovePiece(mv);
    if (nExposure == EXPOSE_ALL && CheckedBy(true) != 0) {
      UndoMovePiece(mv, pcCaptured);
      zobr = rbs.zobr;
      vlRed = rbs.vlRed;
      vlBlack = rbs.vlBlack;
      return false;
    }
  }
  sdPlayer ^= 1;
  zobr.Xor(PreGen.zobrPlayer);
  uint16_t &wRep = wRepHash[rbs.zobr.dwKey & REP_HASH_MASK];
  if (wRep == 0) wRep = uint16_t(nMoveNum);
  rbs.wmv = uint16_t(mv);
  int nCheck = CheckCode(sdPlayer, false);
  rbs.chkChs = int8_t(nCheck);
  if (pcCaptured != 0) {
    rbs.cptDrw = int8_t(pcCaptured);
  } else {
    const RollbackStruct &rbsPrev = rbsList[nMoveNum - 1];
    if (nCheck == 0) rbs.chkChs = int8_t(CanChase(ucpcSquares[dst]) ? -ChasedBy(mv) : 0);
    if (rbsPrev.cptDrw == -100) {
      rbs.cptDrw = -100;
    } else {
      int nQuiet = rbsPrev.cptDrw < 0 ? rbsPrev.cptDrw : 0;
      // A check or the reply to one does not count as a quiet ply.
      if (nCheck == 0 && rbsPrev.chkChs <= 0) nQuiet--;
      rbs.cptDrw = int8_t(nQuiet);
    }
  }
  nMoveNum++;
  nDistance++;
  AssertWhole(*this);
  return true;
}

void PositionStruct::UndoMakeMove() {
  nMoveNum--;
  nDistance--;
  const RollbackStruct &rbs = rbsList[nMoveNum];
  int mv = rbs.wmv;
  int pcCaptured = rbs.cptDrw > 0 ? rbs.cptDrw : 0;
  if (SRC(mv) == DST(mv)) {
    UndoPromote(SRC(mv), pcCaptured);
  } else {
    UndoMovePiece(mv, pcCaptured);
  }
  sdPlayer ^= 1;
  zobr = rbs.zobr;
  vlRed = rbs.vlRed;
  vlBlack = rbs.vlBlack;
  uint16_t &wRep = wRepHash[zobr.dwKey & REP_HASH_MASK];
  if (wRep == nMoveNum) wRep = 0;
  AssertWhole(*this);
}

void PositionStruct::NullMove() {
  RollbackStruct &rbs = rbsList[nMoveNum];
  rbs.zobr = zobr;
  rbs.vlRed = vlRed;
  rbs.vlBlack = vlBlack;
  uint16_t &wRep = wRepHash[zobr.dwKey & REP_HASH_MASK];
  if (wRep == 0) wRep = uint16_t(nMoveNum);
  sdPlayer ^= 1;
  zobr.Xor(PreGen.zobrPlayer);
  rbs.wmv = 0;
  rbs.cptDrw = 0;
  rbs.chkChs = 0;
  nMoveNum++;
  nDistance++;
  AssertWhole(*this);
}

void PositionStruct::UndoNullMove() {
  nMoveNum--;
  nDistance--;
  sdPlayer ^= 1;
  zobr = rbsList[nMoveNum].zobr;
  uint16_t &wRep = wRepHash[zobr.dwKey & REP_HASH_MASK];
  if (wRep == nMoveNum) wRep = 0;
  AssertWhole(*this);
}

namespace {

// The lines through the king that a move from src to dst (filling dst when
// it was empty) opens or fills, for a mover that is not the king and not in
// check. Pawns attack whatever the occupancy, and a capture changes none.
inline unsigned LinesTouched(int sqKing, int src, int dst, bool bFills) {
  unsigned nExposure = 0;
  if (RANK_Y(src) == RANK_Y(sqKing) || (bFills && RANK_Y(dst) == RANK_Y(sqKing)))
    nExposure |= PositionStruct::EXPOSE_RANK;
  if (FILE_X(src) == FILE_X(sqKing) || (bFills && FILE_X(dst) == FILE_X(sqKing)))
    nExposure |= PositionStruct::EXPOSE_FILE;
  if (LEGAL_SPAN(src, sqKing) == 2) nExposure |= PositionStruct::EXPOSE_KNIGHT;
  return nExposure;
}

}  // namespace

inline unsigned PositionStruct::Exposure(int mv) const {
  // Outside check, a move exposes its king only through the lines it opens or
  // fills: the origin on the king's rank or file (rook, cannon screen, facing
  // kings), the origin on a knight's leg (diagonal to the king), or an empty
  // destination on the king's rank or file (a new cannon screen).
  int sqKing = ucsqPieces[SIDE_TAG(sdPlayer)];
  if (LastMove().chkChs > 0 || sqKing == 0) return EXPOSE_ALL;
  int src = SRC(mv), dst = DST(mv);
  if (src == sqKing) return EXPOSE_ALL;
  return LinesTouched(sqKing, src, dst, ucpcSquares[dst] == 0);
}

inline bool PositionStruct::LineExposed(int mv, unsigned nExposure) const {
  // Not in check before the move: the only leg it empties is its origin, and
  // only the king's rank and file it touches change occupancy. The board is
  // read as it stands, the two squares corrected for; a piece captured on the
  // destination attacks no more.
  int src = SRC(mv), dst = DST(mv);
  int nOppTag = OPP_SIDE_TAG(sdPlayer);
  int sqKing = ucsqPieces[SIDE_TAG(sdPlayer)];
  bool bFills = ucpcSquares[dst] == 0;
  if ((nExposure & EXPOSE_KNIGHT) != 0) {
    for (int i = KNIGHT_FROM; i <= KNIGHT_TO; i++) {
      int sq = ucsqPieces[nOppTag + i];
      int nPin = KNIGHT_PIN(sq, sqKing);
      if (nPin != 0 && sq + nPin == src && sq != dst) return true;
    }
  }
  if ((nExposure & EXPOSE_RANK) != 0) {
    int y = RANK_Y(sqKing);
    uint16_t wRank = wBitRanks[y];
    if (RANK_Y(src) == y) wRank ^= PreGen.wBitRankMask[src];
    if (bFills && RANK_Y(dst) == y) wRank ^= PreGen.wBitRankMask[dst];
    const SlideMaskStruct &sms = PreGen.RankMask(sqKing, wRank);
    for (int i = ROOK_FROM; i <= CANNON_TO; i++) {
      int sq = ucsqPieces[nOppTag + i];
      if (RANK_Y(sq) != y || sq == dst) continue;
      if (((i <= ROOK_TO ? sms.wRookCap : sms.wCannonCap) & PreGen.wBitRankMask[sq]) != 0) return true;
    }
  }
  if ((nExposure & EXPOSE_FILE) != 0) {
    int x = FILE_X(sqKing);
    uint16_t wFile = wBitFiles[x];
    if (FILE_X(src) == x) wFile ^= PreGen.wBitFileMask[src];
    if (bFills && FILE_X(dst) == x) wFile ^= PreGen.wBitFileMask[dst];
    const SlideMaskStruct &sms = PreGen.FileMask(sqKing, wFile);
    // The kings face each other across an empty file.
    int sqOppKing = ucsqPieces[nOppTag];
    if (FILE_X(sqOppKing) == x && sqOppKing != dst && (sms.wRookCap & PreGen.wBitFileMask[sqOppKing]) != 0) return true;
    for (int i = ROOK_FROM; i <= CANNON_TO; i++) {
      int sq = ucsqPieces[nOppTag + i];
      if (FILE_X(sq) != x || sq == dst) continue;
      if (((i <= ROOK_TO ? sms.wRookCap : sms.wCannonCap) & PreGen.wBitFileMask[sq]) != 0) return true;
    }
  }
  return false;
}

int PositionStruct::CountKingSafe(const MoveStruct *lpmvs, int nMoves) {
  int sqKing = ucsqPieces[SIDE_TAG(sdPlayer)];
  bool bWhole = LastMove().chkChs > 0 || sqKing == 0;
  int nSafe = 0;
  for (int i = 0; i < nMoves; i++) {
    int mv = lpmvs[i].wmv, src = SRC(mv), dst = DST(mv);
    if (bWhole || src == sqKing) {
      nSafe += KeepsKingSafe(mv) ? 1 : 0;
      continue;
    }
    unsigned nExposure = src == dst ? 0 : LinesTouched(sqKing, src, dst, ucpcSquares[dst] == 0);
    nSafe += nExposure == 0 || !LineExposed(mv, nExposure) ? 1 : 0;
  }
  return nSafe;
}

bool PositionStruct::KeepsKingSafe(int mv) {
  int src = SRC(mv), dst = DST(mv);
  if (src == dst) return true;
  unsigned nExposure = Exposure(mv);
  if (nExposure == 0) return true;
  if (nExposure != EXPOSE_ALL) return !LineExposed(mv, nExposure);
  // Only occupancy matters to the check test: hash words and values stay.
  int pc = ucpcSquares[src], pcCaptured = ucpcSquares[dst];
  ucpcSquares[src] = 0;
  ucpcSquares[dst] = uint8_t(pc);
  ucsqPieces[pc] = uint8_t(dst);
  ucsqPieces[pcCaptured] = 0;  // entry 0 is never read as a piece
  wBitRanks[RANK_Y(src)] ^= PreGen.wBitRankMask[src];
  wBitFiles[FILE_X(src)] ^= PreGen.wBitFileMask[src];
  if (pcCaptured == 0) {
    wBitRanks[RANK_Y(dst)] ^= PreGen.wBitRankMask[dst];
    wBitFiles[FILE_X(dst)] ^= PreGen.wBitFileMask[dst];
  }
  bool bSafe = CheckedBy(true) == 0;
  if (pcCaptured == 0) {
    wBitRanks[RANK_Y(dst)] ^= PreGen.wBitRankMask[dst];
    wBitFiles[FILE_X(dst)] ^= PreGen.wBitFileMask[dst];
  }
  wBitRanks[RANK_Y(src)] ^= PreGen.wBitRankMask[src];
  wBitFiles[FILE_X(src)] ^= PreGen.wBitFileMask[src];
  if (pcCaptured != 0) ucsqPieces[pcCaptured] = uint8_t(dst);
  ucsqPieces[pc] = uint8_t(src);
  ucpcSquares[dst] = uint8_t(pcCaptured);
  ucpcSquares[src] = uint8_t(pc);
  return bSafe;
}

// ---- attacks -----------------------------------------------------------------------

namespace {

// An empty piece slot holds square 0, and no board square (x and y from 3
// up) shares a rank, a file, a span or a knight's leg with square 0: the
// attack tests below need no test of their own for a missing piece.
inline bool SameRank(int a, int b) { return ((a ^ b) & 0xF0) == 0; }
inline bool SameFile(int a, int b) { return ((a ^ b) & 0x0F) == 0; }

// Whether pc is one of the pawns of the side numbered from nSideTag, without
// a table load: the pawns are the side's last five numbers.
inline bool IsPawnOf(int pc, int nSideTag) {
  return unsigned(pc - nSideTag - PAWN_FROM) <= unsigned(PAWN_TO - PAWN_FROM);
}

}  // namespace

int PositionStruct::CheckedBy(int sd, bool bLazy) const { return CheckCode(sd, bLazy); }

inline int PositionStruct::CheckCode(int sd, bool bLazy) const {
  int nSideTag = SIDE_TAG(sd), nOppTag = OPP_SIDE_TAG(sd);
  int sqKing = ucsqPieces[nSideTag];
  if (sqKing == 0) return 0;
  int x = FILE_X(sqKing), y = RANK_Y(sqKing);
  // The slide masks are the costly loads: fetch them only for a piece that
  // shares the king's rank or file.
  const SlideMaskStruct *lpsmsRank = nullptr, *lpsmsFile = nullptr;
  auto fileMask = [&]() -> const SlideMaskStruct & {
    if (lpsmsFile == nullptr) lpsmsFile = &PreGen.FileMask(sqKing, wBitFiles[x]);
    return *lpsmsFile;
  };
  auto rankMask = [&]() -> const SlideMaskStruct & {
    if (lpsmsRank == nullptr) lpsmsRank = &PreGen.RankMask(sqKing, wBitRanks[y]);
    return *lpsmsRank;
  };
  int sqOppKing = ucsqPieces[nOppTag];
  if (SameFile(sqOppKing, sqKing) && (fileMask().wRookCap & PreGen.wBitFileMask[sqOppKing])) return CHECK_MULTI;

  int pcChecker = 0;
  auto found = [&](int pc) {
    if (bLazy || pcChecker != 0) return true;
    pcChecker = pc;
    return false;
  };
  for (int i = KNIGHT_FROM; i <= KNIGHT_TO; i++) {
    int sq = ucsqPieces[nOppTag + i];
    int nPin = KNIGHT_PIN(sq, sqKing);
    if (nPin != 0 && ucpcSquares[sq + nPin] == 0 && found(nOppTag + i)) return CHECK_MULTI;
  }
  // Mostly no rook or cannon shares a line with the king.
  if (SliderInLine(ucsqPieces, nOppTag, sqKing)) {
    for (int i = ROOK_FROM; i <= CANNON_TO; i++) {
      int sq = ucsqPieces[nOppTag + i];
      bool bRook = i <= ROOK_TO;
      bool bHit;
      if (SameRank(sq, sqKing)) {
        const SlideMaskStruct &sms = rankMask();
        bHit = ((bRook ? sms.wRookCap : sms.wCannonCap) & PreGen.wBitRankMask[sq]) != 0;
      } else if (SameFile(sq, sqKing)) {
        const SlideMaskStruct &sms = fileMask();
        bHit = ((bRook ? sms.wRookCap : sms.wCannonCap) & PreGen.wBitFileMask[sq]) != 0;
      } else {
        continue;
      }
      if (bHit && found(nOppTag + i)) return CHECK_MULTI;
    }
  }
  const int sqPawns[3] = {sqKing - 1, sqKing + 1, SQUARE_FORWARD(sqKing, sd)};
  for (int sq : sqPawns) {
    if (IsPawnOf(ucpcSquares[sq], nOppTag) && found(nOppTag + PAWN_FROM)) return CHECK_MULTI;
  }
  return pcChecker;
}

template <bool bExcept>
bool PositionStruct::ProtectedBut(int sd, int sq, int sqExcept) const {
  int nSideTag = SIDE_TAG(sd);
  auto excepted = [&](int sqSrc) { return bExcept && sqSrc == sqExcept; };
  auto pawnOn = [&](int sqPawn) { return IsPawnOf(ucpcSquares[sqPawn], nSideTag) && !excepted(sqPawn); };
  if (HOME_HALF(sq, sd)) {
    if (cbcInFort[sq]) {
      int sqKing = ucsqPieces[nSideTag];
      if (LEGAL_SPAN(sqKing, sq) == 1 && !excepted(sqKing)) return true;
      for (int i = ADVISOR_FROM; i <= ADVISOR_TO; i++) {
        int sqSrc = ucsqPieces[nSideTag + i];
        if (LEGAL_SPAN(sqSrc, sq) == 2 && !excepted(sqSrc)) return true;
      }
    }
    for (int i = BISHOP_FROM; i <= BISHOP_TO; i++) {
      int sqSrc = ucsqPieces[nSideTag + i];
      if (LEGAL_SPAN(sqSrc, sq) == 3 && !excepted(sqSrc) && ucpcSquares[(sqSrc + sq) >> 1] == 0) return true;
    }
  } else {
    if (pawnOn(sq - 1) || pawnOn(sq + 1)) return true;
  }
  if (pawnOn(SQUARE_BACKWARD(sq, sd))) return true;
  for (int i = KNIGHT_FROM; i <= KNIGHT_TO; i++) {
    int sqSrc = ucsqPieces[nSideTag + i];
    int nPin = KNIGHT_PIN(sqSrc, sq);
    if (nPin != 0 && !excepted(sqSrc) && ucpcSquares[sqSrc + nPin] == 0) return true;
  }
  // Rooks and cannons defend only along the square's rank or file: its slide
  // masks are fetched for the first one found there. A piece on the square
  // itself is in none of its masks.
  if (!SliderInLine(ucsqPieces, nSideTag, sq)) return false;
  int x = FILE_X(sq), y = RANK_Y(sq);
  const SlideMaskStruct *lpsmsRank = nullptr, *lpsmsFile = nullptr;
  for (int i = ROOK_FROM; i <= CANNON_TO; i++) {
    int sqSrc = ucsqPieces[nSideTag + i];
    bool bRook = i <= ROOK_TO;
    if (SameRank(sqSrc, sq)) {
      if (excepted(sqSrc)) continue;
      if (lpsmsRank == nullptr) lpsmsRank = &PreGen.RankMask(sq, wBitRanks[y]);
      if (((bRook ? lpsmsRank->wRookCap : lpsmsRank->wCannonCap) & PreGen.wBitRankMask[sqSrc]) != 0) return true;
    } else if (SameFile(sqSrc, sq)) {
      if (excepted(sqSrc)) continue;
      if (lpsmsFile == nullptr) lpsmsFile = &PreGen.FileMask(sq, wBitFiles[x]);
      if (((bRook ? lpsmsFile->wRookCap : lpsmsFile->wCannonCap) & PreGen.wBitFileMask[sqSrc]) != 0) return true;
    }
  }
  return false;
}

template bool PositionStruct::ProtectedBut<false>(int sd, int sq, int sqExcept) const;
template bool PositionStruct::ProtectedBut<true>(int sd, int sq, int sqExcept) const;

int PositionStruct::ChasedBy(int mv) const {
  int src = SRC(mv), dst = DST(mv);
  int nSideTag = SIDE_TAG(sdPlayer);  // the victims' side
  int pcMoved = ucpcSquares[dst];
  int nKind = cnPieceTypes[pcMoved];
  auto chased = [&](int sq, bool bAlways, bool bIfFree) -> int {
    // bAlways: the victim kind is chased even when protected.
    int pc = ucpcSquares[sq];
    if (!IsPieceOf(pc, nSideTag)) return 0;
    if (bAlways) return pc - nSideTag;
    if (bIfFree && !Protected(sdPlayer, sq)) return pc - nSideTag;
    return 0;
  };
  auto victim = [&](int sq) -> int {
    int pc = ucpcSquares[sq];
    if (!IsPieceOf(pc, nSideTag)) return 0;
    int nVictim = cnPieceTypes[pc];
    bool bCrossedPawn = nVictim == PAWN && AWAY_HALF(sq, sdPlayer);
    switch (nKind) {
      case KNIGHT: return chased(sq, nVictim == ROOK, nVictim == CANNON || bCrossedPawn);
      case ROOK: return chased(sq, false, nVictim == KNIGHT || nVictim == CANNON || bCrossedPawn);
      default:  // cannon
        return chased(sq, nVictim == ROOK, nVictim == KNIGHT || bCrossedPawn);
    }
  };
  if (nKind == KNIGHT) {
    for (int i = 0; PreGen.ucsqKnightMoves[dst][i] != 0; i++) {
      if (ucpcSquares[PreGen.ucsqKnightPins[dst][i]] != 0) continue;
      int n = victim(PreGen.ucsqKnightMoves[dst][i]);
      if (n != 0) return n;
    }
    return 0;
  }
  if (nKind != ROOK && nKind != CANNON) return 0;
  bool bRook = nKind == ROOK;
  if (RANK_Y(src) == RANK_Y(dst)) {
    const SlideMoveStruct &smv = PreGen.FileMove(dst, wBitFiles[FILE_X(dst)]);
    for (int dir = 0; dir < 2; dir++) {
      int sq = (bRook ? smv.ucRookCap[dir] : smv.ucCannonCap[dir]) + FILE_X(dst);
      if (sq == dst) continue;
      int n = victim(sq);
      if (n != 0) return n;
    }
  } else {
    const SlideMoveStruct &smv = PreGen.RankMove(dst, wBitRanks[RANK_Y(dst)]);
    for (int dir = 0; dir < 2; dir++) {
      int sq = (bRook ? smv.ucRookCap[dir] : smv.ucCannonCap[dir]) + (dst & 0xF0);
      if (sq == dst) continue;
      int n = victim(sq);
      if (n != 0) return n;
    }
  }
  return 0;
}

// ---- rules ---------------------------------------------------------------------------

bool PositionStruct::LegalMove(int mv) const {
  int src = SRC(mv), dst = DST(mv);
  if (!cbcInBoard[src] || !cbcInBoard[dst]) return false;
  int nSideTag = SIDE_TAG(sdPlayer);
  int pcMoved = ucpcSquares[src];
  if (!IsPieceOf(pcMoved, nSideTag)) return false;
  int nKind = cnPieceTypes[pcMoved];
  if (src == dst) return (nKind == ADVISOR || nKind == BISHOP) && cbcCanPromote[src] && CanPromote();
  if (IsPieceOf(ucpcSquares[dst], nSideTag)) return false;
  switch (nKind) {
    case KING: return cbcInFort[dst] && LEGAL_SPAN(src, dst) == 1;
    case ADVISOR: return cbcInFort[dst] && LEGAL_SPAN(src, dst) == 2;
    case BISHOP: return SAME_HALF(src, dst) && LEGAL_SPAN(src, dst) == 3 && ucpcSquares[(src + dst) >> 1] == 0;
    case KNIGHT: {
      int nPin = KNIGHT_PIN(src, dst);
      return nPin != 0 && ucpcSquares[src + nPin] == 0;
    }
    case ROOK:
    case CANNON: {
      bool bCapture = ucpcSquares[dst] != 0;
      const SlideMaskStruct *lpsms;
      uint16_t wBit;
      if (RANK_Y(src) == RANK_Y(dst)) {
        lpsms = &PreGen.RankMask(src, wBitRanks[RANK_Y(src)]);
        wBit = PreGen.wBitRankMask[dst];
      } else if (FILE_X(src) == FILE_X(dst)) {
        lpsms = &PreGen.FileMask(src, wBitFiles[FILE_X(src)]);
        wBit = PreGen.wBitFileMask[dst];
      } else {
        return false;
      }
      uint16_t wMask = !bCapture ? lpsms->wNonCap : nKind == ROOK ? lpsms->wRookCap : lpsms->wCannonCap;
      return (wMask & wBit) != 0;
    }
    default:  // pawn
      if (dst == SQUARE_FORWARD(src, sdPlayer)) return true;
      return AWAY_HALF(src, sdPlayer) && (dst == src - 1 || dst == src + 1);
  }
}

bool PositionStruct::IsMate() {
  MoveStruct mvs[MAX_GEN_MOVES];
  int nMoves = GenAllMoves(mvs);
  for (int i = 0; i < nMoves; i++) {
    if (MakeMove(mvs[i].wmv)) {
      UndoMakeMove();
      return false;
    }
  }
  return true;
}

int PositionStruct::RepScan(int nRecur) const {
  uint32_t dwOwn = 0x1FFFF, dwOther = 0x1FFFF;
  bool bOwnMove = false;  // the last move was the other side's
  for (int i = nMoveNum - 1; i > 0; i--) {
    const RollbackStruct &rbs = rbsList[i];
    if (rbs.wmv == 0 || rbs.cptDrw > 0) return 0;
    uint32_t &dwAcc = bOwnMove ? dwOwn : dwOther;
    if (rbs.chkChs == 0) {
      dwAcc = 0;
    } else if (rbs.chkChs > 0) {
      dwAcc &= 0x10000;
    } else {
      dwAcc &= 1u << (-rbs.chkChs);
    }
    if (bOwnMove && rbs.zobr.dwLock0 == zobr.dwLock0 && rbs.zobr.dwLock1 == zobr.dwLock1) {
      nRecur--;
      if (nRecur == 0) {
        dwOwn = (dwOwn & 0xFFFF) != 0 ? 0xFFFF : dwOwn;
        dwOther = (dwOther & 0xFFFF) != 0 ? 0xFFFF : dwOther;
        if (dwOwn < dwOther) return 5;
        if (dwOwn > dwOther) return 3;
        return 1;
      }
    }
    bOwnMove = !bOwnMove;
  }
  return 0;
}

int PositionStruct::RepValue(int nRepStatus) const {
  switch (nRepStatus) {
    case 5: return BAN_VALUE - nDistance;
    case 3: return nDistance - BAN_VALUE;
    default: return DrawValue();
  }
}

// ---- generation -------------------------------------------------------------------

int PositionStruct::MvvLva(int sqDst, int pcCaptured, int nLva) const {
  int nMvv = cnSimpleValues[pcCaptured];
  int nLvaAdjust = ProtectedBut<false>(sdPlayer ^ 1, sqDst, 0) ? nLva : 0;
  if (nMvv >= nLvaAdjust) return nMvv - nLvaAdjust + 1;
  return (nMvv >= 3 || HOME_HALF(sqDst, sdPlayer)) ? 1 : 0;
}

bool PositionStruct::GoodCap(int mv) const {
  int pcCaptured = ucpcSquares[DST(mv)];
  if (pcCaptured == 0 || SRC(mv) == DST(mv)) return false;
  if (!Protected(sdPlayer ^ 1, DST(mv))) return true;
  return cnSimpleValues[pcCaptured] > cnSimpleValues[ucpcSquares[SRC(mv)]];
}

template <bool bValued>
int PositionStruct::GenCaptures(MoveStruct *lpmvs) const {
  int nSideTag = SIDE_TAG(sdPlayer), nOppTag = OPP_SIDE_TAG(sdPlayer);
  int n = 0;
  auto add = [&](int src, int dst, int nLva) {
    int pc = ucpcSquares[dst];
    if (IsPieceOf(pc, nOppTag)) {
      lpmvs[n].wmv = uint16_t(MOVE(src, dst));
      lpmvs[n].wvl = bValued ? int16_t(MvvLva(dst, pc, nLva)) : 0;
      n++;
    }
  };
  bool bPromote = CanPromote();
  int sq = ucsqPieces[nSideTag + KING_FROM];
  // The steps are scanned in the order of the step lists, without them: the
  // 16-wide board keeps every step from a board square inside the square
  // array, and a square off the board never holds a piece. The fort bounds
  // the king's and advisors' steps; the target is tested first.
  if (sq != 0) {
    for (int d : ccKingDelta) {
      if (IsPieceOf(ucpcSquares[sq + d], nOppTag) && cbcInFort[sq + d]) add(sq, sq + d, 5);
    }
  }
  for (int i = ADVISOR_FROM; i <= ADVISOR_TO; i++) {
    sq = ucsqPieces[nSideTag + i];
    if (sq == 0) continue;
    for (int d : ccAdvisorDelta) {
      if (IsPieceOf(ucpcSquares[sq + d], nOppTag) && cbcInFort[sq + d]) add(sq, sq + d, 1);
    }
    if (bPromote && cbcCanPromote[sq]) lpmvs[n++] = MoveStruct{uint16_t(MOVE(sq, sq)), 0};
  }
  for (int i = BISHOP_FROM; i <= BISHOP_TO; i++) {
    sq = ucsqPieces[nSideTag + i];
    if (sq == 0) continue;
    // The target first: most destinations hold no opponent piece.
    for (int d : ccBishopDelta) {
      int dst = sq + d;
      if (IsPieceOf(ucpcSquares[dst], nOppTag) && SAME_HALF(sq, dst) && ucpcSquares[sq + d / 2] == 0) add(sq, dst, 1);
    }
    if (bPromote && cbcCanPromote[sq]) lpmvs[n++] = MoveStruct{uint16_t(MOVE(sq, sq)), 0};
  }
  for (int i = KNIGHT_FROM; i <= KNIGHT_TO; i++) {
    sq = ucsqPieces[nSideTag + i];
    if (sq == 0) continue;
    for (int j = 0; j < 8; j++) {
      int dst = sq + ccKnightDelta[j];
      if (IsPieceOf(ucpcSquares[dst], nOppTag) && ucpcSquares[sq + ccKnightLegs[j]] == 0) add(sq, dst, 3);
    }
  }
  // Rooks take the first piece met along a line, cannons the second; called
  // with constants, so each copy reads its own half of the slide entries.
  auto slider = [&](int i, bool bRook, int nLva) {
    int sqSrc = ucsqPieces[nSideTag + i];
    if (sqSrc == 0) return;
    int x = FILE_X(sqSrc), y = RANK_Y(sqSrc);
    const SlideMoveStruct &smvRank = PreGen.RankMove(sqSrc, wBitRanks[y]);
    const SlideMoveStruct &smvFile = PreGen.FileMove(sqSrc, wBitFiles[x]);
    const uint8_t *lpRank = bRook ? smvRank.ucRookCap : smvRank.ucCannonCap;
    const uint8_t *lpFile = bRook ? smvFile.ucRookCap : smvFile.ucCannonCap;
    // No piece met reads as the slider's own square, which holds no target.
    for (int dir = 0; dir < 2; dir++) add(sqSrc, lpRank[dir] + (sqSrc & 0xF0), nLva);
    for (int dir = 0; dir < 2; dir++) add(sqSrc, lpFile[dir] + x, nLva);
  };
  slider(ROOK_FROM, true, 4);
  slider(ROOK_TO, true, 4);
  slider(CANNON_FROM, false, 3);
  slider(CANNON_TO, false, 3);
  // A pawn's steps in the order of its step list, without the list.
  for (int i = PAWN_FROM; i <= PAWN_TO; i++) {
    sq = ucsqPieces[nSideTag + i];
    if (sq == 0) continue;
    add(sq, SQUARE_FORWARD(sq, sdPlayer), 2);
    if (AWAY_HALF(sq, sdPlayer)) {
      add(sq, sq - 1, 2);
      add(sq, sq + 1, 2);
    }
  }
  assert(n <= MAX_GEN_MOVES && "capture list overran its buffer");
  return n;
}

int PositionStruct::GenNonCapMoves(MoveStruct *lpmvs) const {
  int nSideTag = SIDE_TAG(sdPlayer);
  MoveStruct *p = lpmvs;
  auto add = [&](int src, int dst) {
    if (ucpcSquares[dst] == 0) *p++ = MoveStruct{uint16_t(MOVE(src, dst)), 0};
  };
  int sq = ucsqPieces[nSideTag + KING_FROM];
  if (sq != 0) {
    for (const uint8_t *q = PreGen.ucsqKingMoves[sq]; *q != 0; q++) add(sq, *q);
  }
  for (int i = ADVISOR_FROM; i <= ADVISOR_TO; i++) {
    sq = ucsqPieces[nSideTag + i];
    if (sq == 0) continue;
    for (const uint8_t *q = PreGen.ucsqAdvisorMoves[sq]; *q != 0; q++) add(sq, *q);
  }
  for (int i = BISHOP_FROM; i <= BISHOP_TO; i++) {
    sq = ucsqPieces[nSideTag + i];
    if (sq == 0) continue;
    for (int j = 0; PreGen.ucsqBishopMoves[sq][j] != 0; j++) {
      if (ucpcSquares[PreGen.ucsqBishopPins[sq][j]] == 0) add(sq, PreGen.ucsqBishopMoves[sq][j]);
    }
  }
  for (int i = KNIGHT_FROM; i <= KNIGHT_TO; i++) {
    sq = ucsqPieces[nSideTag + i];
    if (sq == 0) continue;
    for (int j = 0; PreGen.ucsqKnightMoves[sq][j] != 0; j++) {
      if (ucpcSquares[PreGen.ucsqKnightPins[sq][j]] == 0) add(sq, PreGen.ucsqKnightMoves[sq][j]);
    }
  }
  for (int i = ROOK_FROM; i <= CANNON_TO; i++) {
    sq = ucsqPieces[nSideTag + i];
    if (sq == 0) continue;
    int x = FILE_X(sq), y = RANK_Y(sq);
    const SlideMoveStruct &smvRank = PreGen.RankMove(sq, wBitRanks[y]);
    const SlideMoveStruct &smvFile = PreGen.FileMove(sq, wBitFiles[x]);
    int nRankBase = sq & 0xF0;
    for (int dst = sq + 1; dst <= smvRank.ucNonCap[0] + nRankBase; dst++) *p++ = MoveStruct{uint16_t(MOVE(sq, dst)), 0};
    for (int dst = sq - 1; dst >= smvRank.ucNonCap[1] + nRankBase; dst--) *p++ = MoveStruct{uint16_t(MOVE(sq, dst)), 0};
    for (int dst = sq + 16; dst <= smvFile.ucNonCap[0] + x; dst += 16) *p++ = MoveStruct{uint16_t(MOVE(sq, dst)), 0};
    for (int dst = sq - 16; dst >= smvFile.ucNonCap[1] + x; dst -= 16) *p++ = MoveStruct{uint16_t(MOVE(sq, dst)), 0};
  }
  for (int i = PAWN_FROM; i <= PAWN_TO; i++) {
    sq = ucsqPieces[nSideTag + i];
    if (sq == 0) continue;
    for (const uint8_t *q = PreGen.ucsqPawnMoves[sdPlayer][sq]; *q != 0; q++) add(sq, *q);
  }
  assert(p - lpmvs <= MAX_GEN_MOVES && "quiet-move list overran its buffer");
  return int(p - lpmvs);
}

int PositionStruct::GenCapMoves(MoveStruct *lpmvs) const { return GenCaptures<true>(lpmvs); }

int PositionStruct::GenAllMoves(MoveStruct *lpmvs) const {
  // Every caller orders the whole list by its own values: the capture values,
  // a defence test each, would be thrown away.
  int n = GenCaptures<false>(lpmvs);
  n += GenNonCapMoves(lpmvs + n);
  assert(n <= MAX_GEN_MOVES && "move list overran its buffer");
  return n;
}

// ---- checks -------------------------------------------------------------------------

const char *PositionStruct::Failure() const {
  if (sdPlayer != 0 && sdPlayer != 1) return "side";
  // The distance is not checked: it counts from wherever the caller put the
  // root, below 0 while Mirror takes back the moves before it.
  if (nMoveNum < 1 || nMoveNum > MAX_MOVE_NUM) return "undo stack";
  for (int pc = 16; pc < 48; pc++) {
    int sq = ucsqPieces[pc];
    if (sq != 0 && (!cbcInBoard[sq] || ucpcSquares[sq] != pc)) return "piece list";
    if (((dwBitPiece >> (pc - 16)) & 1) != (sq != 0 ? 1u : 0u)) return "piece bits";
  }
  uint16_t wRanks[16] = {}, wFiles[16] = {};
  ZobristStruct zobrWhole = sdPlayer == 0 ? ZobristStruct{0, 0, 0} : PreGen.zobrPlayer;
  for (int sq = 0; sq < 256; sq++) {
    int pc = ucpcSquares[sq];
    if (pc == 0) continue;
    if (!cbcInBoard[sq] || pc < 16 || pc >= 48 || ucsqPieces[pc] != sq) return "board";
    wRanks[RANK_Y(sq)] ^= PreGen.wBitRankMask[sq];
    wFiles[FILE_X(sq)] ^= PreGen.wBitFileMask[sq];
    zobrWhole.Xor(PreGen.zobrTable[PieceKindIndex(pc)][sq]);
  }
  if (std::memcmp(wRanks, wBitRanks, sizeof(wRanks)) != 0) return "rank bits";
  if (std::memcmp(wFiles, wBitFiles, sizeof(wFiles)) != 0) return "file bits";
  if (zobrWhole.dwKey != zobr.dwKey || zobrWhole.dwLock0 != zobr.dwLock0 || zobrWhole.dwLock1 != zobr.dwLock1)
    return "hash";
  // Every index entry names an earlier record; the two a move or its undo
  // touches are checked (all 4096 would make the check cost more than the move).
  const RollbackStruct &rbs = LastMove();
  if (wRepHash[zobr.dwKey & REP_HASH_MASK] >= nMoveNum || wRepHash[rbs.zobr.dwKey & REP_HASH_MASK] >= nMoveNum)
    return "repetition index";
  if (rbs.cptDrw < -100 || (rbs.cptDrw > 0 && (rbs.cptDrw < 16 || ucsqPieces[rbs.cptDrw] != 0)))
    return "capture record";
  if (rbs.wmv != 0 && !IsPieceOf(ucpcSquares[DST(rbs.wmv)], OPP_SIDE_TAG(sdPlayer))) return "last move";
  if ((rbs.chkChs > 0) != (CheckedBy(true) != 0)) return "check record";
  // A move made, not only a position set up, leaves its own king safe.
  if (nMoveNum > 1 && CheckedBy(sdPlayer ^ 1, true) != 0) return "mover in check";
  return nullptr;
}
