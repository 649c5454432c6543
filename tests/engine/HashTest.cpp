#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/HashTable.h"
#include "engine/MoveSortStruct.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

class HashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitEngineTables();
    ASSERT_TRUE(NewHash(10));
  }
  void TearDown() override { DelHash(); }
  std::unique_ptr<PositionStruct> Pos(const std::string &args) {
    auto pos = std::make_unique<PositionStruct>();
    SetPosition(*pos, args);
    return pos;
  }
};

TEST_F(HashTest, ExactRecordSetsBothBounds) {
  auto pos = Pos("startpos");
  RecordHash(*pos, HASH_PV, 30, 5, Mv("h2e2"));
  int mv;
  EXPECT_EQ(ProbeHash(*pos, 0, 30, 5, true, mv), 30);           // as a lower bound
  EXPECT_EQ(ProbeHash(*pos, 30, 60, 5, true, mv), 30);          // as an upper bound
  EXPECT_EQ(ProbeHash(*pos, 0, 30, 6, true, mv), -MATE_VALUE);  // too shallow
  EXPECT_EQ(mv, Mv("h2e2"));
  // A shallower, smaller lower bound leaves the bound but takes the move.
  RecordHash(*pos, HASH_BETA, 10, 3, Mv("b2e2"));
  const HashStruct *lp = FindHash(*pos);
  ASSERT_NE(lp, nullptr);
  EXPECT_EQ(lp->svlBeta, 30);
  EXPECT_EQ(lp->ucBetaDepth, 5);
  EXPECT_EQ(lp->wmv, Mv("b2e2"));
}

TEST_F(HashTest, MatesAreStoredRelativeToTheNode) {
  auto pos = Pos("startpos");
  pos->nDistance = 3;
  RecordHash(*pos, HASH_BETA, MATE_VALUE - 10, 1, Mv("h2e2"));
  pos->nDistance = 5;
  int mv;
  EXPECT_EQ(ProbeHash(*pos, 0, 100, 20, true, mv), MATE_VALUE - 12);  // any depth, 2 nearer the root
  // Repetition verdicts and the draw value are not kept without a move.
  auto other = Pos("startpos moves h2e2");
  RecordHash(*other, HASH_BETA, BAN_VALUE - 1, 4, 0);
  RecordHash(*other, HASH_ALPHA, other->DrawValue(), 4, 0);
  EXPECT_EQ(FindHash(*other), nullptr);
}

TEST_F(HashTest, SecondBucketItemAndReplacement) {
  // A two-item table: every position shares the one bucket.
  ASSERT_TRUE(NewHash(1));
  auto a = Pos("startpos");
  auto b = Pos("startpos moves h2e2");
  auto c = Pos("startpos moves b2e2");
  RecordHash(*a, HASH_BETA, 5, 6, Mv("h2e2"));
  RecordHash(*b, HASH_BETA, 5, 2, 0);
  ASSERT_NE(FindHash(*a), nullptr);
  ASSERT_NE(FindHash(*b), nullptr);  // whichever item it went to, it is found
  RecordHash(*c, HASH_ALPHA, 5, 1, 0);
  EXPECT_NE(FindHash(*a), nullptr);  // the item with a move weighs more
  EXPECT_EQ(FindHash(*b), nullptr);
  EXPECT_NE(FindHash(*c), nullptr);
}

TEST_F(HashTest, HashMoveThatRepeatsIsRefused) {
  // After one king shuffle cycle, following the stored moves repeats.
  auto pos = Pos("fen 5k3/9/9/9/9/9/P8/9/9/3K5 w moves d0d1 f9f8 d1d0 f8f9");
  // Two stored moves: the chain itself does not loop.
  const char *chain[2] = {"d0d1", "f9f8"};
  for (int i = 0; i < 2; i++) {
    RecordHash(*pos, HASH_BETA, 50, 5, Mv(chain[i]));
    ASSERT_TRUE(pos->MakeMove(Mv(chain[i])));
  }
  for (int i = 0; i < 2; i++) pos->UndoMakeMove();
  EXPECT_FALSE(WalkHashPv(*pos, Mv("d0d1")));
  int mv;
  EXPECT_EQ(ProbeHash(*pos, 0, 10, 5, true, mv), -MATE_VALUE);
  // The same items in a game without that history are usable.
  auto fresh = Pos("fen 5k3/9/9/9/9/9/P8/9/9/3K5 w");
  EXPECT_EQ(ProbeHash(*fresh, 0, 10, 5, true, mv), 50);
}

