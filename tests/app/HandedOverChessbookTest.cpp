// Chessbook files handed over by the system: which files are read, refused
// or ignored, and the whole road from the host's callback to the analysis
// scene over the main menu, past a game under way, with the first save
// storing the book as an imported one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/HandedOverChessbook.h"
#include "game/table/Board.h"
#include "game/table/UIPlayer.h"
#include "platform/Button.h"
#include "platform/SceneInspector.h"
#include "platform/Text.h"
#include "platform/TouchScript.h"
#include "records/XQJsonFile.h"
#include "records/XQNode.h"
#include "scenes/match/FightScene.h"
#include "scenes/research/ResearchFightScene.h"
#include "scenes/research/ResearchMenuScene.h"
#include "scenes/tutorial/TutorialMenuScene.h"
#include "services/Localization.h"
#include "services/PlatformUtils.h"
#include "tests/app/AppTest.h"
#include "tests/records/XqfWriter.h"
#include "ui/PopupMessage.h"
#include "ui/TextFieldBox.h"

using platform::SceneInspector;
using platform::TouchScript;
using Outcome = HandedOverChessbook::Outcome;

namespace {

const char* kPgn =
    "[Game \"Chinese Chess\"]\n[FORMAT \"ICCS\"]\n[Result \"*\"]\n"
    "1. H2-E2 H9-G7 {the horse guards}\n2. H0-G2 I9-H9 *\n";
const std::vector<std::string> kPgnMoves = {"h2e2", "h9g7", "h0g2", "i9h9"};

std::vector<std::string> mainLineOf(XQFile& record) {
  std::vector<std::string> moves;
  for (const XQNode* node : record.mainLine())
    if (!node->move.empty()) moves.push_back(node->move);
  return moves;
}

std::string xqfGame() {
  XqfWriter writer;
  XqfWriter::Step first = XqfWriter::move("h2e2", "center");
  XqfWriter::Step second = XqfWriter::move("h9g7");
  first.children.push_back(second);
  writer.start.children.push_back(first);
  return writer.bytes();
}

class HandedOverChessbookTest : public AppTest {
 protected:
  void TearDown() override {
    // The computer players' threads are joined before the services go.
    if (!director().hasEnded()) director().popToRootScene();
    director().runFrames(3);
    AppTest::TearDown();
  }

