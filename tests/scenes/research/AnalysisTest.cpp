// The analysis scene: stepping through a record, recording played moves,
// the computer as adviser of one side or both, saving and sharing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/CustomEvent.h"
#include "platform/HostBridge.h"
#include "platform/Text.h"
#include "records/XQPgnFile.h"
#include "scenes/match/ComputerFailure.h"
#include "scenes/research/ResearchSetting.h"
#include "services/PlatformUtils.h"
#include "tests/scenes/research/ResearchTest.h"
#include "ui/PopupMessage.h"
#include "ui/ShareFileIndicator.h"
#include "ui/TextFieldBox.h"

namespace {

using platform::SceneInspector;
using platform::TouchScript;

// Moves are written as from-square and to-square, file letter before rank digit. Red plays the
// first and third, so after the whole line black is to move.
const std::vector<std::string> kLine = {"h2e2", "h9g7", "h0g2"};

class AnalysisTest : public ResearchTest {
 protected:
  // Returns null when no box is open, which the tests use to tell a save that asks for a name from
  // one that does not.
  TextFieldBox* nameBox() {
    auto boxes = SceneInspector::findAllOf<TextFieldBox>(*analysis);
    return boxes.empty() ? nullptr : boxes.back();
  }
  // Queries the store on each call, so the tests compare what was really written and not the row
  // the scene holds.
  std::vector<UserData::SaveElement> rows() {
    std::vector<UserData::SaveElement> all;
    UserData::getInstance()->querySaveTbl(all);
    return all;
  }
  // Chooses the roles through the settings popup: opened, boxes set, closed.
  void chooseRoles(bool redComputer, bool blackComputer) {
    press(Control::SETTING);
    auto popups = SceneInspector::findAllOf<ResearchSetting>(*analysis);
    ASSERT_EQ(popups.size(), 1u);
    auto boxes = SceneInspector::findAllOf<platform::CheckBox>(*popups[0]);
    ASSERT_EQ(boxes.size(), 2u);
    // A tap toggles, so a box is tapped only when it differs from the wish. Box 0 is red's
    // computer and box 1 is black's.
    if (boxes[0]->isSelected() != redComputer) TouchScript::tapNode(*boxes[0]);
    if (boxes[1]->isSelected() != blackComputer) TouchScript::tapNode(*boxes[1]);
    // From here on a computer whose turn it is can be asked for a move, so tests that expect this
    // push its scripted moves before they call chooseRoles().
    TouchScript::tap(platform::Point(5, 5));  // outside the frame
    director().step();
    ASSERT_TRUE(SceneInspector::findAllOf<ResearchSetting>(*analysis).empty());
  }
  // Counts the "go" commands the engine received. Tests compare two readings to prove that a step
  // asked for no new move.
  int searches() const { return analysis->engine.count("go"); }
  // Stores a chessbook row with this content and opens it.
  void openStored(const std::string& content) {
    UserData::SaveElement row = element(content);
    row.name = "stored";
    // The row carries its stored id when it is opened, so the scene sees a saved chessbook.
    // Without the id every save would ask for a name and the callers would prove nothing.
    row.id = UserData::getInstance()->insertSaveElement(row);
    ASSERT_NE(open(row), nullptr);
  }
  // A save asks for a name and stores a new row; the stored one keeps content.
  void expectASaveKeepsTheStoredRow(const std::string& content) {
    // Expects exactly one row in the store beforehand. Asking for a name shows that the save will
    // insert, and the row count of two with the old content in front shows that the stored text
    // was left alone.
    press(Control::SAVE);
    ASSERT_NE(nameBox(), nullptr) << "stored as a new chessbook";
    TouchScript::tapNode(*buttonTitled(*nameBox(), "OK"));
    director().runFor(0.2f);
    const auto all = rows();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].content, content);
  }
};

