// The board editor: panels, placing and moving pieces, the full board,
// turning, and the element "Done" hands to the analysis scene.
#include <gtest/gtest.h>

#include <string>

#include "scenes/research/ResearchScene.h"
#include "tests/scenes/research/ResearchTest.h"

namespace {

using platform::TouchScript;

// Works the editor by touch alone: take() chooses a kind in a panel and put() taps a board point.
// Results are read from the board, the panel counts and the element made for the analysis scene.
class EditorTest : public ResearchTest {
 protected:
  void SetUp() override {
    ResearchTest::SetUp();
    editor = ResearchScene::create();
    ASSERT_NE(editor, nullptr);
    director().runWithScene(editor);
    director().step();
  }
  Board* board() const { return editor->getBoard(); }
  // The letter's case is the colour, as in a FEN: upper case is red and belongs to the red panel,
  // lower case is black.
  void take(PiecePannel* pannel, char letter) { TouchScript::tapNode(*pannel->getButton(letter)); }
  // What the tap does depends on the selection: it places a taken piece, moves a selected one, or
  // selects the piece standing there.
  void put(int file, int rank) { tapPoint(board(), file, rank); }
  char at(int file, int rank) const {
    Piece* piece = board()->pick(platform::Point(static_cast<float>(file), static_cast<float>(rank)));
    return piece != nullptr ? piece->getSymbol() : '.';
  }
  // The number of pieces still left in the panel, not of those on the board.
  int count(PiecePannel* pannel, char letter) const { return pannel->getButton(letter)->getNumber(); }
  // Goes through the stored content instead of asking the board, so it also checks that the
  // position survives being written and loaded. EXPECT_TRUE is used because an ASSERT cannot
  // return from a function with a result.
  std::string fenOfElement() const {
    XQJsonFile book;
    EXPECT_TRUE(book.load(editor->makeElement().content));
    return book.getInitFen();
  }