  std::string file(const std::string& name, const std::string& bytes) {
    const std::string path = books.path() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  template <class F>
  bool pumpUntil(F done, double seconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      director().step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  std::vector<UserData::SaveElement> storedRows() {
    std::vector<UserData::SaveElement> rows;
    UserData::getInstance()->querySaveTbl(rows);
    return rows;
  }
  static std::string text(const std::string& key) { return Localization::getInstance()->getLocalizationString(key); }
  // The refusal shown with the reason of that key (in the player's
  // language), or any refusal when the key is empty.
  static bool showsRefusal(platform::Node& scene, const std::string& reasonKey = std::string()) {
    std::string expected = text(HandedOverChessbook::REFUSED_KEY);
    const std::string prefix = expected.substr(0, expected.find("%s"));
    expected.replace(expected.find("%s"), 2, text(reasonKey));
    for (PopupMessage* popup : SceneInspector::findAllOf<PopupMessage>(scene))
      for (platform::Text* line : SceneInspector::findAllOf<platform::Text>(*popup)) {
        const std::string& shown = line->getString();
        if (reasonKey.empty() ? shown.compare(0, prefix.size(), prefix) == 0 : shown == expected) return true;
      }
    return false;
  }
  static platform::Button* buttonTitled(platform::Node& root, const std::string& key) {
    for (auto* button : SceneInspector::findAllOf<platform::Button>(root))
      if (button->getTitleText() == text(key)) return button;
    return nullptr;
  }

  TempDir books;
};

TEST_F(HandedOverChessbookTest, ReadsPgnAndXqfRefusesWhatIsNoChessbookAndIgnoresTheRest) {
  std::string binary(4096, '\0');
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 7919 + 13) % 251);
  const std::string xqf = xqfGame();
  const std::string huge = file("huge.pgn", kPgn);
  std::filesystem::resize_file(huge, 64ull * 1024 * 1024);  // sparse: nothing is written
  std::filesystem::create_directories(books.path() + "folder.pgn");
  struct Case {
    std::string path;
    Outcome outcome;
    std::vector<std::string> moves;
  };
  const Case cases[] = {
      {file("ICCS game.pgn", kPgn), Outcome::Read, kPgnMoves},
      // Capitals, blanks, quotes, percent signs, non-ASCII: only the
      // extension matters, and the path is never a format or a command.
      {file("Übung 'one' %s \"2\"; $(x) 棋谱.PGN", kPgn), Outcome::Read, kPgnMoves},
      {file("game.xqf", xqf), Outcome::Read, {"h2e2", "h9g7"}},
      {file("GAME.XQF", xqf), Outcome::Read, {"h2e2", "h9g7"}},
      // Cut short or with a move that cannot be played: what came before opens.
      {file("truncated.xqf", xqf.substr(0, 1030)), Outcome::Read, {}},
      {file("truncated game.xqf", xqf.substr(0, xqf.size() - 2)), Outcome::Read, {"h2e2"}},
      {file("bad move.pgn", "[Game \"Chinese Chess\"]\n[FORMAT \"ICCS\"]\n1. H2-E2 H2-Z9 *\n"),
       Outcome::Read,
       {"h2e2"}},
      {file("header only.xqf", xqf.substr(0, 500)), Outcome::Unreadable, {}},
      {file("not xqf.xqf", kPgn), Outcome::Unreadable, {}},
      {file("binary.pgn", binary), Outcome::Unreadable, {}},
      {file("other game.pgn", "[Game \"Chess\"]\n1. e4 e5 *\n"), Outcome::Unreadable, {}},
      {huge, Outcome::Unreadable, {}},
      {file("empty.pgn", ""), Outcome::Unreadable, {}},
      {file("notes.txt", kPgn), Outcome::Ignored, {}},
      {file("no extension", kPgn), Outcome::Ignored, {}},
      {books.path() + "folder.pgn", Outcome::Ignored, {}},
      {books.path() + "deleted.pgn", Outcome::Ignored, {}},
      {"", Outcome::Ignored, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string json, why;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(HandedOverChessbook::read(c.path, json, why), c.outcome) << why;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    if (c.outcome != Outcome::Read) {
      EXPECT_TRUE(json.empty());
      EXPECT_FALSE(why.empty());
      continue;
    }
    XQJsonFile book;
    ASSERT_TRUE(book.load(json)) << book.getError();
    // The position of the start, red to move ("w" is read as red too).
    const std::string fen = book.getInitFen();
    EXPECT_EQ(fen.substr(0, fen.find(' ')), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");
    EXPECT_NE(fen.substr(fen.find(' ') + 1), "b");
    EXPECT_EQ(mainLineOf(book), c.moves);
  }
}

TEST_F(HandedOverChessbookTest, TheElementIsAnUnsavedImportAtLevelThree) {
  const UserData::SaveElement e = HandedOverChessbook::elementFor("{json}");
  EXPECT_EQ(e.id, -1);
  EXPECT_EQ(e.type, UserData::SAVE_EXTERNAL);
  EXPECT_EQ(e.level, 3);
  EXPECT_EQ(e.content, "{json}");
  EXPECT_EQ(e.rotation + e.roleWhite + e.roleBlack + e.time + e.step + e.tip + e.regret, 0);
  EXPECT_TRUE(e.date.empty() && e.name.empty() && e.desc.empty() && e.result.empty() && e.white.empty() &&
              e.black.empty());
}

// Over a game against the computer with a move played: the game goes without
// being kept, its computer before the analysis scene's, and each file
// handed over after that replaces the one shown.
TEST_F(HandedOverChessbookTest, AFileOpensOverTheMainMenuPastARunningGameAndIsStoredAsAnImport) {
  MainMenuScene* menu = startToMainMenu();
  ASSERT_NE(menu, nullptr);
  FightScene* fight = FightScene::create(FightScene::HUMAN, FightScene::COMPUTER, 0, Board::START_FEN);
  ASSERT_NE(fight, nullptr);
  director().pushScene(fight);
  ASSERT_TRUE(pumpUntil([fight] { return fight->getHuman()->isTouchEnabled(); }));
  const Board* board = fight->getBoard();
  auto at = [board](int file, int rank) {
    return board->getPieceLayer()->convertToWorldSpace(
        board->convertIndexToLocalCoord(platform::Point(static_cast<float>(file), static_cast<float>(rank))));
  };
  TouchScript::tap(at(7, 2));
  TouchScript::tap(at(4, 2));
  ASSERT_TRUE(pumpUntil([board] { return !board->getHistory().empty(); }));

  platform::LogCapture log;
  application->applicationOpenFile(file("Game One.PGN", kPgn));  // the host's thread would do the same
  EXPECT_EQ(log.count("nativeOnNewIntentCallback(" + books.path() + "Game One.PGN)"), 1);
  EXPECT_EQ(director().getRunningScene(), fight) << "opened on the main thread, a frame later";
  ASSERT_TRUE(pumpUntil([this] { return running<ResearchFightScene>() != nullptr; }));
  EXPECT_EQ(director().getSceneCount(), 2u);
  ResearchFightScene* analysis = running<ResearchFightScene>();
  EXPECT_EQ(analysis->getRow().type, UserData::SAVE_EXTERNAL);
  EXPECT_EQ(analysis->getRow().level, 3);
  EXPECT_EQ(mainLineOf(*analysis->getRecord()), kPgnMoves);
  for (const UserData::SaveElement& row : storedRows()) EXPECT_NE(row.type, UserData::SAVE_FIGHT_RUNNING);

  // The next file pops this one and shows itself.
  application->applicationOpenFile(file("second.xqf", xqfGame()));
  ASSERT_TRUE(pumpUntil([this, &log] {
    return log.count("### Delete ResearchFightScene") == 1 && running<ResearchFightScene>() != nullptr;
  }));
  EXPECT_EQ(director().getSceneCount(), 2u);
  analysis = running<ResearchFightScene>();
  EXPECT_EQ(mainLineOf(*analysis->getRecord()), (std::vector<std::string>{"h2e2", "h9g7"}));
  // Each scene's computer was shut down before the next one started.
  const std::vector<std::string> lines = log.lines();
  std::vector<size_t> ends, starts;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "~AIPlayer") ends.push_back(i);
    if (lines[i] == "AIEngine_Thread start.") starts.push_back(i);
  }
  ASSERT_EQ(ends.size(), 2u);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_LT(ends[0], starts[0]);
  EXPECT_LT(ends[1], starts[1]);
  EXPECT_TRUE(storedRows().empty());

