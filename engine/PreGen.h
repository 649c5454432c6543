// Board geometry, piece numbering and the precomputed move and hash tables of
// the search engine.
//
// Squares live on a 16 x 16 grid, square = y * 16 + x; the board proper is
// x = 3..11 (files a..i) and y = 3..12 (y = 3 is black's back rank). Pieces are
// numbered 16..31 (red) and 32..47 (black) with fixed offsets inside a side:
// +0 king, +1..2 advisors, +3..4 bishops, +5..6 knights, +7..8 rooks,
// +9..10 cannons, +11..15 pawns. A move is origin | destination << 8.
#pragma once

#include <array>
#include <cstdint>

// ---- geometry helpers -------------------------------------------------------

constexpr int RANK_TOP = 3, RANK_BOTTOM = 12, FILE_LEFT = 3, FILE_RIGHT = 11;

constexpr int RANK_Y(int sq) { return sq >> 4; }
constexpr int FILE_X(int sq) { return sq & 15; }
constexpr int COORD_XY(int x, int y) { return x + (y << 4); }
constexpr int SQUARE_FLIP(int sq) { return 254 - sq; }
constexpr int FILE_FLIP(int x) { return 14 - x; }
constexpr int MIRROR_SQUARE(int sq) { return COORD_XY(FILE_FLIP(FILE_X(sq)), RANK_Y(sq)); }
// Red's half is y >= 8, the squares with bit 0x80 set.
constexpr bool HOME_HALF(int sq, int sd) { return ((sq & 0x80) != 0) == (sd == 0); }
constexpr bool AWAY_HALF(int sq, int sd) { return !HOME_HALF(sq, sd); }
constexpr bool SAME_HALF(int a, int b) { return ((a ^ b) & 0x80) == 0; }
constexpr int SQUARE_FORWARD(int sq, int sd) { return sq - 16 + (sd << 5); }
constexpr int SQUARE_BACKWARD(int sq, int sd) { return sq + 16 - (sd << 5); }

constexpr int SIDE_TAG(int sd) { return 16 + (sd << 4); }
constexpr int OPP_SIDE_TAG(int sd) { return 32 - (sd << 4); }

constexpr int SRC(int mv) { return mv & 255; }
constexpr int DST(int mv) { return mv >> 8; }
constexpr int MOVE(int src, int dst) { return src | (dst << 8); }
constexpr int MOVE_MIRROR(int mv);

enum PieceKind { KING = 0, ADVISOR, BISHOP, KNIGHT, ROOK, CANNON, PAWN, NO_KIND };

// In-side offsets of the first piece of each kind.
constexpr int KING_FROM = 0, ADVISOR_FROM = 1, ADVISOR_TO = 2, BISHOP_FROM = 3, BISHOP_TO = 4, KNIGHT_FROM = 5,
              KNIGHT_TO = 6, ROOK_FROM = 7, ROOK_TO = 8, CANNON_FROM = 9, CANNON_TO = 10, PAWN_FROM = 11, PAWN_TO = 15;

// The steps of each kind on the 16-wide board, in the order of the step
// lists built from them; knight jump j has its leg at ccKnightLegs[j].
constexpr int ccKingDelta[4] = {-16, -1, 1, 16};
constexpr int ccAdvisorDelta[4] = {-17, -15, 15, 17};
constexpr int ccBishopDelta[4] = {-34, -30, 30, 34};
constexpr int ccKnightDelta[8] = {-33, -31, -18, -14, 14, 18, 31, 33};
constexpr int ccKnightLegs[8] = {-16, -16, -1, 1, -1, 1, 16, 16};

// ---- fixed tables -----------------------------------------------------------

namespace pregen_detail {

constexpr bool InBoard(int sq) {
  return FILE_X(sq) >= FILE_LEFT && FILE_X(sq) <= FILE_RIGHT && RANK_Y(sq) >= RANK_TOP && RANK_Y(sq) <= RANK_BOTTOM;
}

constexpr std::array<uint8_t, 256> MakeInBoard() {
  std::array<uint8_t, 256> t{};
  for (int sq = 0; sq < 256; sq++) t[sq] = InBoard(sq) ? 1 : 0;
  return t;
}

constexpr std::array<uint8_t, 256> MakeInFort() {
  std::array<uint8_t, 256> t{};
  for (int sq = 0; sq < 256; sq++) {
    int x = FILE_X(sq), y = RANK_Y(sq);
    t[sq] = (x >= 6 && x <= 8 && ((y >= 3 && y <= 5) || (y >= 10 && y <= 12))) ? 1 : 0;
  }
  return t;
}

constexpr std::array<uint8_t, 256> MakeCanPromote() {
  std::array<uint8_t, 256> t{};
  for (int sq = 0; sq < 256; sq++)
    t[sq] = (InBoard(sq) && (RANK_Y(sq) == RANK_TOP || RANK_Y(sq) == RANK_BOTTOM)) ? 1 : 0;
  return t;
}

constexpr std::array<uint8_t, 256> MakeMirror() {
  std::array<uint8_t, 256> t{};
  for (int sq = 0; sq < 256; sq++) t[sq] = InBoard(sq) ? uint8_t(MIRROR_SQUARE(sq)) : 0;
  return t;
}

constexpr std::array<int8_t, 512> MakeLegalSpan() {
  std::array<int8_t, 512> t{};
  for (int d : {-1, 1, -16, 16}) t[d + 256] = 1;
  for (int d : {-15, 15, -17, 17}) t[d + 256] = 2;
  for (int d : {-30, 30, -34, 34}) t[d + 256] = 3;
  return t;
}

constexpr std::array<int8_t, 512> MakeKnightPin() {
  std::array<int8_t, 512> t{};
  t[-33 + 256] = -16;
  t[-31 + 256] = -16;
  t[-18 + 256] = -1;
  t[-14 + 256] = 1;
  t[14 + 256] = -1;
  t[18 + 256] = 1;
  t[31 + 256] = 16;
  t[33 + 256] = 16;
  return t;
}

constexpr std::array<int, 48> MakePieceTypes() {
  std::array<int, 48> t{};
  constexpr int kinds[16] = {KING, ADVISOR, ADVISOR, BISHOP, BISHOP, KNIGHT, KNIGHT, ROOK,
                             ROOK, CANNON,  CANNON,  PAWN,   PAWN,   PAWN,   PAWN,   PAWN};
  for (int pc = 0; pc < 16; pc++) t[pc] = NO_KIND;
  for (int pc = 16; pc < 48; pc++) t[pc] = kinds[pc & 15];
  return t;
}

constexpr std::array<int, 48> MakeSimpleValues() {
  std::array<int, 48> t{};
  constexpr int values[16] = {5, 1, 1, 1, 1, 3, 3, 4, 4, 3, 3, 2, 2, 2, 2, 2};
  for (int pc = 16; pc < 48; pc++) t[pc] = values[pc & 15];
  return t;
}

}  // namespace pregen_detail