TEST_F(AnalysisTest, StepsBackAndForthThroughTheRecordAndSaysWhereItEnds) {
  ASSERT_NE(open(element(record(Board::START_FEN, kLine))), nullptr);
  Board* board = analysis->getBoard();

  // Nothing has been played yet, so stepping back has nowhere to go and says so.
  press(Control::PREV);
  EXPECT_TRUE(showsToast(*analysis, "No more previous step"));
  for (size_t i = 0; i < kLine.size(); ++i) {
    // After press i the board holds i + 1 moves and the record stands on the move just shown: the
    // first press gives one move and h2e2.
    pressAndLand(Control::NEXT);
    ASSERT_EQ(board->getHistory().size(), i + 1);
    ASSERT_NE(analysis->getRecord()->curStep(), nullptr);
    EXPECT_EQ(analysis->getRecord()->curStep()->move, kLine[i]);
    EXPECT_TRUE(analysis->getControl(Control::NEXT)->isEnabled());
  }
  // Landing on the last move is not yet an attempt to pass it. The message comes with the fourth
  // press, which leaves the history at three moves.
  EXPECT_FALSE(showsToast(*analysis, "No more next step"));
  pressAndLand(Control::NEXT);
  EXPECT_TRUE(showsToast(*analysis, "No more next step"));
  EXPECT_EQ(board->getHistory().size(), 3u);
  // Black is to move and, as a person, may play on at once.
  EXPECT_TRUE(analysis->getBlackPlayer()->isTouchEnabled());
  EXPECT_FALSE(analysis->getRedPlayer()->isTouchEnabled());

  // Both sides are persons here, so each press takes back a single move and three presses empty
  // the board's history.
  for (int i = 0; i < 3; ++i) pressAndLand(Control::PREV);
  EXPECT_TRUE(board->getHistory().empty());
  // A null current step means the record stands before its first move.
  EXPECT_EQ(analysis->getRecord()->curStep(), nullptr);
  EXPECT_EQ(board->getFen(), Board::START_FEN);
  EXPECT_TRUE(analysis->getRedPlayer()->isTouchEnabled());
  // Stepping records nothing again: the record is the one it was.
  EXPECT_EQ(moveTexts(analysis->getRecord()->mainLine()), kLine);
}

TEST_F(AnalysisTest, APlayedMoveFollowsTheRecordOrBecomesTheSelectedAlternative) {
  ASSERT_NE(open(element(record(Board::START_FEN, {"h2e2", "h9g7"}))), nullptr);
  Board* board = analysis->getBoard();
  XQFile* book = analysis->getRecord();

  // The played move equals the recorded one, so the record moves forward onto the existing step
  // instead of growing a branch.
  tapMove(board, "h2e2");
  letLand();
  ASSERT_EQ(board->getHistory().size(), 1u);
  ASSERT_NE(book->curStep(), nullptr);
  EXPECT_EQ(book->curStep()->move, "h2e2");
  pressAndLand(Control::PREV);
  EXPECT_EQ(book->getNextAlts().size(), 1u) << "the same move adds nothing";

  tapMove(board, "b2e2");
  letLand();
  ASSERT_NE(book->curStep(), nullptr);
  EXPECT_EQ(book->curStep()->move, "b2e2");
  pressAndLand(Control::PREV);
  // Alternatives keep the order in which they were added: the recorded move first, the played one
  // after it.
  EXPECT_EQ(moveTexts(book->getNextAlts()), (std::vector<std::string>{"h2e2", "b2e2"}));
  // The new alternative is the selected line: its reply is new too.
  tapMove(board, "b2e2");
  letLand();
  tapMove(board, "b9c7");
  letLand();
  pressAndLand(Control::PREV);
  pressAndLand(Control::PREV);
  ASSERT_EQ(book->curStep(), nullptr);
  // Stepping forward follows the selected alternative, so it must reach b2e2 although h2e2 is
  // listed first. The only reply there is b9c7, because h9g7 belongs to the branch under h2e2.
  book->nextStep();
  ASSERT_NE(book->curStep(), nullptr);
  EXPECT_EQ(book->curStep()->move, "b2e2");
  EXPECT_EQ(moveTexts(book->getNextAlts()), (std::vector<std::string>{"b9c7"}));
}