TEST_F(HashTest, FailedAllocationKeepsTheTable) {
  HashStruct *lpOld = hshItems;
  EXPECT_FALSE(NewHash(MAX_HASH_SCALE + 1));
  EXPECT_FALSE(NewHash(0));
  EXPECT_EQ(hshItems, lpOld);
}

// ---- move ordering ------------------------------------------------------------------

TEST(MoveOrder, PhasesRunHashCapturesKillersRest) {
  auto pos = std::make_unique<PositionStruct>();
  // Red rook a0 can take the free knight on a5: the one good capture.
  SetPosition(*pos, "fen 3k5/9/9/9/n8/9/9/9/9/R2K5 w");
  ClearHistory();
  const uint16_t killers[2] = {uint16_t(Mv("d0d1")), uint16_t(Mv("a0b0"))};
  MoveSortStruct mvs;
  mvs.InitFull(Mv("a0a1"), killers);
  std::vector<std::string> order;
  int mv;
  while ((mv = mvs.NextFull(*pos)) != 0) order.push_back(MoveText(mv));
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[0], "a0a1");
  EXPECT_EQ(order[1], "a0a5");
  EXPECT_EQ(order[2], "d0d1");
  EXPECT_EQ(order[3], "a0b0");
  MoveStruct all[MAX_GEN_MOVES];
  int n = pos->GenAllMoves(all);
  // Every move appears in the last phase too (repeats across phases allowed).
  EXPECT_EQ(int(order.size()), 4 + n - 1);
}

TEST(MoveOrder, SingleEvasionIsReported) {
  auto pos = std::make_unique<PositionStruct>();
  // Checked along the back rank; e9 faces the red king, so d8 is the one reply.
  SetPosition(*pos, "fen 3k5/9/9/9/9/9/9/9/R8/4K4 w moves a1a9");
  ASSERT_TRUE(pos->InCheck());
  const uint16_t killers[2] = {0, 0};
  MoveSortStruct mvs;
  ClearHistory();
  EXPECT_EQ(mvs.InitEvade(*pos, 0, killers), Mv("d9d8"));
  EXPECT_EQ(mvs.nMoveNum, 1);
}

TEST(MoveOrder, RootKeepsFormerBestMovesAheadAndCutsBanned) {
  auto pos = std::make_unique<PositionStruct>();
  SetPosition(*pos, "startpos");
  const uint16_t banned[2] = {uint16_t(Mv("h2e2")), uint16_t(Mv("b2e2"))};
  MoveSortStruct mvs;
  EXPECT_EQ(mvs.InitRoot(*pos, 2, banned), 42);
  mvs.UpdateRoot(Mv("c3c4"));
  mvs.UpdateRoot(Mv("h0g2"));
  mvs.nIndex = 0;
  mvs.ShellSort();
  EXPECT_EQ(mvs.mvs[0].wmv, Mv("h0g2"));
  EXPECT_EQ(mvs.mvs[1].wmv, Mv("c3c4"));
}

// The search's node count depends on the order of equal values, so the sort
// must give the very order of plain insertion passes with the gaps 121, 40,
// 13, 4 and 1 (those below the count), ties included.
std::vector<MoveStruct> ReferenceShellSort(std::vector<MoveStruct> v) {
  for (int nGap : {121, 40, 13, 4, 1}) {
    if (nGap >= int(v.size())) continue;
    for (size_t i = nGap; i < v.size(); i++) {
      for (size_t j = i; j >= size_t(nGap) && uint16_t(v[j].wvl) > uint16_t(v[j - nGap].wvl); j -= nGap) {
        std::swap(v[j], v[j - nGap]);
      }
    }
  }
  return v;
}

