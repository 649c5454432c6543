// What the game against the computer tells the player about the store: a
// game kept or a chessbook saved is announced only when the next start
// finds it (every write failing in turn), and a store that cannot be
// written plays a kept game on once and says so once.
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/SceneInspector.h"
#include "platform/Text.h"
#include "scenes/match/ChessbookExport.h"
#include "scenes/match/LocalFightScene.h"
#include "scenes/match/MatchNotice.h"
#include "tests/scenes/match/FightTest.h"
#include "tests/services/WriteFaults.h"
#include "ui/PopupMessage.h"
#include "ui/SaveIndicator.h"

namespace {

constexpr int kMostWrites = 200;

class KeptGameTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    UserData::resetForTesting();  // opened again through the write faults
  }

  // Notices titled with the key's text on the scene (the running one when
  // null).
  static int notices(const std::string& key, platform::Scene* on = nullptr) {
    int n = 0;
    for (platform::Button* b :
         platform::SceneInspector::findAllOf<platform::Button>(on != nullptr ? *on : *director().getRunningScene()))
      n += b->getTitleText() == text(key);
    return n;
  }
  static bool says(PopupMessage* message, const std::string& key) {
    for (platform::Text* t : platform::SceneInspector::findAllOf<platform::Text>(*message))
      if (t->getString() == text(key)) return true;
    return false;
  }
  // As the host runs a touch's handler: inside a frame, so what the handler
  // posts for the next scene runs after the frame's scene change.
  template <class F>
  static void inAFrame(F handler) {
    director().getScheduler().postToMainThread(handler);
    director().runFrames(3);
  }
  static FightScene* openFight(const ScriptedEngine& engine) {
    FightScene* fight = nullptr;
    inAFrame([&] {
      fight = FightScene::createWithComputer(FightScene::HUMAN, FightScene::COMPUTER, -1, Board::START_FEN,
                                             scripted(engine));
      if (fight != nullptr) director().pushScene(fight);
    });
    return fight;
  }
  // A game against the computer after the player's first move.
  FightScene* tableWithAMove(const ScriptedEngine& engine) {
    FightScene* fight = pushFight(scripted(engine));
    if (fight != nullptr) play(fight->getBoard(), "h2e2");
    return fight;
  }
  // The next start's view of the store.
  static std::vector<UserData::SaveElement> rowsAfterRestart(int type) {
    UserData::resetForTesting();
    return rowsOfType(type);
  }

  WriteFaults faults;
};

TEST_F(KeptGameTest, AGameLeftIsKeptOrThePlayerHearsItWasNot) {
  bool completed = false;
  for (int n = 1; n <= kMostWrites && !completed; n++) {
    SCOPED_TRACE(n);
    ScriptedEngine engine(thinksForever());
    ASSERT_NE(tableWithAMove(engine), nullptr);
    const int told = notices("The game could not be kept.", scene);
    WriteFaults::arm(n);
    inAFrame([] { dispatch("EV_HOMEPAGE"); });
    completed = !WriteFaults::failed();
    WriteFaults::disarm();
    const bool toldNow = notices("The game could not be kept.", scene) == told + 1;
    const std::vector<UserData::SaveElement> kept = rowsAfterRestart(UserData::SAVE_FIGHT_RUNNING);
    EXPECT_EQ(kept.size(), toldNow ? 0u : 1u);
    if (!kept.empty()) { EXPECT_EQ(kept[0].content, Board::START_FEN + " moves h2e2"); }
    UserData::getInstance()->clearSaveTbl();
  }
  EXPECT_TRUE(completed);
}

TEST_F(KeptGameTest, AChessbookIsSavedOrThePlayerHearsItWasNot) {
  bool completed = false;
  for (int n = 1; n <= kMostWrites && !completed; n++) {
    SCOPED_TRACE(n);
    ScriptedEngine engine(thinksForever());
    ASSERT_NE(tableWithAMove(engine), nullptr);
    dispatch("EV_SAVE");
    WriteFaults::arm(n);
    ASSERT_TRUE(tapButton("OK"));
    completed = !WriteFaults::failed();
    WriteFaults::disarm();
    const bool saved = !shown<SaveIndicator>().empty();
    const std::vector<PopupMessage*> messages = shown<PopupMessage>();
    EXPECT_NE(saved, messages.size() == 1 && says(messages[0], ChessbookExport::SAVE_FAILED));
    EXPECT_EQ(rowsAfterRestart(UserData::SAVE_SINGLE_PLAYER).size(), saved ? 1u : 0u);
    UserData::getInstance()->clearSaveTbl();
    director().popToRootScene();
    director().runFrames(3);
  }
  EXPECT_TRUE(completed);
}

// No write reaches the disk from the first on: the kept game comes back on
// the first visit only, and the player hears once that the store cannot be
// changed. Once the store takes writes again, the row goes, still unplayed.
TEST_F(KeptGameTest, AStoreThatCannotBeWrittenPlaysAKeptGameOnOnce) {
  UserData::SaveElement row;
  row.type = UserData::SAVE_FIGHT_RUNNING;
  row.roleWhite = FightScene::HUMAN;
  row.roleBlack = FightScene::COMPUTER;
  row.content = Board::START_FEN + " moves h2e2 h9g7";
  ASSERT_GT(keep(row), 0);
  WriteFaults::arm(1);
  const std::vector<std::string> positions = {row.content, Board::START_FEN};
  for (const std::string& position : positions) {
    ScriptedEngine engine(thinksForever());
    FightScene* fight = openFight(engine);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->getBoard()->getFenWithMove(), position);
    EXPECT_EQ(notices(MatchNotice::STORE_CANNOT_BE_WRITTEN), position == row.content ? 1 : 0);
    director().popToRootScene();
    director().runFrames(3);
  }
  WriteFaults::disarm();
  ASSERT_EQ(rowsOfType(UserData::SAVE_FIGHT_RUNNING).size(), 1u) << "still in the file";
  ScriptedEngine engine(thinksForever());
  ASSERT_NE(openFight(engine), nullptr);
  EXPECT_EQ(runningFight()->getBoard()->getFenWithMove(), Board::START_FEN) << "not in this run";
  EXPECT_EQ(notices(MatchNotice::STORE_CANNOT_BE_WRITTEN), 0);
  director().popToRootScene();
  director().runFrames(3);
  EXPECT_TRUE(rowsAfterRestart(UserData::SAVE_FIGHT_RUNNING).empty());
}

// The two-player table keeps its game through the same part: on a store
// that takes no write its game comes back once, and damaged rows are
// skipped (a person at each side is no fault there).
TEST_F(KeptGameTest, TheTwoPlayerGamePlaysItsKeptGameOnOnceToo) {
  UserData::SaveElement row;
  row.type = UserData::SAVE_LOCAL_RUNNING;
  row.content = "garbage";
  ASSERT_GT(keep(row), 0);
  row.content = Board::START_FEN + " moves b0c2";
  ASSERT_GT(keep(row), 0);
  WriteFaults::arm(1);
  for (const std::string& position : {row.content, Board::START_FEN}) {
    LocalFightScene* local = nullptr;
    inAFrame([&] {
      local = LocalFightScene::create();
      if (local != nullptr) director().pushScene(local);
    });
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->getBoard()->getFenWithMove(), position);
    director().popToRootScene();
    director().runFrames(3);
  }
  WriteFaults::disarm();
}

}  // namespace