TEST_F(AnalysisTest, FirstSaveAsksTheNameAndInsertsLaterSavesUpdate) {
  ASSERT_NE(open(element(record(Board::START_FEN, {}), UserData::SAVE_TUTORIAL)), nullptr);
  // Asks for the save through the event, while the second attempt below uses the button. Both must
  // open the name box.
  director().getEventDispatcher().dispatchCustomEvent("EV_SAVE");
  director().step();
  ASSERT_NE(nameBox(), nullptr);
  TouchScript::tapNode(*buttonTitled(*nameBox(), "Cancel"));
  director().runFor(0.5f);
  EXPECT_TRUE(rows().empty());
  // An id below 1 marks a row that is not in the store, and cancelling must leave it so.
  EXPECT_LT(analysis->getRow().id, 1);

  press(Control::SAVE);
  ASSERT_NE(nameBox(), nullptr);
  TouchScript::tapNode(*buttonTitled(*nameBox(), "OK"));  // nothing typed: the placeholder
  director().runFor(0.5f);
  ASSERT_EQ(rows().size(), 1u);
  const UserData::SaveElement stored = rows()[0];
  EXPECT_EQ(stored.name, text("chessbook"));
  EXPECT_EQ(stored.type, UserData::SAVE_TUTORIAL);
  // The scene takes over the id and date of the inserted row. The id is what lets the next save
  // update this row instead of inserting another.
  EXPECT_EQ(analysis->getRow().id, stored.id);
  EXPECT_EQ(analysis->getRow().date, stored.date);
  EXPECT_TRUE(showsToast(*analysis, "Saved successfully"));

  tapMove(analysis->getBoard(), "h2e2");
  letLand();
  press(Control::SAVE);
  EXPECT_EQ(nameBox(), nullptr) << "a stored chessbook is updated without asking";
  ASSERT_EQ(rows().size(), 1u);
  // Parses the stored text again, so the check covers the way through the database and not just
  // the record in memory.
  XQJsonFile reread;
  ASSERT_TRUE(reread.load(rows()[0].content));
  EXPECT_EQ(moveTexts(reread.mainLine()), (std::vector<std::string>{"h2e2"}));
}

TEST_F(AnalysisTest, AnInsertionThatFailsIsReportedAndTheRowStaysUnsaved) {
  // A damaged store is opened read-only: nothing can be inserted.
  std::ofstream(writablePath("userdata.db")) << std::string(4096, 'x');
  ASSERT_NE(open(element(record(Board::START_FEN, {}))), nullptr);
  press(Control::SAVE);
  ASSERT_NE(nameBox(), nullptr);
  TouchScript::tapNode(*buttonTitled(*nameBox(), "OK"));
  director().runFor(0.2f);
  EXPECT_TRUE(showsToast(*analysis, "Save failed"));
  EXPECT_FALSE(showsToast(*analysis, "Saved successfully"));
  // The row must not take over the result of the failed insertion. With an id of 1 or more, the
  // next save would try to update a row that was never stored.
  EXPECT_LT(analysis->getRow().id, 1);
  press(Control::SAVE);
  EXPECT_NE(nameBox(), nullptr) << "the next save asks again";
}

TEST_F(AnalysisTest, SavingAfterRotateStoresTheTurnAndReopeningShowsIt) {
  UserData::SaveElement row = element(record(Board::START_FEN, {"h2e2"}), UserData::SAVE_LAN);
  row.name = "game";
  row.id = UserData::getInstance()->insertSaveElement(row);
  ASSERT_GE(row.id, 1);
  ASSERT_NE(open(row), nullptr);
  press(Control::ROTATE);
  EXPECT_EQ(analysis->getBoard()->getRotation(), 180);
  press(Control::SAVE);
  ASSERT_EQ(rows().size(), 1u);
  // The store keeps the turn as 1, whereas the board reports it as 180 degrees. Type and name are
  // checked too, since an update must carry them along unchanged.
  EXPECT_EQ(rows()[0].rotation, 1);
  EXPECT_EQ(rows()[0].type, UserData::SAVE_LAN);
  EXPECT_EQ(rows()[0].name, "game");

  // The first scene (and its computer) goes before the second is made.
  director().replaceScene(platform::Scene::create());
  director().step();
  director().step();
  ASSERT_NE(open(rows()[0]), nullptr);
  EXPECT_TRUE(analysis->isRotated());
  EXPECT_EQ(analysis->getBoard()->getRotation(), 180);
}