TEST(MoveOrder, SortKeepsTheOrderOfEqualValuesOfGapInsertion) {
  std::mt19937 rng(7);
  // Few distinct values, mostly 0 as for quiet moves without history, and
  // negative values, which sort first.
  const int16_t values[] = {0, 0, 0, 0, 1, 2, 2, 5, 300, -1, -2, -3, 0x7FFF};
  for (int nCount : {0, 1, 2, 4, 5, 13, 14, 40, 41, 121, 122, MAX_GEN_MOVES}) {
    for (int nTrial = 0; nTrial < 20; nTrial++) {
      MoveSortStruct mvs;
      // Sorting starts at nIndex and leaves the items before it alone.
      mvs.nIndex = nCount + 3 <= MAX_GEN_MOVES ? 3 : MAX_GEN_MOVES - nCount;
      mvs.nMoveNum = mvs.nIndex + nCount;
      std::vector<MoveStruct> input;
      for (int i = 0; i < mvs.nMoveNum; i++) {
        mvs.mvs[i].wmv = uint16_t(i + 1);
        mvs.mvs[i].wvl = values[rng() % (sizeof(values) / sizeof(values[0]))];
        if (i >= mvs.nIndex) input.push_back(mvs.mvs[i]);
      }
      std::vector<MoveStruct> before(mvs.mvs, mvs.mvs + mvs.nIndex);
      mvs.ShellSort();
      std::vector<MoveStruct> expected = ReferenceShellSort(input);
      for (int i = 0; i < mvs.nIndex; i++) EXPECT_EQ(mvs.mvs[i].wmv, before[i].wmv);
      for (int i = 0; i < nCount; i++) {
        ASSERT_EQ(mvs.mvs[mvs.nIndex + i].wmv, expected[i].wmv) << "count " << nCount << " item " << i;
        ASSERT_EQ(mvs.mvs[mvs.nIndex + i].wvl, expected[i].wvl);
      }
    }
  }
}

// The shift is the least that brings the largest value below 0x10000; the
// other values follow the same scale, before the largest and after it.
TEST(MoveOrder, HistoryShiftIsTheLeastThatFitsTheLargest) {
  struct Case {
    int nLargest, nOther, nShift;
  };
  const Case cases[] = {{0xFFFF, 0x1234, 0},  {0x10000, 0, 1},       {0x10000, 0x9876, 1},
                        {0x1FFFF, 0x1234, 1}, {0x20000, 0x20000, 2}, {0x7FFFFFFF, 0x1234, 15}};
  for (const Case &c : cases) {
    MoveSortStruct mvs;
    ClearHistory();
    mvs.nIndex = 0;
    mvs.nMoveNum = 3;
    for (int i = 0; i < 3; i++) mvs.mvs[i].wmv = uint16_t(i + 1);
    nHistory[1] = c.nOther;
    nHistory[2] = c.nLargest;
    nHistory[3] = c.nOther / 3;
    mvs.SetHistory();
    EXPECT_EQ(uint16_t(mvs.mvs[0].wvl), c.nOther >> c.nShift) << std::hex << c.nLargest;
    EXPECT_EQ(uint16_t(mvs.mvs[1].wvl), c.nLargest >> c.nShift) << std::hex << c.nLargest;
    EXPECT_EQ(uint16_t(mvs.mvs[2].wvl), (c.nOther / 3) >> c.nShift) << std::hex << c.nLargest;
  }
  ClearHistory();
}

TEST(MoveOrder, HistoryValuesShareOneScale) {
  MoveSortStruct mvs;
  ClearHistory();
  mvs.nIndex = 0;
  mvs.nMoveNum = 3;
  mvs.mvs[0].wmv = 1;
  mvs.mvs[1].wmv = 2;
  mvs.mvs[2].wmv = 3;
  nHistory[1] = 0x100;
  nHistory[2] = 0x40000;  // forces a shift of 3
  nHistory[3] = 0x8;
  mvs.SetHistory();
  EXPECT_EQ(uint16_t(mvs.mvs[0].wvl), 0x100 >> 3);
  EXPECT_EQ(uint16_t(mvs.mvs[1].wvl), 0x40000 >> 3);
  EXPECT_EQ(uint16_t(mvs.mvs[2].wvl), 0x8 >> 3);
  ClearHistory();
}

}  // namespace
