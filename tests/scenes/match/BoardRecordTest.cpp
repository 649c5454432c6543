// The board's game as a chessbook record and as chessbook JSON.
#include <gtest/gtest.h>

#include "game/table/Board.h"
#include "records/XQJsonFile.h"
#include "records/XQPgnFile.h"
#include "tests/scenes/match/MatchTest.h"

namespace {

// Builds a board from a FEN with its moves, exports it as a PGN record and as JSON, and compares
// start position, headers and moves. mainLine follows nextStep to the end and appends "/comment"
// to a move that has one, so an unexpected comment fails the comparison too.
class BoardRecordTest : public MatchTest {
 protected:
  static std::vector<std::string> mainLine(XQFile& record) {
    std::vector<std::string> moves;
    // nextStep moves the record's own cursor, so an earlier walk would otherwise leave nothing to
    // read.
    record.reset();
    while (XQNode* step = record.nextStep())
      moves.push_back(step->move + (step->comment.empty() ? "" : "/" + step->comment));
    return moves;
  }
};

TEST_F(BoardRecordTest, TheRecordHoldsTheGameAsPlayed) {
  const std::string start = "4k4/9/R8/1R7/9/9/9/9/9/3K5 r";
  Board* board = Board::createWithFen(start + " moves a7a8 e9f9", PieceType::SHADOW);
  ASSERT_NE(board, nullptr);
  scene->addChild(board);

  XQPgnFile record;
  // A stale title shows that the export also clears headers the board has no value for.
  record.getHeader().texts[XQHeader::TITLE] = "old title";
  board->toXQFile(&record);
  EXPECT_EQ(record.getHeader().texts[XQHeader::TITLE], "");
  EXPECT_EQ(record.getHeader().texts[XQHeader::RESULT], "*");
  EXPECT_EQ(record.getInitFen(), start);
  EXPECT_EQ(mainLine(record), (std::vector<std::string>{"a7a8", "e9f9"}));

  XQJsonFile json;
  ASSERT_TRUE(json.load(board->toJson()));
  EXPECT_EQ(json.getInitFen(), start);
  // The JSON gives no result where the record of the same unfinished game says "*".
  EXPECT_EQ(json.getHeader().texts[XQHeader::RESULT], "");
  EXPECT_EQ(mainLine(json), (std::vector<std::string>{"a7a8", "e9f9"}));
}

TEST_F(BoardRecordTest, ABoardWithoutMovesGivesAnEmptyLine) {
  Board* board = Board::createWithFen(Board::START_FEN, PieceType::SHADOW);
  ASSERT_NE(board, nullptr);
  scene->addChild(board);
  XQJsonFile json;
  ASSERT_TRUE(json.load(board->toJson()));
  EXPECT_EQ(json.getInitFen(), Board::START_FEN);
  EXPECT_TRUE(json.getNextAlts().empty());
}

}  // namespace