  ResearchScene* editor = nullptr;
};

TEST_F(EditorTest, DoneAtOnceOpensTheTwoGeneralsInTheAnalysisScene) {
  const UserData::SaveElement e = editor->makeElement();
  // The position is not in the save table yet. The analysis scene must receive it that way too,
  // hence the check for an id below 1 at the end.
  EXPECT_EQ(e.id, -1);
  EXPECT_EQ(e.type, UserData::SAVE_RESEARCH);
  EXPECT_EQ(e.level, 3);
  EXPECT_EQ(e.rotation, 0);
  EXPECT_EQ(fenOfElement(), "4k4/9/9/9/9/9/9/9/9/4K4 r");

  TouchScript::tapNode(*editor->getDoneButton());
  director().step();
  auto* analysis = dynamic_cast<ResearchFightScene*>(director().getRunningScene());
  ASSERT_NE(analysis, nullptr) << "the analysis scene replaces the editor";
  EXPECT_EQ(analysis->getBoard()->getFen(), "4k4/9/9/9/9/9/9/9/9/4K4 r");
  EXPECT_LT(analysis->getRow().id, 1);
}

TEST_F(EditorTest, PanelCountsBoundThePiecesAndCapturesGoBackToTheirPanel) {
  PiecePannel* red = editor->getRedPannel();
  PiecePannel* black = editor->getBlackPannel();
  // Puts soldiers on files 0, 2, 4, 6 and 8, which uses up all five. A FEN starts at rank 9, so
  // rank 3 is its seventh field, "P1P1P1P1P".
  for (int file = 0; file < 5; ++file) {
    take(red, 'P');
    put(2 * file, 3);
  }
  NumberButton* soldiers = red->getButton('P');
  EXPECT_EQ(soldiers->getNumber(), 0);
  EXPECT_FALSE(soldiers->isEnabled());
  EXPECT_FALSE(soldiers->getBadge()->isVisible());
  EXPECT_EQ(fenOfElement(), "4k4/9/9/9/9/9/P1P1P1P1P/9/9/4K4 r");
  take(red, 'P');
  EXPECT_EQ(red->getSelectedButton(), nullptr) << "a used-up kind cannot be chosen";

  // A black chariot put on a red soldier sends the soldier home.
  take(black, 'r');
  ASSERT_EQ(black->getSelectedButton(), black->getButton('r'));
  // This point got its soldier in the loop's third round. The capture raises the red count from 0
  // to 1 and enables the button again, while the black chariots drop from 2 to 1.
  put(4, 3);
  EXPECT_EQ(at(4, 3), 'r');
  EXPECT_EQ(count(red, 'P'), 1);
  EXPECT_TRUE(soldiers->isEnabled());
  EXPECT_EQ(count(black, 'r'), 1);
  // Placing a piece ends the selection, so each further piece needs another take().
  EXPECT_EQ(black->getSelectedButton(), nullptr);
}

TEST_F(EditorTest, GeneralsMoveAnywhereButAreNeverReplaced) {
  PiecePannel* red = editor->getRedPannel();
  take(red, 'R');
  put(4, 0);  // the red general
  EXPECT_EQ(at(4, 0), 'K');
  // The refused chariot was never taken off the count, and the failed attempt still clears the
  // selection.
  EXPECT_EQ(count(red, 'R'), 2);
  EXPECT_EQ(red->getSelectedButton(), nullptr);

  // With nothing taken from a panel, the same tap now selects the general.
  put(4, 0);
  EXPECT_EQ(editor->getSelectedPiece(), board()->pick(platform::Point(4, 0)));
  // The editor sets up positions and does not apply the rules of movement.
  put(0, 5);  // out of the palace
  EXPECT_EQ(at(0, 5), 'K');
  EXPECT_EQ(at(4, 0), '.');
  // Tapped into its panel a general stays on the board.
  put(0, 5);
  // Any button of the panel serves as the target. The tap drops the selection but does not remove
  // the general.
  TouchScript::tapNode(*red->getButton('N'));
  EXPECT_EQ(at(0, 5), 'K');
  EXPECT_EQ(editor->getSelectedPiece(), nullptr);
}

TEST_F(EditorTest, ABoardPieceGoesBackOnlyIntoItsOwnPanel) {
  PiecePannel* red = editor->getRedPannel();
  PiecePannel* black = editor->getBlackPannel();
  take(black, 'c');
  put(1, 7);
  EXPECT_EQ(count(black, 'c'), 1);
  // The first tap at this point placed the cannon; this one selects it for the move to a panel.
  put(1, 7);
  TouchScript::tapNode(*red->getButton('C'));
  EXPECT_EQ(at(1, 7), 'c') << "a black piece tapped into the red panel stays";
  EXPECT_EQ(editor->getSelectedPiece(), nullptr);
  EXPECT_EQ(red->getSelectedButton(), nullptr) << "the touch selected nothing either";
  put(1, 7);
  TouchScript::tapNode(*black->getButton('c'));
  EXPECT_EQ(at(1, 7), '.');
  // One cannon was left in the panel after placing, and the returned one makes it two again.
  EXPECT_EQ(count(black, 'c'), 2);
}

TEST_F(EditorTest, AnEmptyPointShowsItsRingOnlyWhileTheFingerIsDown) {
  const platform::Point e5(4, 5);
  // The finger stays down over a frame so that the ring can be seen before touchUp() ends it.
  TouchScript::touchDown(worldOf(board(), 4, 5));
  director().step();
  EXPECT_TRUE(board()->isSelected(e5));
  TouchScript::touchUp(worldOf(board(), 4, 5));
  director().step();
  EXPECT_FALSE(board()->isSelected(e5));
}

TEST_F(EditorTest, FullPiecesAndClearPiecesSwapTheBoardAndThePanels) {
  platform::Button* full = editor->getFullButton();
  TouchScript::tapNode(*full);
  EXPECT_EQ(board()->getFen(), Board::START_FEN);
  EXPECT_EQ(count(editor->getRedPannel(), 'P'), 0);
  EXPECT_EQ(count(editor->getBlackPannel(), 'r'), 0);
  // The title names what the next tap will do, so it changes together with the board.
  EXPECT_EQ(full->getTitleText(), text("Clear Pieces"));
  TouchScript::tapNode(*full);
  EXPECT_EQ(board()->getFen(), ResearchScene::EMPTY_FEN);
  EXPECT_EQ(count(editor->getRedPannel(), 'P'), 5);
  EXPECT_EQ(count(editor->getBlackPannel(), 'r'), 2);
  EXPECT_EQ(full->getTitleText(), text("Full Pieces"));
}

TEST_F(EditorTest, ATurnedBoardStaysTurnedAndIsStoredTurned) {
  const float redBelow = editor->getRedPannel()->getPositionY();
  TouchScript::tapNode(*editor->getRotateButton());
  EXPECT_TRUE(editor->isRotated());
  EXPECT_GT(editor->getRedPannel()->getPositionY(), editor->getBlackPannel()->getPositionY())
      << "red's panel follows red's side of the board";
  EXPECT_GT(editor->getRedPannel()->getPositionY(), redBelow);
  // Filling the board loads a new position, which must not reset the turn made before.
  TouchScript::tapNode(*editor->getFullButton());
  EXPECT_EQ(board()->getRotation(), 180);
  // The element stores the turn as 0 or 1, while the board gives it in degrees.
  EXPECT_EQ(editor->makeElement().rotation, 1);
  take(editor->getBlackPannel(), 'n');
  EXPECT_EQ(editor->getBlackPannel()->getSelectedButton(), nullptr) << "all black horses are on the full board";
}

}  // namespace
