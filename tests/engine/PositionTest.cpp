#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/Perft.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// Big records: keep them off the test's stack.
std::unique_ptr<PositionStruct> NewPos(const std::string &args) {
  auto pos = std::make_unique<PositionStruct>();
  SetPosition(*pos, args);
  return pos;
}

struct PerftCase {
  const char *szFen;
  int nDepth;
  long long nLeaves;
};

// Expected counts: the start position's published figures, the others from
// an independent general variant engine (fairy-stockfish 11.1, "go perft").
const PerftCase kPerftCases[] = {
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 1, 44},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 2, 1920},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 3, 79666},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 4, 3290240},
    {"r1bakabr1/9/c1n3nc1/p1p1p1p1p/9/7R1/P1P1P1P1P/1C2C1N2/9/RNBAKAB2 w", 4, 1781432},
    {"r1bakabr1/9/c1n3nc1/p1p1p1p1p/9/7R1/P1P1P1P1P/1C2C1N2/9/RNBAKAB2 b", 4, 1676143},
    {"rnbakabr1/9/1c4n1c/p1p1p3p/6p2/2P6/P3P1P1P/C1N4C1/9/1RBAKABNR w", 4, 3158576},
    {"1rbakab1r/9/c1n3nc1/pR2p1p1p/2p6/9/P1P1P1P1P/2N1C1NC1/9/2BAKAB1R w", 4, 2228474},
    {"r2akabr1/9/1cn1b1n1c/pCp1p3p/6p2/6P2/P1P1P3P/2N1C1N2/9/R1BAKABR1 w", 4, 2105465},
    {"2bak4/4a4/4b4/9/2p1c4/6R2/9/4B4/4A4/4KAB2 w", 4, 93370},
    {"3k5/4a4/4ba3/p8/9/2N6/P3p4/4B4/4A4/3AK4 w", 4, 27457},
    {"3ak1b2/4a4/4b4/5r3/9/9/9/4B4/2R1A4/3K1A3 b", 4, 184845},
    {"4k4/9/9/9/9/9/9/9/9/3K5 w", 4, 11},
};

TEST(PositionPerft, MatchesIndependentCounts) {
  for (const PerftCase &c : kPerftCases) {
    auto pos = NewPos(std::string("fen ") + c.szFen);
    EXPECT_EQ(Perft(*pos, c.nDepth), c.nLeaves) << c.szFen << " depth " << c.nDepth;
  }
}

TEST(PositionPerft, UndoRestoresEverything) {
  auto pos = NewPos("startpos moves h2e2 h9g7 h0g2");
  PositionStruct before = *pos;
  Perft(*pos, 3);
  EXPECT_EQ(std::memcmp(pos->ucpcSquares, before.ucpcSquares, sizeof(before.ucpcSquares)), 0);
  EXPECT_EQ(pos->zobr.dwKey, before.zobr.dwKey);
  EXPECT_EQ(pos->zobr.dwLock1, before.zobr.dwLock1);
  EXPECT_EQ(pos->vlRed, before.vlRed);
  EXPECT_EQ(pos->vlBlack, before.vlBlack);
  EXPECT_EQ(std::memcmp(pos->wBitRanks, before.wBitRanks, sizeof(before.wBitRanks)), 0);
  EXPECT_EQ(std::memcmp(pos->wRepHash, before.wRepHash, sizeof(before.wRepHash)), 0);
}

TEST(PositionPerft, GeneratedMovesAreLegalMoves) {
  // Every generated move passes LegalMove, and every LegalMove square pair is generated.
  for (const PerftCase &c : kPerftCases) {
    auto pos = NewPos(std::string("fen ") + c.szFen);
    MoveStruct mvs[MAX_GEN_MOVES];
    int n = pos->GenAllMoves(mvs);
    int nLegal = 0;
    for (int src = 0; src < 256; src++) {
      for (int dst = 0; dst < 256; dst++) {
        if (src != dst && pos->LegalMove(MOVE(src, dst))) nLegal++;
      }
    }
    for (int i = 0; i < n; i++) EXPECT_TRUE(pos->LegalMove(mvs[i].wmv)) << c.szFen << " " << MoveText(mvs[i].wmv);
    EXPECT_EQ(nLegal, n) << c.szFen;
  }
}