TEST_F(AnalysisTest, ShareWritesThePgnAndHandsItOverOrSaysItFailed) {
  std::vector<std::string> shared;
  // Stands in for the static host method that takes two strings and returns nothing. The lambda
  // writes into the local vector, so it must not be called once this test has ended.
  platform::HostBridge::getInstance().registerStaticMethod(PlatformUtils::ACTIVITY_CLASS, "share",
                                                           "(Ljava/lang/String;Ljava/lang/String;)V",
                                                           [&shared](const platform::HostArguments& args) {
                                                             for (const auto& arg : args)
                                                               if (const auto* s = std::get_if<std::string>(&arg))
                                                                 shared.push_back(*s);
                                                             return platform::HostValue();
                                                           });
  ASSERT_NE(open(element(record(Board::START_FEN, kLine))), nullptr);
  press(Control::SHARE);
  const std::string path = XQPgnFile::sharePath();
  // The host receives the title first and the file's path second.
  EXPECT_EQ(shared, (std::vector<std::string>{"PGN File", path}));
  EXPECT_EQ(SceneInspector::findAllOf<ShareFileIndicator>(*analysis).size(), 1u);
  XQPgnFile reread;
  ASSERT_TRUE(reread.load(path));
  // PGN carries each comment as a step of its own after its move.
  std::vector<std::string> played, notes;
  // Sorts the nodes by whether they hold a move. For h2e2 the file gives a node with the move and
  // then one with an empty move and the comment "note h2e2", so three moves come back as six
  // nodes.
  for (const XQNode* node : reread.mainLine())
    (node->move.empty() ? notes : played).push_back(node->move.empty() ? node->comment : node->move);
  EXPECT_EQ(played, kLine);
  EXPECT_EQ(notes, (std::vector<std::string>{"note h2e2", "note h9g7", "note h0g2"}));

  // A share file that cannot be written is not handed over.
  TouchScript::tap(platform::Point(540, 960));  // closes the notice
  director().step();
  // A directory under the same path makes opening the file for writing fail. The file has to go
  // first, because mkdir() refuses a path that exists.
  ASSERT_EQ(std::remove(path.c_str()), 0);
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  shared.clear();
  press(Control::SHARE);
  EXPECT_TRUE(shared.empty());
  EXPECT_TRUE(showsToast(*analysis, "Save failed"));
  EXPECT_TRUE(SceneInspector::findAllOf<ShareFileIndicator>(*analysis).empty());
}

TEST_F(AnalysisTest, TheComputerAnswersForItsSideAndPrevTakesBothMovesBack) {
  ASSERT_NE(open(element(record(Board::START_FEN, {}))), nullptr);
  chooseRoles(false, true);
  EXPECT_EQ(analysis->getBlackRole(), FightScene::COMPUTER);
  EXPECT_FALSE(analysis->getControl(Control::MODE)->isEnabled());
  Board* board = analysis->getBoard();
  // The reply is scripted before red moves, since the engine may be asked as soon as that move is
  // played.
  moves->push("h9g7");
  tapMove(board, "h2e2");
  // The reply comes from the engine at a time the test does not control, so it waits for a state:
  // two moves made and no piece still moving.
  ASSERT_TRUE(pumpUntil(
      [&] { return board->getHistory().size() == 2 && !board->getPieceLayer()->getNumberOfRunningActions(); }));
  letLand();
  EXPECT_EQ(moveTexts(analysis->getRecord()->mainLine()), (std::vector<std::string>{"h2e2", "h9g7"}));
  EXPECT_TRUE(analysis->getRedPlayer()->isTouchEnabled());
  EXPECT_FALSE(analysis->getBlackPlayer()->isTouchEnabled());

  // One press takes back two moves. Taking back the reply alone would leave black to move, and the
  // computer would be the one to go on.
  pressAndLand(Control::PREV);
  EXPECT_TRUE(board->getHistory().empty()) << "the reply and the person's move";
  EXPECT_EQ(board->getSideToMove(), PieceType::WHITE);
  EXPECT_TRUE(analysis->getControl(Control::PREV)->isEnabled());
  EXPECT_TRUE(analysis->getRedPlayer()->isTouchEnabled());

  // Forward again: the person's move and the recorded reply, without a search.
  const int before = searches();
  pressAndLand(Control::NEXT);
  letLand();
  EXPECT_EQ(board->getHistory().size(), 2u);
  // An unchanged count shows that the reply came from the record.
  EXPECT_EQ(searches(), before);
  EXPECT_TRUE(analysis->getRedPlayer()->isTouchEnabled());
}

TEST_F(AnalysisTest, PrevAfterTheComputersOpeningMoveReplaysItInsteadOfAsking) {
  const std::string blackToMove = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b";
  ASSERT_NE(open(element(record(blackToMove, {}))), nullptr);
  // Black is to move at once, so the move must be scripted before the roles are chosen.
  moves->push("h9g7");
  chooseRoles(false, true);
  Board* board = analysis->getBoard();
  ASSERT_TRUE(pumpUntil([&] { return board->getHistory().size() == 1; }));
  letLand();
  ASSERT_EQ(searches(), 1);

  // The computer's move is the only one, so there is no earlier move of the person to return to.
  // The history goes from one move to none, and the recorded h9g7 is then played again, which
  // makes it red's turn.
  pressAndLand(Control::PREV);
  letLand();
  EXPECT_EQ(board->getHistory().size(), 1u);
  EXPECT_EQ(Utils::toUcciMove(board->getHistory()[0].from, board->getHistory()[0].to), "h9g7");
  EXPECT_EQ(searches(), 1) << "the recorded move is replayed";
  EXPECT_EQ(board->getSideToMove(), PieceType::WHITE);
  EXPECT_TRUE(analysis->getControl(Control::PREV)->isEnabled());
  EXPECT_TRUE(analysis->getRedPlayer()->isTouchEnabled());
}