inline constexpr std::array<uint8_t, 256> cbcInBoard = pregen_detail::MakeInBoard();
inline constexpr std::array<uint8_t, 256> cbcInFort = pregen_detail::MakeInFort();
inline constexpr std::array<uint8_t, 256> cbcCanPromote = pregen_detail::MakeCanPromote();
inline constexpr std::array<uint8_t, 256> cucsqMirrorTab = pregen_detail::MakeMirror();
inline constexpr std::array<int8_t, 512> ccLegalSpanTab = pregen_detail::MakeLegalSpan();
inline constexpr std::array<int8_t, 512> ccKnightPinTab = pregen_detail::MakeKnightPin();
inline constexpr std::array<int, 48> cnPieceTypes = pregen_detail::MakePieceTypes();
inline constexpr std::array<int, 48> cnSimpleValues = pregen_detail::MakeSimpleValues();
inline constexpr const char cszPieceBytes[] = "KABNRCP";
inline constexpr const char cszStartFen[] = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

constexpr int MOVE_MIRROR(int mv) { return MOVE(cucsqMirrorTab[SRC(mv)], cucsqMirrorTab[DST(mv)]); }

inline int LEGAL_SPAN(int src, int dst) { return ccLegalSpanTab[dst - src + 256]; }
// Offset of the leg square from the knight's origin, 0 when dst is no knight jump.
inline int KNIGHT_PIN(int src, int dst) { return ccKnightPinTab[dst - src + 256]; }

// ---- precomputed tables -----------------------------------------------------

struct ZobristStruct {
  uint32_t dwKey, dwLock0, dwLock1;
  void Xor(const ZobristStruct &z) {
    dwKey ^= z.dwKey;
    dwLock0 ^= z.dwLock0;
    dwLock1 ^= z.dwLock1;
  }
};

// What a rook or cannon finds along one line, both directions: [0] toward
// higher coordinates, [1] toward lower. Rank tables hold x values, file tables
// y * 16 values; the piece's own coordinate stands for "no such square".
struct SlideMoveStruct {
  uint8_t ucNonCap[2];     // farthest empty square before the first piece
  uint8_t ucRookCap[2];    // first piece met
  uint8_t ucCannonCap[2];  // second piece met
  uint8_t ucSuperCap[2];   // third piece met
};

// The same as bit sets of the line (bit x - 3 or y - 3), both directions merged.
struct SlideMaskStruct {
  uint16_t wNonCap, wRookCap, wCannonCap, wSuperCap;
};

struct PreGenStruct {
  ZobristStruct zobrPlayer;
  ZobristStruct zobrTable[14][256];  // kinds 0..6 red, 7..13 black

  uint16_t wBitRankMask[256];  // 1 << (x - 3) on board squares
  uint16_t wBitFileMask[256];  // 1 << (y - 3) on board squares

  SlideMoveStruct smvRankMoveTab[9][512];    // [x - 3][rank occupancy]
  SlideMoveStruct smvFileMoveTab[10][1024];  // [y - 3][file occupancy]
  SlideMaskStruct smsRankMaskTab[9][512];
  SlideMaskStruct smsFileMaskTab[10][1024];

  // Step lists end with 0; pins (eyes, legs) run parallel to the destinations.
  uint8_t ucsqKingMoves[256][8];
  uint8_t ucsqAdvisorMoves[256][8];
  uint8_t ucsqBishopMoves[256][8];
  uint8_t ucsqBishopPins[256][4];
  uint8_t ucsqKnightMoves[256][12];
  uint8_t ucsqKnightPins[256][8];
  uint8_t ucsqPawnMoves[2][256][4];

  const SlideMoveStruct &RankMove(int sq, uint16_t ranks) const {
    return smvRankMoveTab[FILE_X(sq) - FILE_LEFT][ranks];
  }
  const SlideMoveStruct &FileMove(int sq, uint16_t files) const { return smvFileMoveTab[RANK_Y(sq) - RANK_TOP][files]; }
  const SlideMaskStruct &RankMask(int sq, uint16_t ranks) const {
    return smsRankMaskTab[FILE_X(sq) - FILE_LEFT][ranks];
  }
  const SlideMaskStruct &FileMask(int sq, uint16_t files) const { return smsFileMaskTab[RANK_Y(sq) - RANK_TOP][files]; }
};

extern PreGenStruct PreGen;

// Builds PreGen and clears PreEval (so the promotion switch starts off).
void PreGenInit();
