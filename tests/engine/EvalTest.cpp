#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/engine/EngineTestSupport.h"
#include "tools/engine/BenchSuite.h"

namespace {

std::unique_ptr<PositionStruct> NewPos(const std::string &args) {
  auto pos = std::make_unique<PositionStruct>();
  SetPosition(*pos, args);
  return pos;
}

// The same position seen from the other side: board turned 180 degrees,
// colours and the side to move swapped.
std::string ColourFlippedFen(const std::string &fen) {
  size_t nBlank = fen.find(' ');
  std::string board = fen.substr(0, nBlank);
  std::reverse(board.begin(), board.end());  // ranks and files both turn
  for (char &c : board) {
    if (c >= 'a' && c <= 'z') {
      c = char(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = char(c - 'A' + 'a');
    }
  }
  bool bRed = fen.substr(nBlank + 1, 1) != "b";
  return board + (bRed ? " b" : " w");
}

std::string MirroredFen(const std::string &fen) {
  size_t nBlank = fen.find(' ');
  std::string out, rank;
  for (size_t i = 0; i <= nBlank; i++) {
    if (i == nBlank || fen[i] == '/') {
      std::reverse(rank.begin(), rank.end());
      out += rank + (i == nBlank ? "" : "/");
      rank.clear();
    } else {
      rank += fen[i];
    }
  }
  return out + fen.substr(nBlank);
}

TEST(Evaluation, StartPositionValues) {
  auto pos = NewPos("startpos");
  EXPECT_EQ(PreEval.vlAdvanced, 4);
  int nTableSum = 0;
  for (int pc = 16; pc < 32; pc++) nTableSum += PreEval.ucvlRedPieces[cnPieceTypes[pc]][pos->ucsqPieces[pc]];
  EXPECT_EQ(pos->vlRed - nTableSum, 80);  // both sides start from 2 x 40 with no attack
  EXPECT_EQ(pos->vlRed, pos->vlBlack);
  EXPECT_EQ(pos->Evaluate(-MATE_VALUE, MATE_VALUE), 4);
}

TEST(Evaluation, PromotionHalvesTheBaseAndUsesItsSafeTable) {
  InitEngineTables();  // building the tables clears the switch
  PreEvalFlagsGuard guard;
  PreEval.bPromotion = true;
  auto pos = NewPos("startpos");
  int nTableSum = 0;
  for (int pc = 16; pc < 32; pc++) nTableSum += PreEval.ucvlRedPieces[cnPieceTypes[pc]][pos->ucsqPieces[pc]];
  EXPECT_EQ(pos->vlRed - nTableSum, 40);
  EXPECT_EQ(PreEval.ucvlRedPieces[ADVISOR][COORD_XY(6, 12)], 30);  // no attack: the safe table
  EXPECT_EQ(PreEval.ucvlRedPieces[BISHOP][COORD_XY(7, 10)], 33);
  PreEval.bPromotion = false;
  NewPos("startpos");
  EXPECT_EQ(PreEval.ucvlRedPieces[ADVISOR][COORD_XY(6, 12)], 20);
}

TEST(Evaluation, ColourFlipAndMirrorKeepTheScore) {
  for (const char *szArgs : cszBenchPositions) {
    auto pos = NewPos(szArgs);
    std::string fen = Fen(*pos);
    int vl = pos->Evaluate(-MATE_VALUE, MATE_VALUE);
    auto flipped = NewPos("fen " + ColourFlippedFen(fen));
    EXPECT_EQ(flipped->Evaluate(-MATE_VALUE, MATE_VALUE), vl) << fen;
    auto mirrored = NewPos("fen " + MirroredFen(fen));
    EXPECT_EQ(mirrored->Evaluate(-MATE_VALUE, MATE_VALUE), vl) << fen;
    // The other side to move sees the negated score, less twice the bonus.
    auto passed = NewPos("fen " + fen.substr(0, fen.size() - 1) + (pos->sdPlayer == 0 ? "b" : "w"));
    EXPECT_EQ(passed->Material() - PreEval.vlAdvanced, -(pos->Material() - PreEval.vlAdvanced)) << fen;
  }
}

TEST(Evaluation, LazyExitSkipsThePatterns) {
  auto pos = NewPos("startpos moves h2e2 h9g7 h0g2 i9h9");
  int vl = pos->Material();
  EXPECT_EQ(pos->Evaluate(vl + 1000, vl + 2000), vl + 160);
  EXPECT_EQ(pos->Evaluate(vl - 2000, vl - 1000), vl - 160);
}

TEST(Evaluation, KingShelter) {
  // Red king on the palace centre with both advisors: 20; black sheltered.
  auto centre = NewPos("fen 3akab2/9/9/9/9/9/9/9/4K4/3A1A3 w");
  EXPECT_EQ(centre->AdvisorShape(), -20);
  // Off its home square but not on the centre: no penalty at all.
  auto side = NewPos("fen 3akab2/9/9/9/9/9/9/9/3K5/3A1A3 w");
  EXPECT_EQ(side->AdvisorShape(), 0);
  // A red cannon facing black's sheltered king on an open file.
  auto hollow = NewPos("fen 3akab2/9/9/9/9/9/9/4C4/9/3AKA3 b");
  EXPECT_EQ(hollow->AdvisorShape(), -PreEvalEx.vlHollowThreat[10]);
  EXPECT_GT(PreEvalEx.vlHollowThreat[10], 0);
}

TEST(Evaluation, KnightTrapCosts) {
  // A corner knight's two jumps (b2, c1) taken by its own pieces: trapped.
  auto none = NewPos("fen 3k5/9/9/9/9/9/9/1R7/2R6/N2K5 w");
  EXPECT_EQ(none->KnightTrap(), -10);
  auto one = NewPos("fen 3k5/9/9/9/9/9/9/1R7/9/N2K5 w");
  EXPECT_EQ(one->KnightTrap(), -5);
  // Two knights with one good jump each cost as much as one with none.
  auto two = NewPos("fen 3k5/9/9/9/9/9/9/1R5R1/9/N2K4N w");
  EXPECT_EQ(two->KnightTrap(), -10);
}

TEST(Evaluation, RookMobilityCountsEmptySquares) {
  // Red rook a0 sees a1..a9 (9) and b0..c0 (2); black has none.
  auto pos = NewPos("fen 4k4/9/9/9/9/9/9/9/9/R2K5 w");
  EXPECT_EQ(pos->RookMobility(), 11 >> 1);
}

}  // namespace