TEST_F(AnalysisTest, AutoPlayRunsBothSidesAndStopsWhenTheComputerHasNoMove) {
  ASSERT_NE(open(element(record(Board::START_FEN, {}))), nullptr);
  // One move for each side. The third request finds the script empty, and that is what ends the
  // automatic play.
  moves->push("h2e2");
  moves->push("h9g7");
  chooseRoles(true, true);
  platform::Button* mode = analysis->getControl(Control::MODE);
  EXPECT_EQ(mode->getTitleText(), text("Pause"));
  EXPECT_EQ(mode->getTag(), ResearchFightScene::MODE_RUNNING);
  // The roles cannot be changed while the computers are playing; the checks after the stop expect
  // the button to be usable again.
  EXPECT_FALSE(analysis->getControl(Control::SETTING)->isEnabled());
  Board* board = analysis->getBoard();
  ASSERT_TRUE(pumpUntil([&] { return mode->getTag() == ResearchFightScene::MODE_STOPPED; }));
  EXPECT_EQ(board->getHistory().size(), 2u);
  EXPECT_EQ(moveTexts(analysis->getRecord()->mainLine()), (std::vector<std::string>{"h2e2", "h9g7"}));
  EXPECT_EQ(mode->getTitleText(), text("Auto"));
  EXPECT_TRUE(analysis->getControl(Control::SETTING)->isEnabled());
  EXPECT_TRUE(analysis->getControl(Control::PREV)->isEnabled());
  EXPECT_TRUE(analysis->getControl(Control::NEXT)->isEnabled());

  // Stepping moves one move at a time and wakes nobody.
  const int before = searches();
  // With both roles on the computer, a step back is one move and not a pair: the history goes from
  // 2 to 1 and forward to 2.
  pressAndLand(Control::PREV);
  EXPECT_EQ(board->getHistory().size(), 1u);
  pressAndLand(Control::NEXT);
  EXPECT_EQ(board->getHistory().size(), 2u);
  // Gives a computer woken by mistake the time to search before the count is compared.
  director().runFor(0.5f);
  EXPECT_EQ(searches(), before);

  // "Auto" lets them try again; "Pause" stops the asking.
  moves->push("h0g2");
  press(Control::MODE);
  ASSERT_TRUE(pumpUntil([&] { return board->getHistory().size() == 3; }));
  // Pressed as soon as the third move is in the history, before black has been given anything to
  // play.
  press(Control::MODE);
  EXPECT_TRUE(analysis->isPaused());
  EXPECT_EQ(mode->getTitleText(), text("Auto"));
  // This move waits in the script, so a computer asked during the pause would have one to play and
  // the history would grow to four.
  moves->push("h7h0");
  letLand();
  // The condition never holds, so this call just lets the time run out; its result is of no
  // interest.
  pumpUntil([] { return false; }, 0.3);
  EXPECT_EQ(board->getHistory().size(), 3u) << "nobody is asked while paused";
}

// An engine that dies is no end of the game: the computer's play stops as by
// "Pause" and the person is told why.
TEST_F(AnalysisTest, AComputerWithoutAMoveStopsItsPlayWithTheMessage) {
  ASSERT_NE(open(element(record(Board::START_FEN, {}))), nullptr);
  int overs = 0;
  director().getEventDispatcher().addCustomListener(
      "EV_GAMEOVER", [&overs](platform::CustomEvent&) { ++overs; }, analysis);
  moves->push("h2e2");
  // Red's move succeeds and the engine then dies on black's request, so the history must stay at
  // one move.
  moves->push(ScriptedEngine::DIES);
  chooseRoles(true, true);
  platform::Button* mode = analysis->getControl(Control::MODE);
  Board* board = analysis->getBoard();
  ASSERT_TRUE(pumpUntil([&] { return mode->getTag() == ResearchFightScene::MODE_STOPPED; }));
  EXPECT_EQ(board->getHistory().size(), 1u);
  EXPECT_TRUE(analysis->isPaused());
  EXPECT_EQ(overs, 0) << "no game over";
  auto messages = SceneInspector::findAllOf<PopupMessage>(*analysis);
  ASSERT_EQ(messages.size(), 1u);
  bool told = false;
  // Compares with the localized message, because another popup in its place would pass the count
  // above.
  for (platform::Text* t : SceneInspector::findAllOf<platform::Text>(*messages[0]))
    told |= t->getString() == text(ComputerFailure::MESSAGE_KEY);
  EXPECT_TRUE(told);
  EXPECT_TRUE(analysis->getControl(Control::SETTING)->isEnabled());
  EXPECT_TRUE(analysis->getControl(Control::PREV)->isEnabled());
}

