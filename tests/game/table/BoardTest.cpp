// The board as position model and as picture: reading and writing position
// texts, judging, animated moves, take-backs, marks and turning.
#include <gtest/gtest.h>

#include "game/model/Rule.h"
#include "game/table/Board.h"
#include "tests/game/table/TableFixture.h"

using platform::Point;

namespace {

// Supplies boards that already hang in the fixture's scene, so the cases can use plain world
// coordinates and run animations through the director.
class BoardTest : public TableTest {
 protected:
  // The check is EXPECT rather than ASSERT because gtest's fatal assertions work only in functions
  // that return void. Style defaults to SHADOW, so a case about the other layout must pass NORMAL.
  Board* makeBoard(const std::string& fen = Board::START_FEN, Board::Style style = PieceType::SHADOW) {
    Board* board = Board::createWithFen(fen, style);
    EXPECT_NE(board, nullptr);
    // Bottom-left corner of the picture at the world origin.
    board->setPosition(540, 608);
    scene->addChild(board);
    return board;
  }
  // Builds both grid points (file 0 to 8, rank 0 to 9) and world coordinates; the call it is
  // passed to decides which is meant.
  static Point P(float x, float y) { return Point(x, y); }
};

TEST_F(BoardTest, GeometryMatchesTheShippedPicture) {
  Board* board = makeBoard();
  EXPECT_EQ(board->getContentSize(), platform::Size(1080, 1216));
  EXPECT_FLOAT_EQ(board->getCellSize().width, 120);
  // The layer spans the lines between the outermost points, not whole cells: 8 gaps of 120 give
  // 960, 9 gaps give 1080.
  EXPECT_EQ(board->getPieceLayer()->getContentSize(), platform::Size(960, 1080));
  // Grid point (0, 0) lies 60 from the left and 68 from the bottom of the picture.
  EXPECT_EQ(worldOf(board, 0, 0), P(60, 68));
  // The far corner follows from the same offsets: 60 + 8 * 120 = 1020 and 68 + 9 * 120 = 1148.
  EXPECT_EQ(worldOf(board, 8, 9), P(1020, 1148));
}

TEST_F(BoardTest, TouchesMapToTheNearestGridPointOrToNoPoint) {
  Board* board = makeBoard();
  // Off by 59 on both axes, just inside half a cell (60), so the touch still belongs to e4. The
  // misses below use 61, just past it; (5, 5) misses because it lies 63 below a0.
  EXPECT_EQ(board->convertWorldCoordToIndex(P(60 + 4 * 120 + 59, 68 + 4 * 120 - 59)), P(4, 4));
  EXPECT_EQ(board->convertWorldCoordToIndex(P(1020, 1148)), P(8, 9));
  // The picture's corner and margins are no point, not a0 where a chariot stands.
  for (Point off : {P(5, 5), P(60 - 61, 68), P(1020 + 61, 1148), P(540, 1148 + 61)}) {
    EXPECT_EQ(board->convertWorldCoordToIndex(off), Board::NO_POINT) << off.x << "," << off.y;
    // pick must accept NO_POINT and return null, so that a touch can be passed straight through
    // from conversion to lookup.
    EXPECT_EQ(board->pick(board->convertWorldCoordToIndex(off)), nullptr);
  }
}

TEST_F(BoardTest, ReadsAndWritesPositionTexts) {
  EXPECT_EQ(makeBoard()->getFen(), Board::START_FEN);

  // A rank written as 0 is read as an empty rank and written back as 9.
  Board* empty = makeBoard("3ak4/4a4/9/9/9/9/0/0/9/1NBAKABN1 r");
  EXPECT_EQ(empty->getStartFen(), "3ak4/4a4/9/9/9/9/9/9/9/1NBAKABN1 r");
  EXPECT_EQ(empty->pick(P(0, 3)), nullptr);

  const std::string withMoves = Board::START_FEN + " moves h2e2 h9g7";
  Board* played = makeBoard(withMoves);
  EXPECT_EQ(played->getHistory().size(), 2u);
  EXPECT_EQ(played->getFenWithMove(), withMoves);
  // Two plies bring the turn back to red. getFen describes the current position without a move
  // list, while getStartFen keeps the position before the moves.
  EXPECT_EQ(played->getFen(), "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR r");
  EXPECT_EQ(played->getStartFen(), Board::START_FEN);

  EXPECT_EQ(makeBoard("4k4/9/9/9/9/9/9/9/9/4K4 b")->getSideToMove(), PieceType::BLACK);
  // Without a side field, red is to move.
  EXPECT_EQ(makeBoard("4k4/9/9/9/9/9/9/9/9/4K4")->getSideToMove(), PieceType::WHITE);
}

// A text of the wrong length, an origin off the board or without a piece, and a move to the same
// point are INVALID. Once a piece is found at the origin, a bad target is ILLEGAL, even one off
// the board such as j1.
TEST_F(BoardTest, JudgesMoves) {
  Board* board = makeBoard();
  const struct {
    const char* move;
    int code;
  } cases[] = {
      {"e0e0", Rule::MOVE_INVALID}, {"e0e", Rule::MOVE_INVALID},   {"a5a6", Rule::MOVE_INVALID},
      {"j0a1", Rule::MOVE_INVALID}, {"h2e2x", Rule::MOVE_INVALID}, {"h2e2", Rule::MOVE_LEGAL},
      {"e0e1", Rule::MOVE_LEGAL},   {"h2e3", Rule::MOVE_ILLEGAL},  {"a0j1", Rule::MOVE_ILLEGAL},
  };
  // All cases share one board, so checkMove must leave position and turn untouched: e0e1 is red's
  // move and comes after the legal h2e2.
  for (const auto& c : cases) EXPECT_EQ(board->checkMove(c.move), c.code) << c.move;
  // Moving the chariot off the file would let the generals face each other.
  EXPECT_EQ(makeBoard("4k4/9/9/9/9/9/9/9/4R4/4K4 r")->checkMove("e1d1"), Rule::MOVE_SELF_CHECK);
}

TEST_F(BoardTest, AnimatedMoveChangesTheModelAtOnceAndCallsBackWhenItLands) {
  Board* board = makeBoard();
  int landed = 0;
  board->moveWithCallback("h2e2", [&landed]() { ++landed; });
  EXPECT_EQ(board->getHistory().size(), 1u);
  EXPECT_EQ(board->getSideToMove(), PieceType::BLACK);
  // Black's reply is judged against the new position while red's cannon is still on its way.
  EXPECT_EQ(board->checkMove("h9g7"), Rule::MOVE_LEGAL);
  // The two steps bracket the flight time: not landed at 0.25 seconds, landed by 0.35.
  director().runFor(0.25f);
  EXPECT_EQ(landed, 0);
  director().runFor(0.1f);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(board->pick(P(4, 2))->getPosition(), board->convertIndexToLocalCoord(P(4, 2)));
  EXPECT_TRUE(board->hasShadow(P(4, 2)));
  EXPECT_FALSE(board->hasShadow(P(7, 2)));

  // An empty origin and a square off the board are dropped: no history entry, and the callback
  // never runs.
  board->moveWithCallback("a5a6", [&landed]() { ++landed; });
  board->moveWithCallback("q1q2", [&landed]() { ++landed; });
  director().runFor(0.5f);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(board->getHistory().size(), 1u);
}

TEST_F(BoardTest, UndoRestoresTheCaptureAndThePreviousMark) {
  Board* board = makeBoard();
  const std::string before = board->getFen();
  board->undo();  // nothing to take back
  EXPECT_EQ(board->getFen(), before);
  EXPECT_TRUE(board->getMoveMarkPoints().empty());

  board->move(P(1, 0), P(2, 2));
  board->move(P(1, 9), P(2, 7));
  const std::string beforeCapture = board->getFen();
  // The cannon jumps black's cannon on h7 to take the horse on h9. A null callback is allowed.
  board->moveWithCallback("h2h9", nullptr);
  director().runFor(0.4f);
  EXPECT_EQ(board->pick(P(7, 9))->getSymbol(), 'C');

  board->undo();
  ASSERT_NE(board->pick(P(7, 9)), nullptr);
  EXPECT_EQ(board->pick(P(7, 9))->getSymbol(), 'n');
  // The captured piece has to return to the picture as well as to the model, with its shadow.
  EXPECT_EQ(board->pick(P(7, 9))->getParent(), board->getPieceLayer());
  EXPECT_TRUE(board->hasShadow(P(7, 9)));
  EXPECT_EQ(board->pick(P(7, 2))->getSymbol(), 'C');
  EXPECT_EQ(board->getFen(), beforeCapture);
  // The mark goes back to b9c7, the move before the one taken back.
  EXPECT_EQ(board->getMoveMarkPoints(), (std::vector<Point>{P(1, 9), P(2, 7)}));
}

TEST_F(BoardTest, AMoveOntoItsOwnPointKeepsThePieceAlive) {
  Board* board = makeBoard();
  Piece* rook = board->pick(P(0, 0));
  // Origin and target hold the same piece, so treating the occupant as captured would remove the
  // piece being moved.
  EXPECT_EQ(board->move(P(0, 0), P(0, 0)), 0);
  ASSERT_EQ(board->pick(P(0, 0)), rook);
  EXPECT_EQ(rook->getParent(), board->getPieceLayer());
  board->addPiece(P(0, 0), rook);  // re-adding where it stands
  EXPECT_EQ(rook->getParent(), board->getPieceLayer());
  // Taking back after such a move must not lose the chariot or change the side to move.
  board->undo();
  EXPECT_EQ(board->pick(P(0, 0)), rook);
  EXPECT_EQ(board->getFen(), Board::START_FEN);
}

TEST_F(BoardTest, SelectionShowsTargetDotsOnlyWithTips) {
  Board* board = makeBoard();
  board->select(P(7, 2));
  EXPECT_TRUE(board->isSelected(P(7, 2)));
  EXPECT_FLOAT_EQ(board->pick(P(7, 2))->getScale(), 1.2f);
  EXPECT_EQ(board->getTipDotCount(), 0u);
  board->unselect(P(7, 2));
  EXPECT_FLOAT_EQ(board->pick(P(7, 2))->getScale(), 1.0f);

  // The cannon on h2 has 12 moves: five left, one right, four up, the
  // capture on h9 over the cannon on h7, and one down.
  board->setAlwaysShowTips(true);
  board->select(P(7, 2));
  EXPECT_EQ(board->getTipDotCount(), 12u);
  board->unselectAll();
  EXPECT_EQ(board->getTipDotCount(), 0u);
  EXPECT_FALSE(board->isSelected(P(7, 2)));

  board->setAlwaysShowTips(false);
  // Either source is enough to show the dots: here the fixed setting is off and the switch answers
  // true.
  board->setTipsSwitch([]() { return true; });
  board->select(P(7, 2));
  EXPECT_EQ(board->getTipDotCount(), 12u);
}

TEST_F(BoardTest, TurnedBoardKeepsPiecesUprightAndTouchesOnThem) {
  Board* board = makeBoard();
  board->setRotation(180);
  EXPECT_FLOAT_EQ(board->getRotation(), 180);
  EXPECT_FLOAT_EQ(board->getPieceLayer()->getRotation(), 180);
  // The piece's -180 cancels the layer's 180, which leaves its picture upright.
  EXPECT_FLOAT_EQ(board->pick(P(0, 0))->getRotation(), -180);
  // Turned about the centre of the grid, red's a0 shows at the top right.
  EXPECT_EQ(board->convertWorldCoordToIndex(P(1020, 1148)), P(0, 0));
  EXPECT_EQ(board->pick(board->convertWorldCoordToIndex(P(1020, 1148)))->getSymbol(), 'R');
}

// In the NORMAL style the layer ignores the requested 90 degrees; black's pieces are turned by 180
// instead, to face a player on the opposite side.
TEST_F(BoardTest, FaceToFaceLayoutTurnsBlackAndDropsShadows) {
  Board* board = makeBoard(Board::START_FEN, PieceType::NORMAL);
  board->setRotation(90);
  EXPECT_FLOAT_EQ(board->getPieceLayer()->getRotation(), 0);
  EXPECT_FLOAT_EQ(board->pick(P(4, 9))->getRotation(), 180);
  EXPECT_FLOAT_EQ(board->pick(P(4, 0))->getRotation(), 0);
  EXPECT_FALSE(board->hasShadow(P(4, 0)));
  board->move(P(7, 2), P(4, 2));
  // Moving must not create a shadow in this style either.
  EXPECT_FALSE(board->hasShadow(P(4, 2)));
  EXPECT_EQ(board->pick(P(4, 2))->getImagePath(), "common/pieces/normal/RC.png");
}

TEST(PieceTest, LettersAndPictures) {
  EXPECT_EQ(Piece::toSymbol(PieceType::BLACK, PieceType::KNIGHT), 'n');
  // A letter that stands for no piece yields null, so callers have to check the result.
  EXPECT_EQ(Piece::create('x', PieceType::SHADOW), nullptr);
}

class PieceFileTest : public TableTest {};

// symbolToFileName receives only a letter; the folder comes from the style of the last piece
// created, state shared by all pieces. The same 'K' therefore gives the normal picture first and
// the shadow one after the rook is made.
TEST_F(PieceFileTest, FileNamesFollowTheLastPieceMade) {
  ASSERT_NE(Piece::create('k', PieceType::NORMAL), nullptr);
  EXPECT_EQ(Piece::symbolToFileName('K'), "common/pieces/normal/RK.png");
  Piece* shadowed = Piece::create(PieceType::BLACK, PieceType::ROOK, PieceType::SHADOW);
  ASSERT_NE(shadowed, nullptr);
  EXPECT_EQ(shadowed->getImagePath(), "common/pieces/shadow/BR.png");
  EXPECT_EQ(Piece::symbolToFileName('K'), "common/pieces/shadow/RK.png");
  EXPECT_EQ(shadowed->clone()->getSymbol(), 'r');
}

}  // namespace