  // Its first save stores it as an imported chessbook.
  TouchScript::tapNode(*analysis->getControl(ResearchFightScene::SAVE));
  auto boxes = SceneInspector::findAllOf<TextFieldBox>(*analysis);
  ASSERT_EQ(boxes.size(), 1u);
  TouchScript::tapNode(*buttonTitled(*boxes[0], "OK"));
  const std::vector<UserData::SaveElement> rows = storedRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].type, UserData::SAVE_EXTERNAL);
  EXPECT_EQ(rows[0].name, text("chessbook"));
  XQJsonFile stored;
  ASSERT_TRUE(stored.load(rows[0].content));
  EXPECT_EQ(mainLineOf(stored), (std::vector<std::string>{"h2e2", "h9g7"}));

  // Back: the main menu.
  director().popScene();
  director().runFrames(2);
  EXPECT_EQ(director().getRunningScene(), menu);
}

TEST_F(HandedOverChessbookTest, ABadFileIsRefusedWithAMessageAndTheRunningSceneStays) {
  MainMenuScene* menu = startToMainMenu();
  ASSERT_NE(menu, nullptr);
  platform::Scene* over = platform::Scene::create();
  director().pushScene(over);
  director().step();
  platform::LogCapture log;
  application->applicationOpenFile(file("broken.xqf", xqfGame().substr(0, 1000)));
  director().runFrames(3);
  EXPECT_EQ(director().getRunningScene(), over);
  EXPECT_EQ(director().getSceneCount(), 2u);
  EXPECT_TRUE(showsRefusal(*over, "The file ends inside its header."));
  EXPECT_EQ(log.count("PlatformUtils: " + books.path() + "broken.xqf not opened: the XQF file ends inside its header"),
            1);

  // Ignored files change nothing on the screen.
  director().popScene();
  director().step();
  application->applicationOpenFile(file("readme.txt", kPgn));
  application->applicationOpenFile(books.path() + "gone.pgn");
  director().runFrames(3);
  EXPECT_EQ(director().getRunningScene(), menu);
  EXPECT_FALSE(showsRefusal(*menu));
  // The refusal on the menu is a popup the back key answers first.
  application->applicationOpenFile(file("other.pgn", "[Game \"Chess\"]\n*\n"));
  director().runFrames(2);
  EXPECT_TRUE(showsRefusal(*menu, HandedOverChessbook::reasonKey(XQFile::LoadError::NOT_CHINESE_CHESS)));
  TouchScript::tapNode(*buttonTitled(*SceneInspector::findAllOf<PopupMessage>(*menu).at(0), "OK"));
  director().runFrames(2);
  EXPECT_FALSE(showsRefusal(*menu));
  EXPECT_TRUE(storedRows().empty());
}

