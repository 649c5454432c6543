#include "tools/perft/Perft.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/game/model/NaiveRules.h"

using SimplePosition::PositionStruct;

namespace {

uint64_t perft(const std::string& fen, int depth) {
  PositionStruct position;
  EXPECT_TRUE(position.FromFen(fen.c_str())) << fen;
  return Perft::count(position, depth);
}

struct PerftCase {
  const char* name;
  const char* fen;
  uint64_t depth1;  // counted by hand from the rules
};

std::ostream& operator<<(std::ostream& out, const PerftCase& c) { return out << c.name; }

class PerftRules : public testing::TestWithParam<PerftCase> {};

}  // namespace

// Published figures for the opening position.
TEST(Perft, StartPositionMatchesPublishedCounts) {
  EXPECT_EQ(perft(Fen::START, 1), 44u);
  EXPECT_EQ(perft(Fen::START, 2), 1920u);
  EXPECT_EQ(perft(Fen::START, 3), 79666u);
}

// Small positions that each isolate one rule, with depth-1 counts derived by
// hand, then deeper counts checked against the independent naive rules.
TEST_P(PerftRules, MatchesTheHandCountAndTheNaiveRules) {
  const PerftCase& c = GetParam();
  EXPECT_EQ(perft(c.fen, 1), c.depth1);
  const NaiveRules::Board board = NaiveRules::parse(c.fen);
  for (int depth = 2; depth <= 3; ++depth) EXPECT_EQ(perft(c.fen, depth), NaiveRules::perft(board, depth)) << depth;
}

INSTANTIATE_TEST_SUITE_P(Positions, PerftRules,
                         testing::Values(
                             // Red's general may not step onto d0, facing black's on an open file.
                             PerftCase{"FlyingGeneral", "3k5/9/9/9/9/9/9/9/9/4K4 r", 2},
                             // The horse is the only piece between the generals: it cannot move.
                             PerftCase{"PinnedByFacingGenerals", "4k4/9/9/9/9/9/9/9/4N4/4K4 r", 2},
                             // A soldier on e5 blocks the horse's forward leg: six of eight targets.
                             PerftCase{"HorseLeg", "3k5/9/9/9/4p4/4N4/9/9/9/5K3 r", 8},
                             // d1's soldier fills the elephant's eye towards e2 and guards d0 and e1.
                             PerftCase{"ElephantEye", "3k5/9/9/9/9/9/9/9/3p5/2B1K4 r", 2},
                             // An elephant on the river bank cannot cross.
                             PerftCase{"ElephantRiver", "3k5/9/9/9/9/2B6/9/9/9/4K4 r", 4},
                             // The cannon slides to empty points and takes a8 over the a5 screen.
                             PerftCase{"CannonScreen", "3k5/r8/9/9/P8/9/9/9/9/C3K4 r", 12},
                             // e5 has crossed the river (three moves), a4 has not (one).
                             PerftCase{"SoldierAcrossTheRiver", "3k5/9/9/9/4P4/P8/9/9/9/5K3 r", 6},
                             PerftCase{"AdvisorsInThePalace", "3k5/9/9/9/9/9/9/9/4A4/3AK4 r", 4},
                             PerftCase{"GeneralInThePalaceCorner", "3k5/9/9/9/9/9/9/5K3/9/9 r", 2},
                             // In check along the back rank: only e1 escapes.
                             PerftCase{"CheckEvasion", "3k5/9/9/9/9/9/9/9/9/r3K4 r", 1},
                             // Red in check on the f-file: the general steps to e1 or the horse blocks
                             // on f3 or f5, with discovered cannon checks below.
                             PerftCase{"CrossChecks", "3k1r3/9/9/9/3c5/3N5/9/9/3C1K3/9 r", 3}),
                         [](const testing::TestParamInfo<PerftCase>& info) { return std::string(info.param.name); });

// Middle-game positions with every kind of piece, compared with the naive
// rules move for move at the root and by count below it.
TEST(Perft, MiddleGamesMatchTheNaiveRules) {
  for (const char* fen :
       {"r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 r",
        "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 b",
        "1nbak4/4a4/4c1n2/p1p1C3p/6p2/2P1r4/P3P1c1P/2N1B1N2/4A4/1RBAK4 r", "3k5/4P4/4b4/9/2n6/9/9/4C4/4A4/3AK4 b"}) {
    const NaiveRules::Board board = NaiveRules::parse(fen);
    PositionStruct position;
    ASSERT_TRUE(position.FromFen(fen));
    std::vector<std::string> root;
    for (const Perft::Division& d : Perft::divide(position, 1)) root.push_back(d.move);
    EXPECT_EQ(root, NaiveRules::legalMoves(board)) << fen;
    EXPECT_EQ(perft(fen, 2), NaiveRules::perft(board, 2)) << fen;
    EXPECT_EQ(perft(fen, 3), NaiveRules::perft(board, 3)) << fen;
  }
}

TEST(Perft, DivideAddsUpAndIsSorted) {
  PositionStruct position;
  ASSERT_TRUE(position.FromFen(Fen::START));
  const std::vector<Perft::Division> division = Perft::divide(position, 2);
  ASSERT_EQ(division.size(), 44u);
  uint64_t total = 0;
  for (size_t i = 0; i < division.size(); ++i) {
    total += division[i].nodes;
    if (i > 0) { EXPECT_LT(division[i - 1].move, division[i].move); }
  }
  EXPECT_EQ(total, 1920u);
  EXPECT_EQ(position.moveCount(), 1);  // everything was taken back
}

namespace {

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

RunResult run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = Perft::run(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace

TEST(PerftTool, PrintsTheLeafCount) {
  EXPECT_EQ(run({Fen::START, "2"}).out, "1920\n");
  // The FEN's fields may come as separate arguments.
  EXPECT_EQ(run({"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR", "r", "1"}).out, "44\n");
  // After h2e2 black's h7 cannon reaches h2 and h1 but no longer takes h0 over
  // the screen on h2: one move more than in the opening.
  EXPECT_EQ(run({std::string(Fen::START) + " moves h2e2", "1"}).out, "45\n");
  EXPECT_EQ(run({Fen::START, "0"}).out, "1\n");
}

TEST(PerftTool, DividePrintsEachFirstMoveAndTheTotal) {
  const RunResult r = run({"3k5/9/9/9/9/9/9/9/9/4K4 r", "2", "divide"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "e0e1: 1\ne0f0: 2\n\n3\n");
}

TEST(PerftTool, RejectsBadArgumentsWithAMessage) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{}, 2, "usage: perft"},
      {{Fen::START}, 2, "usage: perft"},
      {{Fen::START, "x"}, 2, "usage: perft"},
      {{Fen::START, "-1"}, 2, "usage: perft"},
      {{Fen::START, "99"}, 2, "usage: perft"},
      {{"rnbakabnr/9/1c5c1 r", "2"}, 1, "perft: bad FEN: fewer than ten ranks"},
      {{"4k4/9/9/9/9/9/9/9/9/9 r", "2"}, 1, "perft: bad FEN: a side without its general"},
      {{std::string(Fen::START) + " moves h2e3", "1"}, 1, "perft: an illegal move"},
      {{std::string(Fen::START) + " moves j0j1", "1"}, 1, "perft: bad FEN: malformed move"},
  };
  for (const auto& c : cases) {
    const RunResult r = run(c.args);
    EXPECT_EQ(r.status, c.status) << testing::PrintToString(c.args);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}
