#include "game/model/PositionStruct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/model/RC4Struct.h"
#include "tests/game/model/NaiveRules.h"

using namespace SimplePosition;

namespace {
const char* const kStart = Fen::START;
}

// The published RC4 test vector for an all-zero key: the key stream starts
// de 18 89 41 a3 37 5d 3a.
TEST(RC4Struct, ZeroKeyStreamMatchesTheKnownVector) {
  RC4Struct rc4;
  rc4.InitZero();
  const uint8_t expected[8] = {0xde, 0x18, 0x89, 0x41, 0xa3, 0x37, 0x5d, 0x3a};
  for (uint8_t byte : expected) EXPECT_EQ(rc4.NextByte(), byte);
  rc4.InitZero();
  EXPECT_EQ(rc4.NextLong(), 0x418918deu);
}

TEST(PositionStruct, SquaresFollowTheBoardLayout) {
  EXPECT_EQ(SquareOf(0, 9), 0x33);  // a9: column 3, row 3
  EXPECT_EQ(SquareOf(8, 0), 0xcb);  // i0: column 11, row 12
  EXPECT_EQ(PositionStruct::toArrayMv("a9i0"), Move(0x33, 0xcb));
  EXPECT_EQ(PositionStruct::toArrayMv("h2e2"), Move(SquareOf(7, 2), SquareOf(4, 2)));
  EXPECT_EQ(PositionStruct::MoveText(Move(SquareOf(7, 2), SquareOf(4, 2))), "h2e2");
  for (const char* bad : {"", "h2", "h2e", "A0a1", "q1q2", "j0j1", "a:a1", "h2e/"})
    EXPECT_EQ(PositionStruct::toArrayMv(bad), 0) << bad;

  PositionStruct p;
  ASSERT_TRUE(p.FromFen(kStart));
  EXPECT_EQ(p.squares[SquareOf(4, 0)], SideTag(RED) + PieceType::KING);
  EXPECT_EQ(p.squares[SquareOf(1, 7)], SideTag(BLACK) + PieceType::CANNON);
  int pieces = 0;
  for (int sq = 0; sq < 256; ++sq) {
    if (!InBoard(sq)) { EXPECT_EQ(p.squares[sq], 0) << sq; }
    pieces += p.squares[sq] != 0;
  }
  EXPECT_EQ(pieces, 32);
  EXPECT_TRUE(InPalace(SquareOf(3, 0)) && InPalace(SquareOf(5, 9)));
  EXPECT_FALSE(InPalace(SquareOf(2, 0)) || InPalace(SquareOf(4, 3)) || InPalace(SquareOf(4, 6)));
}

// The key is kept up to date move by move; it must equal the key of the same
// position read afresh, whatever the order the moves were played in.
TEST(PositionStruct, IncrementalKeyMatchesAFreshRead) {
  PositionStruct played, read, transposed;
  ASSERT_TRUE(played.FromFen((std::string(kStart) + " moves h2e2 h9g7 b0c2 b9c7").c_str()));
  ASSERT_TRUE(transposed.FromFen((std::string(kStart) + " moves b0c2 b9c7 h2e2 h9g7").c_str()));
  ASSERT_TRUE(read.FromFen("r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN1C4/9/R1BAKABNR r"));
  EXPECT_EQ(played.key.key, read.key.key);
  EXPECT_EQ(played.key.lock0, read.key.lock0);
  EXPECT_EQ(played.key.lock1, read.key.lock1);
  EXPECT_EQ(transposed.key.key, read.key.key);
  EXPECT_EQ(played.ToFen(), "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN1C4/9/R1BAKABNR w");
  EXPECT_EQ(played.redValue, read.redValue);
  EXPECT_EQ(played.distance, 4);
  EXPECT_EQ(played.moveCount(), 5);
  EXPECT_EQ(read.moveCount(), 1);

  PositionStruct black;
  ASSERT_TRUE(black.FromFen((std::string(kStart).substr(0, std::string(kStart).size() - 1) + "b").c_str()));
  PositionStruct start;
  start.FromFen(kStart);
  EXPECT_NE(black.key.key, start.key.key);
}

TEST(PositionStruct, UndoRestoresEverything) {
  PositionStruct p;
  ASSERT_TRUE(p.FromFen(kStart));
  const PositionStruct before = p;
  ASSERT_TRUE(p.MakeMove(PositionStruct::toArrayMv("h2h9")));  // cannon takes the horse
  EXPECT_EQ(p.moveList.back().captured, SideTag(BLACK) + PieceType::KNIGHT);
  EXPECT_LT(p.blackValue, before.blackValue);
  ASSERT_TRUE(p.UndoMakeMove());
  EXPECT_EQ(p.side, before.side);
  EXPECT_EQ(p.key.key, before.key.key);
  EXPECT_EQ(p.redValue, before.redValue);
  EXPECT_EQ(p.blackValue, before.blackValue);
  EXPECT_EQ(0, std::memcmp(p.squares, before.squares, sizeof p.squares));
  EXPECT_FALSE(p.UndoMakeMove());
}

TEST(PositionStruct, MakeMoveRefusesWhatNoPieceCanDo) {
  PositionStruct p;
  ASSERT_TRUE(p.FromFen(kStart));
  EXPECT_FALSE(p.MakeMove(PositionStruct::toArrayMv("e4e5")));  // empty origin
  EXPECT_FALSE(p.MakeMove(PositionStruct::toArrayMv("h9g7")));  // black piece, red to move
  EXPECT_FALSE(p.MakeMove(PositionStruct::toArrayMv("a0a3")));  // onto its own soldier
  EXPECT_FALSE(p.MakeMove(0));
  EXPECT_FALSE(p.MakeMove(-5));
  EXPECT_FALSE(p.MakeMove(1 << 20));
  EXPECT_FALSE(p.LegalMove(1 << 20));
  EXPECT_EQ(p.moveCount(), 1);
}