// A file that cannot be opened says why, in the player's language: a
// collection of fifteen games exported without a Game tag, an empty file,
// one larger than a chessbook can be.
TEST_F(HandedOverChessbookTest, ARefusalNamesItsReason) {
  MainMenuScene* menu = startToMainMenu();
  ASSERT_NE(menu, nullptr);
  std::string collection;
  for (int game = 1; game <= 15; ++game)
    collection +=
        "[Event \"Club championship\"]\n[Round \"" + std::to_string(game) +
        "\"]\n[Red \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n1. 炮二平五 马８进７\n2. 马二进三 车９平８ 1-0\n\n";
  const std::string huge = file("huge.xqf", xqfGame());
  std::filesystem::resize_file(huge, 8ull * 1024 * 1024 + 1);
  struct Case {
    std::string path;
    const char* reason;
  } cases[] = {
      {file("club.pgn", collection),
       "The file holds no game of Chinese chess: its Game tag does not say \"Chinese Chess\"."},
      {file("empty.xqf", ""), "The file is empty."},
      {huge, "The file is larger than a chessbook can be."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    application->applicationOpenFile(c.path);
    ASSERT_TRUE(pumpUntil([&] { return !SceneInspector::findAllOf<PopupMessage>(*menu).empty(); }));
    EXPECT_TRUE(showsRefusal(*menu, c.reason));
    EXPECT_NE(text(c.reason), text(HandedOverChessbook::REFUSED_KEY));
    TouchScript::tapNode(*buttonTitled(*SceneInspector::findAllOf<PopupMessage>(*menu).at(0), "OK"));
    ASSERT_TRUE(pumpUntil([&] { return SceneInspector::findAllOf<PopupMessage>(*menu).empty(); }));
  }
}

// An XQF file with a move the rules refuse opens with the moves before it
// and the same notice as any file read in part.
TEST_F(HandedOverChessbookTest, AnXqfFileWithAnIllegalMoveIsReadUpToIt) {
  XqfWriter writer;
  XqfWriter::Step first = XqfWriter::move("h2e2");
  XqfWriter::Step second = XqfWriter::move("h9g7");
  second.children.push_back(XqfWriter::move("a0a9"));  // through red's own soldier
  first.children.push_back(second);
  writer.start.children.push_back(first);
  std::string json, why;
  int readUpTo = 0;
  ASSERT_EQ(HandedOverChessbook::read(file("illegal.xqf", writer.bytes()), json, why, readUpTo), Outcome::Read);
  EXPECT_EQ(readUpTo, 2);
  EXPECT_EQ(why, "the move \"a0a9\" cannot be played");
  XQJsonFile book;
  ASSERT_TRUE(book.load(json));
  EXPECT_EQ(mainLineOf(book), (std::vector<std::string>{"h2e2", "h9g7"}));
}

// A reading that stops at text it cannot read (a comment holding a brace,
// as an editor wrote it) is told like a move that cannot be played.
TEST_F(HandedOverChessbookTest, AStopThatLeavesMovesUnreadIsTold) {
  const std::string path = std::string(XQ_SOURCE_DIR) + "/tests/records/fixtures/nested_braces.pgn";
  std::string json, why;
  int readUpTo = 0;
  ASSERT_EQ(HandedOverChessbook::read(path, json, why, readUpTo), Outcome::Read);
  EXPECT_EQ(readUpTo, 2);
  EXPECT_EQ(why, "a comment holds a \"{\"");
  XQJsonFile book;
  ASSERT_TRUE(book.load(json));
  EXPECT_EQ(mainLineOf(book), (std::vector<std::string>{"h2e2", "h9g7"}));
}

// A file read up to a move it cannot play opens with the moves before it and
// tells the player where the reading stopped.
TEST_F(HandedOverChessbookTest, APartlyReadFileOpensWithItsMovesAndANotice) {
  ASSERT_NE(startToMainMenu(), nullptr);
  platform::LogCapture log;
  const std::string path =
      file("partly.pgn", "[Game \"Chinese Chess\"]\n1. 炮二平五 马８进７ 2. 马二进三 车９平８ 3. 马三进二\n");
  std::string json, why;
  int readUpTo = 0;
  ASSERT_EQ(HandedOverChessbook::read(path, json, why, readUpTo), Outcome::Read);
  EXPECT_EQ(readUpTo, 3);
  EXPECT_NE(why.find("马三进二"), std::string::npos) << why;
  application->applicationOpenFile(path);
  ASSERT_TRUE(pumpUntil([this] { return running<ResearchFightScene>() != nullptr; }));
  ResearchFightScene* analysis = running<ResearchFightScene>();
  EXPECT_EQ(mainLineOf(*analysis->getRecord()), (std::vector<std::string>{"h2e2", "h9g7", "h0g2", "i9h9"}));
  std::string expected = text(HandedOverChessbook::PARTLY_READ_KEY);
  expected.replace(expected.find("%d"), 2, "3");
  bool shown = false;
  for (PopupMessage* popup : SceneInspector::findAllOf<PopupMessage>(*analysis))
    for (platform::Text* line : SceneInspector::findAllOf<platform::Text>(*popup))
      shown = shown || line->getString() == expected;
  EXPECT_TRUE(shown) << expected;
  EXPECT_EQ(log.count("PlatformUtils: " + path + " read up to move 3: the move \"马三进二\" cannot be played"), 1);
}

TEST_F(HandedOverChessbookTest, TheBottomRowOpensTheTutorialMenuAndTheChessbookList) {
  MainMenuScene* menu = startToMainMenu();
  ASSERT_NE(menu, nullptr);
  const auto bottom = SceneInspector::findAllOf<platform::Button>(*menu->getBGLayer());
  ASSERT_GE(bottom.size(), 2u);
  TouchScript::tapNode(*bottom[0]);
  director().step();
  auto* tutorials = running<TutorialMenuScene>();
  ASSERT_NE(tutorials, nullptr);
  EXPECT_EQ(tutorials->getCategory(), TutorialMenuScene::TOP_CATEGORY);
  ASSERT_TRUE(pumpUntil([tutorials] { return !tutorials->isLoading(); }, 10));
  EXPECT_FALSE(tutorials->getListView()->getItems().empty());
  TouchScript::pressBack();
  director().step();
  EXPECT_EQ(director().getRunningScene(), menu);
  TouchScript::tapNode(*bottom[1]);
  director().step();
  EXPECT_NE(running<ResearchMenuScene>(), nullptr);
}

}  // namespace
