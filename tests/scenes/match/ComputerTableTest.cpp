// The table of a game against the computer is made whole or not at all.
#include "scenes/match/ComputerTable.h"

#include <gtest/gtest.h>

#include "game/table/Board.h"
#include "game/table/UIPlayer.h"
#include "scenes/match/EnemyHeaderView.h"
#include "scenes/match/SelfHeaderView.h"
#include "tests/scenes/match/MatchTest.h"

namespace {

class ComputerTableTest : public MatchTest {};

platform::Node* noHeader(Piece::Side) { return nullptr; }

bool isEmpty(const ComputerTable& table) {
  return table.board == nullptr && table.white == nullptr && table.black == nullptr && table.gameLayer == nullptr &&
         table.enemyHeader == nullptr && table.selfHeader == nullptr;
}

}  // namespace

// A build that fails at any part keeps no pointer, neither to what it made
// (released with it) nor to the table an earlier build made.
TEST_F(ComputerTableTest, AFailedBuildKeepsNoPointerToAnyPart) {
  struct Case {
    const char* missing;
    bool whiteSeat;
    bool blackSeat;
    ComputerTable::HeaderMaker enemy;
    ComputerTable::HeaderMaker self;
  };
  const ComputerTable::HeaderMaker enemy = ComputerTable::header<EnemyHeaderView>;
  const ComputerTable::HeaderMaker self = ComputerTable::header<SelfHeaderView>;
  const Case cases[] = {
      {"red's player", false, true, enemy, self},
      {"black's player", true, false, enemy, self},
      {"the computer's header", true, true, noHeader, self},
      {"the player's header", true, true, enemy, noHeader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    auto seat = [&c](bool white, Board* board) -> Player* {
      if (!(white ? c.whiteSeat : c.blackSeat)) return nullptr;
      return TableSeats::makeHuman(board, white ? Piece::WHITE : Piece::BLACK);
    };
    auto whole = [](bool white, Board* board) -> Player* {
      return TableSeats::makeHuman(board, white ? Piece::WHITE : Piece::BLACK);
    };
    ComputerTable table;
    ASSERT_TRUE(table.build(scene, Board::START_FEN, false, whole, enemy, self));
    const size_t placed = scene->getUILayer()->getChildrenCount();
    EXPECT_FALSE(table.build(scene, Board::START_FEN, false, seat, c.enemy, c.self));
    EXPECT_TRUE(isEmpty(table));
    EXPECT_EQ(scene->getUILayer()->getChildrenCount(), placed) << "nothing of the failed table is placed";
  }
}
