// The shipped endgame gates, proved with the exhaustive mate prover: each
// gate of the map's group mates by force in exactly the moves its title
// states, against every defence, and only its first move mates that fast.
//
// The ordinary run proves a sample spread over the whole map. Every gate:
//   build/tests/services/endgate_proof_tests --gtest_also_run_disabled_tests
//     --gtest_filter="*EveryGate*"   (a few minutes)
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/model/Fen.h"
#include "services/Database.h"
#include "services/EndGameData.h"
#include "services/Statement.h"
#include "tools/mate-gates/GateGenerator.h"
#include "tools/mate-gates/MateSolver.h"
#include "tools/mate-gates/Placement.h"

namespace {

struct Gate {
  int id = 0;
  int length = 0;  // from the title, "Mate in N: ..."
  EndGameData::EndGameItem::Data data;
};

struct MapGroup {
  int group = 0;
  int count = 0;
  std::vector<Gate> gates;
};

// The map shows the first Gate row: its second column is the group, its
// fifth the number of gates.
MapGroup readMapGroup() {
  MapGroup map;
  Database db;
  if (!db.open(std::string(XQ_SOURCE_DIR) + "/assets/endgate.db", Database::Mode::ReadOnly)) return map;
  {
    Statement first(db, "SELECT level, flags FROM Gate ORDER BY rowid LIMIT 1");
    if (first.step() != Statement::Step::Row) return map;
    map.group = static_cast<int>(first.columnInt64(0));
    map.count = static_cast<int>(first.columnInt64(1));
  }
  Statement rows(db, "SELECT id, data FROM SubGate WHERE tid = ? ORDER BY rowid");
  rows.bind(1, map.group);
  while (rows.step() == Statement::Step::Row) {
    Gate gate;
    gate.id = static_cast<int>(rows.columnInt64(0));
    EndGameData::parseItem(gate.data, rows.columnText(1));
    std::sscanf(gate.data.SubTitle.c_str(), "Mate in %d:", &gate.length);
    map.gates.push_back(gate);
  }
  return map;
}

const MapGroup& mapGroup() {
  static const MapGroup map = readMapGroup();
  return map;
}

// A list square: file digit, then the row counted from black's back rank.
int square(int point) { return SimplePosition::SquareOf(point / 10, 9 - point % 10); }

void prove(MateSolver& solver, const Gate& gate) {
  SCOPED_TRACE("gate " + std::to_string(gate.id) + ": " + gate.data.SubTitle + " [" + gate.data.fen + "]");
  const Fen::Result read = Fen::read(gate.data.fen);
  ASSERT_TRUE(read.ok());
  EXPECT_TRUE(Placement::valid(read.position)) << "a piece stands where its kind never can";
  EXPECT_EQ(read.position.side, PieceType::WHITE) << "the player is red and moves first";
  ASSERT_GE(gate.length, 1);
  ASSERT_FALSE(gate.data.movelist.empty());
  ASSERT_TRUE(solver.setPosition(gate.data.fen));
  EXPECT_FALSE(solver.matesWithin(gate.length - 1)) << "a shorter mate exists";
  const std::vector<int> first = solver.matingFirstMoves(gate.length);
  const int key = SimplePosition::Move(square(gate.data.movelist[0].src), square(gate.data.movelist[0].dst));
  EXPECT_EQ(first, std::vector<int>{key}) << "the stated first move must be the one mate of this length";
}

TEST(EndgateMap, TheMapGroupHoldsEnoughGatesOrderedByLengthAndAllDifferent) {
  const MapGroup& map = mapGroup();
  ASSERT_GE(map.count, 300);
  ASSERT_EQ(static_cast<int>(map.gates.size()), map.count) << "every gate on the map has its row";
  std::set<std::string> seen;
  int previous = 1;
  for (const Gate& gate : map.gates) {
    EXPECT_GE(gate.length, previous) << gate.data.SubTitle << ": easy to hard";
    previous = gate.length;
    EXPECT_TRUE(seen.insert(GateGenerator::canonical(gate.data.fen)).second)
        << gate.data.fen << " is alike another gate, or its mirror";
  }
  EXPECT_EQ(map.gates.front().length, 1);
  EXPECT_GT(map.gates.back().length, 5) << "the last stretch mates in more than five";
}

// A sample from every stretch of the map, a few seconds in all.
TEST(EndgateMap, ASampleOfGatesIsProved) {
  const MapGroup& map = mapGroup();
  ASSERT_FALSE(map.gates.empty());
  MateSolver solver(18);
  std::set<int> lengths;
  for (size_t i = 0; i < map.gates.size(); ++i) {
    const Gate& gate = map.gates[i];
    // Every 25th gate, and the first gate of each length.
    if (i % 25 != 0 && !lengths.insert(gate.length).second) continue;
    if (gate.length > 5 && i + 1 != map.gates.size()) continue;  // the long ones are the long test's
    lengths.insert(gate.length);
    prove(solver, gate);
  }
}

// A gate's last comment tells the player how its line ends, and the prover
// agrees: a checkmate, or a general left without a move while not in check
// (a win by the rules, but no checkmate).
TEST(EndgateMap, EveryLineEndsAsItsLastCommentSays) {
  const MapGroup& map = mapGroup();
  ASSERT_FALSE(map.gates.empty());
  MateSolver solver(10);
  std::map<MateSolver::Ending, int> seen;
  for (const Gate& gate : map.gates) {
    SCOPED_TRACE("gate " + std::to_string(gate.id) + " [" + gate.data.fen + "]");
    ASSERT_FALSE(gate.data.movelist.empty());
    const std::string& said = gate.data.movelist.back().comment;
    ASSERT_TRUE(said == "Checkmate" || said == MateSolver::kNoMoveText) << "the last comment: \"" << said << "\"";
    std::vector<int> line;
    for (const auto& item : gate.data.movelist)
      line.push_back(SimplePosition::Move(square(item.src), square(item.dst)));
    ASSERT_TRUE(solver.setPosition(gate.data.fen));
    const MateSolver::Ending ending = solver.endingAfter(line);
    EXPECT_EQ(ending, said == "Checkmate" ? MateSolver::Ending::Checkmate : MateSolver::Ending::NoMove)
        << "the line ends otherwise than its last comment says";
    ++seen[ending];
  }
  // Both endings occur among the shipped gates, so both labels are checked.
  EXPECT_GT(seen[MateSolver::Ending::Checkmate], 0);
  EXPECT_GT(seen[MateSolver::Ending::NoMove], 0);
}

TEST(EndgateMap, DISABLED_EveryGateIsProved) {
  MateSolver solver(22);
  for (const Gate& gate : mapGroup().gates) prove(solver, gate);
}

// The prover itself, on positions whose answer is known by hand.
TEST(MateSolverTest, KnownPositions) {
  struct Case {
    const char* what;
    const char* fen;
    int length;  // 0: no mate within 3
    int firstMoves;
  };
  const Case cases[] = {
      {"a bare general mates nobody", "3ak4/9/9/9/9/9/9/9/9/3K5 r", 0, 0},
      // Rb9 mates: e8 is the a8 chariot's, d9 the facing general's, f9 the
      // b9 chariot's once the general steps there. Rf8 mates too, without a
      // check: e8 and f9 are the chariot's, and black has no move left.
      {"two chariots, two mating moves", "4k4/R8/9/9/9/9/9/9/9/1R1K5 r", 1, 2},
      {"black to move has nothing to mate with", "4k4/R8/9/9/9/9/9/9/9/1R1K5 b", 0, 0},
      // Black has no move already; any red move that keeps d8 and e9 covered
      // leaves it so, and a side without a move has lost.
      {"stalemate counts as a win", "3k5/R8/1R7/9/9/9/9/9/9/4K4 r", 1, -1},
  };
  MateSolver solver(14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(solver.setPosition(c.fen));
    EXPECT_EQ(solver.mateLength(3), c.length);
    const int first = c.length > 0 ? static_cast<int>(solver.matingFirstMoves(c.length).size()) : 0;
    if (c.firstMoves >= 0) EXPECT_EQ(first, c.firstMoves);
    else EXPECT_GT(first, 1);
  }
}

TEST(PlacementTest, PointsEachKindCanOccupy) {
  struct Case {
    const char* fen;
    bool valid;
  };
  const Case cases[] = {
      {"4k4/9/9/9/9/9/9/9/9/4K4 r", true},    {"4k4/9/9/9/9/9/9/9/4A4/3K5 r", true},
      {"4k4/9/9/9/9/9/9/9/3A5/4K4 r", false},  // an advisor off its five points
      {"4k4/9/9/9/9/9/9/4B4/9/4K4 r", true},   // the elephant's middle point
      {"4k4/9/9/9/9/9/9/9/4B4/4K4 r", false},  // an elephant off its seven
      {"4k4/9/9/9/4B4/9/9/9/9/4K4 r", false},  // an elephant over the river
      {"4k4/9/9/9/9/9/1P7/9/9/4K4 r", false},  // a soldier off its file before the river
      {"4k4/9/9/9/9/9/9/P8/9/4K4 r", false},   // a soldier behind its start rank
      {"4k4/9/9/1P7/9/9/9/9/9/4K4 r", true},   // across the river any file will do
      {"4k4/9/9/9/9/9/9/9/9/K8 r", false},     // a general outside its palace
  };
  for (const Case& c : cases) EXPECT_EQ(Placement::valid(Fen::read(c.fen).position), c.valid) << c.fen;
}

}  // namespace