TEST_F(AnalysisTest, AfterAMateThePlayerCanStepBackAndPlayOn) {
  // Red mates with the rook on i0 going to i9.
  ASSERT_NE(open(element(record("4k4/R8/9/9/9/9/9/9/9/3K4R r", {}))), nullptr);
  Board* board = analysis->getBoard();
  // The rook on a8 holds the rank below the king and the one arriving on i9 gives check along the
  // king's own rank, so the king on e9 has no point left.
  tapMove(board, "i0i9");
  letLand();
  EXPECT_TRUE(showsToast(*analysis, "mated"));
  EXPECT_EQ(analysis->getControl(Control::MODE)->getTitleText(), text("Auto"));
  EXPECT_TRUE(analysis->getControl(Control::PREV)->isEnabled());

  pressAndLand(Control::PREV);
  EXPECT_TRUE(board->getHistory().empty());
  // A different move from the mating one: the king can step down from this check, so the game goes
  // on.
  tapMove(board, "a8a9");
  letLand();
  EXPECT_EQ(board->getHistory().size(), 1u) << "the table is open again after the mate";
  // The record stands on a8a9, which nothing follows. Only after reset() do the alternatives of
  // the first move show, with the mating move still among them.
  EXPECT_EQ(moveTexts(analysis->getRecord()->getNextAlts()), (std::vector<std::string>{}));
  analysis->getRecord()->reset();
  EXPECT_EQ(moveTexts(analysis->getRecord()->getNextAlts()), (std::vector<std::string>{"i0i9", "a8a9"}));
}

TEST_F(AnalysisTest, TextsThatAreNoChessbookOpenTheStartAndNeverOverwriteTheRow) {
  // A failed ASSERT in the helper leaves only the helper, so this macro is what stops the test
  // when the row could not be opened.
  ASSERT_NO_FATAL_FAILURE(openStored("{not json"));
  EXPECT_EQ(analysis->getBoard()->getFen(), Board::START_FEN);
  expectASaveKeepsTheStoredRow("{not json");
}

// A stored chessbook whose line holds a move the rules refuse (a damaged
// store: every saved game is legal) opens with the moves before it, says so,
// and is never overwritten with what was kept.
TEST_F(AnalysisTest, AStoredChessbookWithARefusedMoveIsToldAndNeverOverwritten) {
  // 1. h2e2 h9g7 2. h0h5: a knight cannot move straight, so move 2 is the first not kept.
  const std::string content = record(Board::START_FEN, {"h2e2", "h9g7", "h0h5", "b9c7"});
  ASSERT_NO_FATAL_FAILURE(openStored(content));
  // The line is cut at the first refused move: h0h5 is dropped, and so is b9c7 behind it.
  EXPECT_EQ(moveTexts(analysis->getRecord()->mainLine()), (std::vector<std::string>{"h2e2", "h9g7"}));
  std::string expected = text(ResearchFightScene::PARTLY_READ_KEY);
  // Replaces the two characters of the placeholder with the number. A text without a placeholder
  // makes replace() throw, which fails the test.
  expected.replace(expected.find("%d"), 2, "2");
  bool told = false;
  for (PopupMessage* popup : SceneInspector::findAllOf<PopupMessage>(*analysis))
    for (platform::Text* line : SceneInspector::findAllOf<platform::Text>(*popup))
      told = told || line->getString() == expected;
  ASSERT_TRUE(told) << expected;
  // The message is closed before saving, so that it does not stand between the touches and the
  // controls.
  TouchScript::tapNode(*buttonTitled(*SceneInspector::findAllOf<PopupMessage>(*analysis).at(0), "OK"));
  director().runFor(0.5f);
  ASSERT_TRUE(SceneInspector::findAllOf<PopupMessage>(*analysis).empty());
  // The stored row must still hold all four moves, although the scene kept only two of them.
  expectASaveKeepsTheStoredRow(content);
}

}  // namespace
