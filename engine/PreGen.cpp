/*
 * Builds the lookup tables that move generation and hashing read. PreGenInit zeroes PreGen, draws
 * the hash keys, sets the line bits, then fills the sliding tables through InitSlides and the step
 * lists through InitSteps. The zeroing has to come first, because the step lists get their end
 * marker from it and not from an explicit write.
 */
#include "engine/PreGen.h"

#include <cstring>

#include "engine/PreEval.h"
#include "engine/RC4Struct.h"

PreGenStruct PreGen;

namespace {

// Walks one line of nLen points from point p in direction nDelta and fills
// what a rook or cannon finds there.
void ScanLine(int p, int nLen, int nOcc, int nDelta, int nScale, int nBase, uint8_t *lpNonCap, uint8_t *lpRookCap,
              uint8_t *lpCannonCap, uint8_t *lpSuperCap, uint16_t *lpMasks) {
  // The own coordinate is the default for all four results. With nine points, p = 4 and bits 4, 6
  // and 8 occupied, the upward walk gives ucNonCap 8, ucRookCap 9 and ucCannonCap 11, while
  // ucSuperCap stays 7.
  uint8_t own = uint8_t((p + nBase) * nScale);
  *lpNonCap = *lpRookCap = *lpCannonCap = *lpSuperCap = own;
  int nMet = 0;
  for (int i = p + nDelta; i >= 0 && i < nLen; i += nDelta) {
    uint8_t v = uint8_t((i + nBase) * nScale);
    if ((nOcc & (1 << i)) == 0) {
      if (nMet == 0) {
        *lpNonCap = v;
        lpMasks[0] |= uint16_t(1 << i);
      }
      // Gaps behind the first piece are no quiet destinations, so they are left out of wNonCap.
      continue;
    }
    nMet++;
    if (nMet == 1) {
      *lpRookCap = v;
      lpMasks[1] |= uint16_t(1 << i);
    } else if (nMet == 2) {
      *lpCannonCap = v;
      lpMasks[2] |= uint16_t(1 << i);
    } else {
      *lpSuperCap = v;
      lpMasks[3] |= uint16_t(1 << i);
      break;
    }
  }
}

void InitSlides(int nLen, int nScale, SlideMoveStruct *lpMoves, SlideMaskStruct *lpMasks) {
  int nOccCount = 1 << nLen;
  for (int p = 0; p < nLen; p++) {
    for (int occ = 0; occ < nOccCount; occ++) {
      SlideMoveStruct &smv = lpMoves[p * nOccCount + occ];
      // Both directions OR into the same masks, so these start at zero for each occupancy.
      uint16_t masks[4] = {0, 0, 0, 0};
      for (int dir = 0; dir < 2; dir++) {
        ScanLine(p, nLen, occ, dir == 0 ? 1 : -1, nScale, 3, &smv.ucNonCap[dir], &smv.ucRookCap[dir],
                 &smv.ucCannonCap[dir], &smv.ucSuperCap[dir], masks);
      }
      SlideMaskStruct &sms = lpMasks[p * nOccCount + occ];
      sms.wNonCap = masks[0];
      sms.wRookCap = masks[1];
      sms.wCannonCap = masks[2];
      sms.wSuperCap = masks[3];
    }
  }
}

void InitSteps() {
  for (int sq = 0; sq < 256; sq++) {
    if (!cbcInBoard[sq]) continue;
    int n = 0;
    if (cbcInFort[sq]) {
      for (int d : ccKingDelta)
        if (cbcInFort[sq + d]) PreGen.ucsqKingMoves[sq][n++] = uint8_t(sq + d);
      // King and advisor lists are separate arrays, so the count restarts.
      n = 0;
      for (int d : ccAdvisorDelta)
        if (cbcInFort[sq + d]) PreGen.ucsqAdvisorMoves[sq][n++] = uint8_t(sq + d);
    }
    n = 0;
    for (int d : ccBishopDelta) {
      int dst = sq + d;
      // SAME_HALF keeps bishops from crossing the river.
      if (dst < 0 || dst > 255 || !cbcInBoard[dst] || !SAME_HALF(sq, dst)) continue;
      // The eye is the midpoint: a step of -34 has it at -17. It shares index n with its
      // destination, so n advances only on the next line.
      PreGen.ucsqBishopPins[sq][n] = uint8_t(sq + d / 2);
      PreGen.ucsqBishopMoves[sq][n++] = uint8_t(dst);
    }
    n = 0;
    for (int d : ccKnightDelta) {
      int dst = sq + d;
      if (dst < 0 || dst > 255 || !cbcInBoard[dst]) continue;
      PreGen.ucsqKnightPins[sq][n] = uint8_t(sq + KNIGHT_PIN(sq, dst));
      PreGen.ucsqKnightMoves[sq][n++] = uint8_t(dst);
    }
    for (int sd = 0; sd < 2; sd++) {
      n = 0;
      int dst = SQUARE_FORWARD(sq, sd);
      if (cbcInBoard[dst]) PreGen.ucsqPawnMoves[sd][sq][n++] = uint8_t(dst);
      // Sideways steps exist only beyond the river; for red that is y <= 7.
      if (AWAY_HALF(sq, sd)) {
        if (cbcInBoard[sq - 1]) PreGen.ucsqPawnMoves[sd][sq][n++] = uint8_t(sq - 1);
        if (cbcInBoard[sq + 1]) PreGen.ucsqPawnMoves[sd][sq][n++] = uint8_t(sq + 1);
      }
    }
  }
}

void InitZobrist() {
  RC4Struct rc4;
  const uint8_t zeros[4] = {0, 0, 0, 0};
  rc4.Init(zeros, 4);
  PreGen.zobrPlayer.dwKey = rc4.NextLong();
  PreGen.zobrPlayer.dwLock0 = rc4.NextLong();
  PreGen.zobrPlayer.dwLock1 = rc4.NextLong();
  for (int kind = 0; kind < 14; kind++) {
    // Off-board squares draw keys too; skipping them would shift every later key in the stream.
    for (int sq = 0; sq < 256; sq++) {
      ZobristStruct &z = PreGen.zobrTable[kind][sq];
      z.dwKey = rc4.NextLong();
      z.dwLock0 = rc4.NextLong();
      z.dwLock1 = rc4.NextLong();
    }
  }
}

}  // namespace

void PreGenInit() {
  std::memset(&PreGen, 0, sizeof(PreGen));
  InitZobrist();
  for (int sq = 0; sq < 256; sq++) {
    if (!cbcInBoard[sq]) continue;
    PreGen.wBitRankMask[sq] = uint16_t(1 << (FILE_X(sq) - FILE_LEFT));
    PreGen.wBitFileMask[sq] = uint16_t(1 << (RANK_Y(sq) - RANK_TOP));
  }
  InitSlides(9, 1, &PreGen.smvRankMoveTab[0][0], &PreGen.smsRankMaskTab[0][0]);
  InitSlides(10, 16, &PreGen.smvFileMoveTab[0][0], &PreGen.smsFileMaskTab[0][0]);
  InitSteps();
  // This also wipes piece-square values filled earlier, so evaluation must be prepared after this
  // call.
  std::memset(&PreEval, 0, sizeof(PreEval));
}