// A long game is never refused for its length: the list grows past its
// initial capacity and every move stays undoable.
TEST(PositionStruct, MoveListGrowsPastItsReservedSize) {
  PositionStruct p;
  ASSERT_TRUE(p.FromFen(kStart));
  const char* cycle[4] = {"b0c2", "b9c7", "c2b0", "c7b9"};
  for (int i = 0; i < 2000; ++i) ASSERT_TRUE(p.MakeMove(PositionStruct::toArrayMv(cycle[i % 4]))) << i;
  EXPECT_EQ(p.moveCount(), 2001);
  EXPECT_NE(p.RepStatus(3), 0);
  for (int i = 0; i < 2000; ++i) ASSERT_TRUE(p.UndoMakeMove());
  EXPECT_FALSE(p.UndoMakeMove());
}

TEST(PositionStruct, FromFenReplaysOnlyLegalMoves) {
  PositionStruct p;
  // The second move is not a horse's: the replay stops before it.
  EXPECT_FALSE(p.FromFen((std::string(kStart) + " moves h2e2 h9h7 b0c2").c_str()));
  EXPECT_EQ(p.moveCount(), 2);
  EXPECT_EQ(p.side, BLACK);
  // A bad placement leaves an empty board, never a half-read one.
  EXPECT_FALSE(p.FromFen("rnbakabnr/9/1x5c1 r"));
  EXPECT_EQ(p.moveCount(), 1);
  EXPECT_EQ(p.KingSquare(RED), 0);
  EXPECT_FALSE(p.Checked());
  EXPECT_FALSE(p.FromFen(nullptr));
}

TEST(PositionStruct, GenerateMovesNeverOverflowsItsArray) {
  // Eighteen chariots on open files, far beyond any game: 144 moves for an
  // array of 128; the output stays within bounds.
  const std::string fen = "RRRRRRRRR/9/9/9/9/9/9/9/9/RRRRRRRRR r";
  PositionStruct p;
  ASSERT_TRUE(p.FromFen(fen.c_str()));
  int mvs[MAX_GEN_MOVES + 8];
  for (int& mv : mvs) mv = -1;
  EXPECT_EQ(p.GenerateMoves(mvs), MAX_GEN_MOVES);
  for (int i = MAX_GEN_MOVES; i < MAX_GEN_MOVES + 8; ++i) EXPECT_EQ(mvs[i], -1);
}

namespace {

// Positions for the move judge, each judged with either side to move: the
// opening, middle games, elephants and soldiers at the river (on their own
// bank and across it), advisors and generals at the edges of their palaces,
// a horse at the board's edge.
const char* const kJudgedPlacements[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR",
    "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2",
    "3k1r3/9/9/9/3c5/3N5/9/9/3C1K3/9",
    // Red's elephants on c4 and g4 and black's on c5 and g5 face the river
    // with their eyes open; soldiers of each side stand on their own half
    // (e4, e5) and across it (a5, i4).
    "5a3/3k5/9/9/P1b1p1b2/2B1P1B1p/9/3A5/5K3/9",
    // Generals and advisors on the edges and corners of their palaces.
    "4ka3/3a5/9/9/9/9/9/N4A3/9/3K4R",
};
// Middle games reached by play.
const char* const kJudgedGames[] = {
    " moves h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0c2 c6c5 e2e6 g7e6",
    " moves h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0c2 c6c5 e2e6",
};

std::string pointText(int x, int y) { return {static_cast<char>('a' + x), static_cast<char>('0' + y)}; }

// For every origin and destination on the board: the judge (LegalMove), the
// generator (GenerateMove) and the rules written out plainly agree.
void judgeEveryPair(const std::string& text) {
  SCOPED_TRACE(text);
  PositionStruct p;
  ASSERT_TRUE(p.FromFen(text));
  const NaiveRules::Board rules = NaiveRules::parse(p.ToFen());
  const bool redToMove = p.side == RED;
  for (int fy = 0; fy < 10; ++fy) {
    for (int fx = 0; fx < 9; ++fx) {
      int generated[MAX_GEN_MOVES];
      const int count = p.GenerateMove(SquareOf(fx, fy), generated);
      const std::vector<int> fromGenerator(generated, generated + count);
      const char piece = rules.at(fx, fy);
      const bool moverOwns = piece != '.' && NaiveRules::isRed(piece) == redToMove;
      int onBoard = 0;
      for (int ty = 0; ty < 10; ++ty) {
        for (int tx = 0; tx < 9; ++tx) {
          const int mv = Move(SquareOf(fx, fy), SquareOf(tx, ty));
          const bool byRules = moverOwns && NaiveRules::mayMove(rules, fx, fy, tx, ty);
          const bool byGenerator = std::count(fromGenerator.begin(), fromGenerator.end(), mv) == 1;
          onBoard += byGenerator;
          EXPECT_EQ(p.LegalMove(mv), byRules) << pointText(fx, fy) << pointText(tx, ty);
          EXPECT_EQ(byGenerator, byRules) << pointText(fx, fy) << pointText(tx, ty);
        }
      }
      EXPECT_EQ(onBoard, count) << "moves off the board from " << pointText(fx, fy);
    }
  }
}

}  // namespace

// The judge of every move a player sends, touched or from the network.
TEST(PositionStructJudge, LegalMoveAgreesWithTheGeneratorAndTheRulesPairByPair) {
  for (const char* placement : kJudgedPlacements) {
    for (const char* side : {" r", " b"}) judgeEveryPair(std::string(placement) + side);
  }
  for (const char* game : kJudgedGames) judgeEveryPair(std::string(kStart) + game);
}