// ---- FEN ------------------------------------------------------------------------

TEST(PositionFen, RedSideLetterIsAnythingButB) {
  auto w = NewPos("fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
  auto r = NewPos("fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r");
  EXPECT_EQ(r->sdPlayer, 0);
  EXPECT_EQ(r->zobr.dwLock1, w->zobr.dwLock1);
  EXPECT_EQ(Fen(*r), cszStartFen);
}

TEST(PositionFen, RoundTripsAndNamesEveryPiece) {
  for (const PerftCase &c : kPerftCases) {
    auto pos = NewPos(std::string("fen ") + c.szFen);
    EXPECT_EQ(Fen(*pos), c.szFen);
  }
  EXPECT_EQ(PositionStruct::FenPiece('e'), BISHOP);
  EXPECT_EQ(PositionStruct::FenPiece('H'), KNIGHT);
  EXPECT_EQ(PositionStruct::FenPiece('x'), NO_KIND);
}

TEST(PositionFen, MalformedTextPlacesOnlyWhatFits) {
  struct Case {
    const char *szFen;
    const char *szExpected;
  };
  const Case cases[] = {
      {"", "9/9/9/9/9/9/9/9/9/9 w"},
      {"zzz!? b", "9/9/9/9/9/9/9/9/9/9 b"},
      // A tenth file and beyond: letters past the last file are dropped.
      {"RNBAKABNRRRR/9/9/9/9/9/9/9/9/9 w", "RNBAKABNR/9/9/9/9/9/9/9/9/9 w"},
      // More pieces of a kind than the side has: the extra ones are dropped,
      // a third advisor does not turn into a bishop.
      {"RRR6/AAA6/PPPPPP3/9/9/9/9/9/9/9 w", "RR7/AA7/PPPPP4/9/9/9/9/9/9/9 w"},
      // Ranks past the tenth end the board; the letter after the slash is the side.
      {"9/9/9/9/9/9/9/9/9/9/b", "9/9/9/9/9/9/9/9/9/9 b"},
      {"0/0/0/0/0/0/0/0/0/4K4 w", "9/9/9/9/9/9/9/9/9/4K4 w"},
      {"99999/9/9/9/9/9/9/9/9/9 w", "9/9/9/9/9/9/9/9/9/9 w"},
  };
  for (const Case &c : cases) {
    auto pos = NewPos(std::string("fen ") + c.szFen);
    EXPECT_EQ(Fen(*pos), c.szExpected) << "'" << c.szFen << "'";
  }
}

// ---- check and chase ---------------------------------------------------------------

TEST(PositionCheck, CodesNameTheChecker) {
  struct Case {
    const char *szFen;
    int nCode;
  };
  const Case cases[] = {
      {"4k4/9/9/9/9/9/9/9/9/4K4 w", CHECK_MULTI},         // kings face each other
      {"3k5/9/9/9/9/9/9/9/4p4/4K4 w", 32 + PAWN_FROM},    // pawn in front of the king
      {"3k5/9/9/9/9/9/9/9/3p5/4K4 w", 0},                 // a pawn never checks backwards or diagonally
      {"3k5/9/9/9/9/9/9/5n3/9/4K4 w", 32 + KNIGHT_FROM},  // knight with a free leg
      {"3k5/9/9/9/9/9/9/5n3/5P3/4K4 w", 0},               // hobbled knight
      {"3k5/9/9/9/4c4/9/9/4P4/9/4K4 w", 32 + CANNON_FROM},
      {"3k5/9/9/9/4r4/9/9/5n3/9/4K4 w", CHECK_MULTI},  // rook and knight
  };
  for (const Case &c : cases) {
    auto pos = NewPos(std::string("fen ") + c.szFen);
    EXPECT_EQ(pos->CheckedBy(), c.nCode) << c.szFen;
    EXPECT_EQ(pos->CheckedBy(true) != 0, c.nCode != 0) << c.szFen;
  }
}

// The check code recorded by a move made after a real one: red plays a
// pawn first, then black's move checks in every way a move can.
TEST(PositionCheck, MoveRecordsTheCheckItGives) {
  struct Case {
    const char *szFen;
    const char *szBlackMove;
    int nCode;
  };
  const Case cases[] = {
      {"3k5/9/9/9/9/9/P8/5n3/5p3/4K4 w", "f1g1", 32 + KNIGHT_FROM},  // the pawn frees the knight's leg
      {"3k5/9/4r4/9/9/4p4/P8/9/9/4K4 w", "e4d4", 32 + ROOK_FROM},    // the pawn leaves the rook's file
      {"3k5/9/4c4/9/9/9/P8/3p5/9/4K4 w", "d2e2", 32 + CANNON_FROM},  // the pawn becomes the cannon's screen
      {"3k5/9/4r4/9/9/4n4/P8/9/9/4K4 w", "e4d2", CHECK_MULTI},       // the knight checks and opens the file
      {"3k5/9/3r5/9/9/9/P8/9/9/4K4 w", "d7e7", 32 + ROOK_FROM},      // the rook itself
      {"3k5/9/9/9/9/9/P8/9/3p5/4K4 w", "d1e1", 32 + PAWN_FROM},      // the pawn itself
      {"3k5/9/4r4/9/9/4p4/P8/9/9/4K4 w", "d9d8", 0},                 // the rook stays hidden
  };
  for (const Case &c : cases) {
    auto pos = NewPos(std::string("fen ") + c.szFen);
    ASSERT_TRUE(pos->MakeMove(Mv("a3a4"))) << c.szFen;
    ASSERT_TRUE(pos->MakeMove(Mv(c.szBlackMove))) << c.szFen;
    int nRecorded = pos->LastMove().chkChs;
    EXPECT_EQ(nRecorded > 0 ? nRecorded : 0, c.nCode) << c.szFen << " " << c.szBlackMove;
  }
}

TEST(PositionCheck, MoveOpeningTheKingsFileIsRefused) {
  auto pos = NewPos("fen 4k4/9/9/9/9/9/9/9/4R4/4K4 w");
  EXPECT_FALSE(pos->MakeMove(Mv("e1a1")));
  EXPECT_TRUE(pos->MakeMove(Mv("e1e5")));
}

TEST(PositionCheck, WholePositionCheckNamesWhatBroke) {
  struct Case {
    const char *szName;
    void (*lpfnBreak)(PositionStruct &pos);
  };
  // Each breaks one record of the position after 1. h2e2 h9g7 (red cannon
  // on e2, black knight on g7) the way a faulty update would.
  const Case cases[] = {
      {"side", [](PositionStruct &pos) { pos.sdPlayer = 2; }},
      {"undo stack", [](PositionStruct &pos) { pos.nMoveNum = MAX_MOVE_NUM + 1; }},
      {"piece list", [](PositionStruct &pos) { pos.ucsqPieces[16 + CANNON_FROM + 1] = uint8_t(COORD_XY(7, 8)); }},
      {"piece bits", [](PositionStruct &pos) { pos.dwBitPiece ^= 1u << (32 + KNIGHT_FROM - 16); }},
      {"board", [](PositionStruct &pos) { pos.ucpcSquares[COORD_XY(7, 8)] = 16 + ROOK_FROM; }},
      {"rank bits", [](PositionStruct &pos) { pos.wBitRanks[8] ^= 1; }},
      {"file bits", [](PositionStruct &pos) { pos.wBitFiles[7] ^= 1; }},
      {"hash", [](PositionStruct &pos) { pos.zobr.dwLock0 ^= 1; }},
      {"repetition index",
       [](PositionStruct &pos) { pos.wRepHash[pos.zobr.dwKey & REP_HASH_MASK] = uint16_t(pos.nMoveNum); }},
      {"capture record", [](PositionStruct &pos) { pos.rbsList[pos.nMoveNum - 1].cptDrw = -101; }},
      {"last move", [](PositionStruct &pos) { pos.rbsList[pos.nMoveNum - 1].wmv = uint16_t(Mv("h2e2")); }},
      {"check record", [](PositionStruct &pos) { pos.rbsList[pos.nMoveNum - 1].chkChs = 48; }},
  };
  EXPECT_EQ(NewPos("startpos moves h2e2 h9g7")->Failure(), nullptr);
  for (const Case &c : cases) {
    auto pos = NewPos("startpos moves h2e2 h9g7");
    c.lpfnBreak(*pos);
    const char *szFailure = pos->Failure();
    EXPECT_STREQ(szFailure == nullptr ? "(whole)" : szFailure, c.szName);
  }
  // A move that left its own king attacked: red's king is put by hand on the
  // file of black's rook after red has moved.
  auto pos = NewPos("fen 3rk4/9/9/9/9/9/9/9/9/R4K3 w moves a0a1");
  ASSERT_EQ(pos->Failure(), nullptr);
  pos->AddPiece(COORD_XY(8, 12), 16, true);
  pos->AddPiece(COORD_XY(6, 12), 16);
  EXPECT_STREQ(pos->Failure(), "mover in check");
}

#ifndef NDEBUG
// Asserts run only where NDEBUG is off (the sanitizer stage): there a move
// made from a broken position stops the program, naming the record.
TEST(PositionCheckDeathTest, MoveFromABrokenPositionStops) {
  auto pos = NewPos("startpos");
  pos->zobr.dwKey ^= 1;
  EXPECT_DEATH(pos->MakeMove(Mv("h2e2")), "position check failed: hash");
  auto search = NewPos("startpos");
  search->wBitFiles[3] ^= 2;
  EXPECT_DEATH(search->NullMove(), "position check failed: file bits");
}
#endif

TEST(PositionChase, WhatEachPieceChases) {
  struct Case {
    const char *szFen;
    const char *szMove;
    int nCheckByte;  // check byte recorded for the move
  };
  const Case cases[] = {
      {"4k4/9/9/9/4n4/9/9/9/9/R2K5 w", "a0a5", -KNIGHT_FROM},  // rook, free knight
      {"4k4/9/9/4p4/4n4/9/9/9/9/R2K5 w", "a0a5", 0},           // protected knight
      {"4k4/9/9/9/4r4/9/9/9/9/R2K5 w", "a0a5", 0},             // rook does not chase rook
      {"4k4/9/9/9/4p4/9/9/9/9/R2K5 w", "a0a5", 0},             // pawn at home
      {"4k4/9/9/9/9/4p4/9/9/9/R2K5 w", "a0a4", -PAWN_FROM},    // pawn over the river
      {"3k5/9/9/9/9/3r5/9/9/9/1N2K4 w", "b0c2", -ROOK_FROM},   // knight chases even a rook
      {"4k4/9/9/9/2p1r4/9/9/9/9/C2K5 w", "a0a5", -ROOK_FROM},  // cannon over a screen
  };
  for (const Case &c : cases) {
    auto pos = NewPos(std::string("fen ") + c.szFen);
    ASSERT_TRUE(pos->MakeMove(Mv(c.szMove))) << c.szFen;
    EXPECT_EQ(pos->LastMove().chkChs, c.nCheckByte) << c.szFen << " " << c.szMove;
  }
}

// ---- quiet plies, stack limits ---------------------------------------------------------

TEST(PositionRules, ChecksDoNotCountAsQuietPlies) {
  auto pos = NewPos("fen 4k4/9/9/9/9/9/9/9/9/R2K5 w");
  const struct {
    const char *szMove;
    int nCounter;
  } steps[] = {{"a0a1", -1}, {"e9e8", -2}, {"a1a8", -2}, {"e8e9", -2}, {"a8a7", -3}};
  for (const auto &s : steps) {
    ASSERT_TRUE(pos->MakeMove(Mv(s.szMove))) << s.szMove;
    EXPECT_EQ(pos->LastMove().cptDrw, s.nCounter) << s.szMove;
  }
}

// The kings shuffle d0-d1 and f9-f8: a four-ply cycle that never checks.
const char *const kShuffle[4] = {"d0d1", "f9f8", "d1d0", "f8f9"};
const char *const kShuffleFen = "fen 5k3/9/9/9/9/9/P8/9/9/3K5 w";

TEST(PositionRules, FullUndoStackRefusesMovesAndDraws) {
  auto pos = NewPos(kShuffleFen);
  int nPly = 0;
  while (pos->nMoveNum < MAX_MOVE_NUM) ASSERT_TRUE(pos->MakeMove(Mv(kShuffle[nPly++ % 4])));
  EXPECT_FALSE(pos->MakeMove(Mv(kShuffle[nPly % 4])));
  EXPECT_TRUE(pos->IsDraw());
}

TEST(PositionRules, RepetitionFoundPastTwoHundredFiftyFivePlies) {
  // The position after the pawn push is first left by undo record 256; an
  // index one byte wide would forget it.
  auto pos = NewPos(kShuffleFen);
  for (int i = 0; i < 254; i++) ASSERT_TRUE(pos->MakeMove(Mv(kShuffle[i % 4])));
  ASSERT_TRUE(pos->MakeMove(Mv("a3a4")));
  EXPECT_EQ(pos->RepStatus(1), 0);
  for (int i = 0; i < 4; i++) ASSERT_TRUE(pos->MakeMove(Mv(kShuffle[3 - i])));
  EXPECT_EQ(pos->nMoveNum, 260);
  EXPECT_EQ(pos->RepStatus(1), 1);
}

TEST(PositionRules, PerpetualCheckLosesForTheChecker) {
  auto pos = NewPos("fen 3k5/R8/9/9/9/9/9/9/9/4K4 w");
  for (const char *sz : {"a8a9", "d9d8", "a9a8", "d8d9"}) ASSERT_TRUE(pos->MakeMove(Mv(sz))) << sz;
  EXPECT_EQ(pos->RepStatus(1), 3);  // red, to move, has only checked
  ASSERT_TRUE(pos->MakeMove(Mv("a8a9")));
  EXPECT_EQ(pos->RepStatus(1), 5);  // black, to move, is the one checked
}

TEST(PositionRules, RepetitionVerdictsScoreForTheSideToMove) {
  // A repetition the other side offends in is a win for the side to move,
  // one it offends in itself a loss, by 9900 less the distance; otherwise a
  // draw, scored against the side to move at even distances.
  struct Case {
    int nStatus, nDistance, vlExpected;
  };
  const Case cases[] = {
      {5, 3, BAN_VALUE - 3}, {5, 8, BAN_VALUE - 8}, {3, 3, 3 - BAN_VALUE},
      {3, 8, 8 - BAN_VALUE}, {1, 3, DRAW_VALUE},    {1, 8, -DRAW_VALUE},
  };
  auto pos = NewPos("startpos");
  for (const Case &c : cases) {
    pos->nDistance = c.nDistance;
    EXPECT_EQ(pos->RepValue(c.nStatus), c.vlExpected) << c.nStatus << " at " << c.nDistance;
  }
}

TEST(PositionRules, PerpetualCheckScoresAsALossForTheChecker) {
  // The search reads repetitions through the leaf value: the checker, to
  // move in the repeated position, sees a loss; the defender a win.
  auto pos = NewPos("fen 3k5/R8/9/9/9/9/9/9/9/4K4 w");
  for (const char *sz : {"a8a9", "d9d8", "a9a8", "d8d9"}) ASSERT_TRUE(pos->MakeMove(Mv(sz))) << sz;
  EXPECT_EQ(pos->RepValue(pos->RepStatus(1)), 4 - BAN_VALUE);
  ASSERT_TRUE(pos->MakeMove(Mv("a8a9")));
  EXPECT_EQ(pos->RepValue(pos->RepStatus(1)), BAN_VALUE - 5);
}

TEST(PositionRules, HundredQuietPliesAreADraw) {
  // The record's counter stops at -100.
  struct Case {
    int nPlies;
    bool bDraw;
    int nCounter;
  };
  const Case cases[] = {{98, false, -98}, {99, false, -99}, {100, true, -100}, {101, true, -100}, {120, true, -100}};
  for (const Case &c : cases) {
    auto pos = NewPos(kShuffleFen);
    for (int i = 0; i < c.nPlies; i++) ASSERT_TRUE(pos->MakeMove(Mv(kShuffle[i % 4])));
    EXPECT_EQ(pos->IsDraw(), c.bDraw) << c.nPlies << " quiet plies";
    EXPECT_EQ(pos->LastMove().cptDrw, c.nCounter) << c.nPlies << " quiet plies";
  }
  // A capture as the hundredth ply starts the count again.
  auto pos = NewPos("fen 5k3/9/9/9/9/p8/P8/9/9/3K5 w");
  for (int i = 0; i < 99; i++) ASSERT_TRUE(pos->MakeMove(Mv(kShuffle[i % 4])));
  ASSERT_TRUE(pos->MakeMove(Mv("a4a3")));
  EXPECT_FALSE(pos->IsDraw());
}

TEST(PositionRules, RepetitionVerdictsFromTheMoveRecords) {
  // The verdict reads only the check bytes of the moves since the repeated
  // position: drive it with records written directly.
  struct Case {
    int8_t chkOwn, chkOther;
    int nStatus;
  };
  const Case cases[] = {
      {-KNIGHT_FROM, -ROOK_FROM, 1},  // both chase (different pieces): draw
      {0, 0, 1},                      // both quiet
      {-ROOK_FROM, 0, 3},             // own side chases: it loses
      {0, 20, 5},                     // other side checks: own side wins
      {20, -ROOK_FROM, 3},            // check outweighs chase
  };
  for (const Case &c : cases) {
    auto pos = NewPos("startpos");
    const int mvs[4] = {Mv("b0c2"), Mv("b9c7"), Mv("c2b0"), Mv("c7b9")};
    for (int mv : mvs) ASSERT_TRUE(pos->MakeMove(mv));
    for (int i = 1; i <= 4; i++) pos->rbsList[i].chkChs = (i % 2 == 1) ? c.chkOwn : c.chkOther;
    EXPECT_EQ(pos->RepStatus(1), c.nStatus) << int(c.chkOwn) << " " << int(c.chkOther);
  }
}

TEST(PositionRules, BareDefendersAreADraw) {
  auto pos = NewPos("fen 2bakab2/9/9/9/9/9/9/9/9/2BAKAB2 w");
  EXPECT_TRUE(pos->IsDraw());
  PreEvalFlagsGuard guard;
  PreEval.bPromotion = true;  // advisors could still become pawns (tables are built by now)
  EXPECT_FALSE(pos->IsDraw());
  PreEval.bPromotion = false;
  auto pawn = NewPos("fen 2bakab2/9/9/9/9/9/4P4/9/9/2BAKAB2 w");
  EXPECT_FALSE(pawn->IsDraw());
}

TEST(PositionRules, MateAndStalemateBothEndTheGame) {
  EXPECT_TRUE(NewPos("fen 3k5/9/9/9/9/9/9/9/3R5/4K4 b")->IsMate());
  EXPECT_FALSE(NewPos("fen 3k5/9/9/9/9/9/9/9/R8/4K4 b")->IsMate());
  // No legal move without being in check is lost too.
  EXPECT_TRUE(NewPos("fen 3k5/R8/9/9/9/9/9/9/9/4K4 b")->IsMate());
}

TEST(PositionRules, MirrorKeepsMovesAndSide) {
  auto pos = NewPos("startpos moves h2e2 h9g7");
  pos->Mirror();
  auto expected = NewPos("startpos moves b2e2 b9c7");
  EXPECT_EQ(Fen(*pos), Fen(*expected));
  EXPECT_EQ(pos->zobr.dwLock1, expected->zobr.dwLock1);
  EXPECT_EQ(pos->nMoveNum, 3);
  EXPECT_EQ(pos->LastMove().wmv, Mv("b9c7"));
}

TEST(PositionRules, PromotionOnlyWhenSwitchedOnAndNotInCheck) {
  auto pos = NewPos("fen 3k5/9/9/9/9/9/9/9/9/3AKA3 w");
  EXPECT_FALSE(pos->LegalMove(Mv("d0d0")));
  PreEvalFlagsGuard guard;
  PreEval.bPromotion = true;
  EXPECT_TRUE(pos->LegalMove(Mv("d0d0")));
  ASSERT_TRUE(pos->MakeMove(Mv("d0d0")));
  EXPECT_EQ(cnPieceTypes[pos->ucpcSquares[COORD_XY(6, 12)]], PAWN);
  pos->UndoMakeMove();
  EXPECT_EQ(cnPieceTypes[pos->ucpcSquares[COORD_XY(6, 12)]], ADVISOR);
  auto checked = NewPos("fen 3k5/9/9/9/9/9/9/9/4r4/3AKA3 w");
  EXPECT_FALSE(checked->LegalMove(Mv("d0d0")));
  PreEval.bPromotion = false;
}

}  // namespace
