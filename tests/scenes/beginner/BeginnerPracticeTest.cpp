// The practice missions' base: a guided mission 1 and a mission 2 against a
// scripted black, built here the way the lessons build theirs (lesson 3's
// positions and scripts), played by scripted touches on the test clock.
#include <gtest/gtest.h>

#include "game/table/GameLayer.h"
#include "game/table/PuppetPlayer.h"
#include "game/table/UIPlayer.h"
#include "platform/TextureCache.h"
#include "scenes/beginner/BeginnerPracticeBaseScene.h"
#include "scenes/match/ComputerFailure.h"
#include "services/Utils.h"
#include "tests/scenes/beginner/BeginnerTest.h"
#include "ui/DialogBox.h"
#include "ui/PopupMessage.h"

namespace {

struct Turn {
  std::string fen;
  size_t moves;
};

class GeneralMission2;

// Mission 1: the player is guided through red's three moves.
class GeneralMission1 : public BeginnerPracticeBaseScene {
 public:
  static GeneralMission1* create() { return platform::createAndInit<GeneralMission1>(); }
  using BeginnerPracticeBaseScene::init;
  bool init() override {
    if (!BeginnerPracticeBaseScene::init("3k5/9/9/9/9/9/9/9/9/4K4 r", {"e0e1", "e1e2", "e2f2"},
                                         {"d9d8", "d8d7", "d7e7"}))
      return false;
    setMission("Mission 1: move the general.");
    return true;
  }
  void onMoveEvent(const std::string& fen, std::vector<Board::Move> moves) override {
    turns.push_back({fen, moves.size()});
    if (moves.size() >= MISSION1_MOVES) runMission1Success(makeMission2());
  }
  static SceneMaker makeMission2();
  std::vector<Turn> turns;
};

// Mission 2: bring the general to e1 within 22 moves of both sides.
class GeneralMission2 : public BeginnerPracticeBaseScene {
 public:
  static GeneralMission2* create() { return platform::createAndInit<GeneralMission2>(); }
  using BeginnerPracticeBaseScene::init;
  bool init() override {
    return BeginnerPracticeBaseScene::init("4k4/9/9/9/9/9/9/9/9/3K5 r", {"e9e8", "e8e7", "e7f7", "f7f8", "f8f9", "f9f8",
                                                                         "f8f9", "f9f8", "f8f9", "f9f8", "f8f9"});
  }
  void onMoveEvent(const std::string&, std::vector<Board::Move> moves) override {
    if (!passesMoveLimit(moves, SHORT_LIMIT)) return;
    const Board::Move& last = moves.back();
    if (Utils::toUcciMove(last.from, last.to).find("e1") != std::string::npos) runMission2Success(3);
  }
  void onLoseEvent() override {
    ++losses;
    runMission2Failure([] { return GeneralMission2::create(); });
  }
  int losses = 0;
};

BeginnerPracticeBaseScene::SceneMaker GeneralMission1::makeMission2() {
  return [] { return GeneralMission2::create(); };
}

// A mission against the computer, whose engine never answers a search.
class SilentComputerMission : public BeginnerPracticeBaseScene {
 public:
  static SilentComputerMission* create() { return platform::createAndInit<SilentComputerMission>(); }
  using BeginnerPracticeBaseScene::init;
  bool init() override { return BeginnerPracticeBaseScene::init("3k5/9/9/9/9/9/9/9/4R4/4K4 b"); }
  void onLoseEvent() override { ++losses; }
  int losses = 0;
  ScriptedEngine engine{[](const std::string& line) -> std::vector<std::string> {
    if (line.rfind("go", 0) == 0) return {};
    return ScriptedEngine::standard(line);
  }};

 protected:
  AIPlayer* makeComputer() override {
    AIPlayer::Timing quick;
    quick.settleMs = 300;
    quick.graceMs = 200;
    quick.searchGraceMs = 300;
    quick.quitMs = 300;
    return AIPlayer::create(engine.body(), quick);
  }
};

class BeginnerPracticeTest : public BeginnerTest {
 protected:
  template <class M>
  M* pushMission() {
    M* mission = M::create();
    EXPECT_NE(mission, nullptr);
    if (mission == nullptr) return nullptr;
    director().pushScene(mission);
    director().step();
    return mission;
  }
  // The guided player: wait for the arrow, touch the piece, then its target.
  static void guide(const Board* board, const std::string& move) {
    director().runFor(PuppetPlayer::ARROW_DELAY + 0.05f);
    play(board, move);
  }
  // The automatic black answers on the next frame; its move travels 0.3 s.
  static void awaitAnswer() { director().runFor(Board::MOVE_DURATION + 0.15f); }
  static DialogBox* dialog() {
    std::vector<DialogBox*> boxes = shown<DialogBox>();
    return boxes.empty() ? nullptr : boxes.back();
  }
};

TEST_F(BeginnerPracticeTest, SetsUpTheTableBannerAndTheFirstTurn) {
  GeneralMission1* mission = pushMission<GeneralMission1>();
  ASSERT_NE(mission, nullptr);
  ASSERT_FALSE(mission->turns.empty());
  EXPECT_EQ(mission->turns.front().moves, 0u) << "the first turn comes with no moves";
  EXPECT_EQ(mission->turns.front().fen, mission->getBoard()->getFen());
  EXPECT_NE(mission->turns.front().fen.find(" r"), std::string::npos);
  EXPECT_TRUE(mission->getBoard()->isAlwaysShowTips());
  EXPECT_EQ(mission->getMissionText()->getString(), "Mission 1: move the general.");
  EXPECT_EQ(mission->getMissionText()->getParent(), mission->getBanner());
  // The banner stands 20 above the board, which is centred.
  const float boardTop = 1920 / 2 + mission->getBoard()->getContentSize().height / 2;
  EXPECT_FLOAT_EQ(mission->getBanner()->getBoundingBox().getMinY(), boardTop + 20);
  EXPECT_NE(dynamic_cast<PuppetPlayer*>(mission->getRedPlayer()), nullptr);
  EXPECT_TRUE(dynamic_cast<PuppetPlayer*>(mission->getBlackPlayer())->autoPlay);
}

TEST_F(BeginnerPracticeTest, Mission1TakesOnlyTheScriptedMovesAndOffersMission2) {
  GeneralMission1* mission = pushMission<GeneralMission1>();
  ASSERT_NE(mission, nullptr);
  Board* board = mission->getBoard();
  auto* red = dynamic_cast<PuppetPlayer*>(mission->getRedPlayer());
  director().runFor(PuppetPlayer::ARROW_DELAY + 0.05f);
  ASSERT_NE(red->getArrow(), nullptr) << "an arrow shows the next move";
  play(board, "e0d0");  // not the scripted move
  director().runFor(0.5f);
  EXPECT_TRUE(board->getHistory().empty());
  EXPECT_NE(board->pick(platform::Point(4, 0)), nullptr);

  // The player's touches of the scripted moves; black answers from its script.
  play(board, "e0e1");
  awaitAnswer();
  guide(board, "e1e2");
  awaitAnswer();
  EXPECT_EQ(board->getHistory().size(), 4u);
  EXPECT_EQ(topOverView(), nullptr);
  guide(board, "e2f2");
  awaitAnswer();
  EXPECT_EQ(board->getHistory().size(), 6u) << "black's third move is still played";
  EXPECT_EQ(board->getFen().substr(0, 9), "9/9/4k4/9") << "its general went to e7";
  EXPECT_EQ(mission->getBanner()->getTexture(),
            platform::TextureCache::getInstance().addImage(BeginnerPracticeBaseScene::BANNER_DONE));
  director().runFor(0.6f);
  OverView* first = topOverView();
  ASSERT_NE(first, nullptr) << "1 s after the turn that follows red's third move";
  EXPECT_EQ(first->getText()->getString(), text("Mission 1 completed, continue to next stage."));
  director().runFor(0.5f);
  EXPECT_EQ(shown<OverView>().size(), 2u) << "black's answer passed the test again";
  // Red's script is used up: no more moves.
  director().runFor(1);
  EXPECT_EQ(board->getHistory().size(), 6u);

  tap(*topOverView()->getOkButton());
  director().step();
  EXPECT_NE(dynamic_cast<GeneralMission2*>(director().getRunningScene()), nullptr);
  EXPECT_EQ(progress(), 0) << "mission 1 records nothing";
}

// Mission 1 tells its success twice, one popup over the other; the screen
// under them is as dark as under the one popup of a chapter's end (each
// popup's dimming covering what the ones below leave showing).
TEST_F(BeginnerPracticeTest, Mission1SuccessDimsTheScreenAsMuchAsAChaptersEnd) {
  GeneralMission1* mission = pushMission<GeneralMission1>();
  ASSERT_NE(mission, nullptr);
  Board* board = mission->getBoard();
  for (const char* move : {"e0e1", "e1e2", "e2f2"}) {
    guide(board, move);
    awaitAnswer();
  }
  ASSERT_TRUE(pumpUntil([] { return shown<OverView>().size() == 2; }));
  director().runFor(0.5f);  // the dimming fades in over 0.25 s
  double showing = 1;
  for (OverView* popup : shown<OverView>()) showing *= 1 - popup->getDimLayer()->getOpacity() / 255.0;
  EXPECT_NEAR(1 - showing, OverView::DIM_ALPHA / 255.0, 0.01);
}

TEST_F(BeginnerPracticeTest, Mission2IsWonOnTheGoalAndRecordsTheLesson) {
  GeneralMission2* mission = pushMission<GeneralMission2>();
  ASSERT_NE(mission, nullptr);
  Board* board = mission->getBoard();
  director().runFor(0.1f);
  play(board, "d0e0");  // the two generals would face each other
  director().runFor(0.2f);
  EXPECT_TRUE(board->getHistory().empty()) << "refused, and no move counted";
  for (const char* move : {"d0d1", "d1d0", "d0d1"}) {
    play(board, move);
    awaitAnswer();
  }
  EXPECT_EQ(board->getHistory().size(), 6u);
  EXPECT_EQ(topOverView(), nullptr);
  play(board, "d1e1");
  director().runFor(BeginnerPracticeBaseScene::SUCCESS_DELAY + 0.1f);
  OverView* done = topOverView();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->getText()->getString(), text("Congratulations on your successful completion of this chapter."));
  EXPECT_EQ(progress(), 0) << "recorded on OK";
  EXPECT_EQ(mission->losses, 0);
  tap(*done->getOkButton());
  director().step();
  EXPECT_EQ(progress(), 3);
  EXPECT_EQ(director().getRunningScene(), scene);
}

TEST_F(BeginnerPracticeTest, Mission2FailsAtTheMoveLimitAndStartsAfreshOrLeaves) {
  for (bool again : {true, false}) {
    SCOPED_TRACE(again);
    GeneralMission2* mission = pushMission<GeneralMission2>();
    ASSERT_NE(mission, nullptr);
    Board* board = mission->getBoard();
    director().runFor(0.1f);
    // Eleven moves of red's that never reach e1 and never repeat a position three times.
    for (const char* move : {"d0d1", "d1d2", "d2d1", "d1d0", "d0e0", "e0d0", "d0d1", "d1d2", "d2e2", "e2d2", "d2d1"}) {
      EXPECT_EQ(dialog(), nullptr) << move;
      play(board, move);
      awaitAnswer();
    }
    EXPECT_EQ(board->getHistory().size(), 22u);
    EXPECT_FALSE(mission->getGameLayer()->isGameOver());
    EXPECT_EQ(mission->losses, 1);
    DialogBox* ask = dialog();
    ASSERT_NE(ask, nullptr);
    ASSERT_TRUE(tapButton(again ? "OK" : "Cancel"));
    director().runFrames(3);
    platform::Scene* running = director().getRunningScene();
    if (again) {
      auto* fresh = dynamic_cast<GeneralMission2*>(running);
      ASSERT_NE(fresh, nullptr);
      EXPECT_NE(fresh, mission);
      EXPECT_TRUE(fresh->getBoard()->getHistory().empty());
      EXPECT_EQ(dynamic_cast<PuppetPlayer*>(fresh->getBlackPlayer())->script.front(), "e9e8")
          << "black's script from its first move";
      director().popScene();
      director().runFrames(2);
    } else {
      EXPECT_EQ(running, scene);
    }
    EXPECT_EQ(progress(), 0);
  }
}

TEST_F(BeginnerPracticeTest, AGameEndedWithoutRedMatingIsLost) {
  struct Case {
    const char* payload;
    bool mated;
    int losses;
  };
  for (const Case& c : {Case{"DRAW:", false, 1}, Case{"WIN:BLACK", false, 1}, Case{"WIN:WHITE", false, 1},
                        Case{"WIN:WHITE", true, 0}}) {
    SCOPED_TRACE(std::string(c.payload) + (c.mated ? " mated" : ""));
    GeneralMission2* mission = pushMission<GeneralMission2>();
    ASSERT_NE(mission, nullptr);
    if (c.mated) {
      // Black mated on the board: red's chariots on ranks 9 and 8.
      mission->getBoard()->removePiece(platform::Point(3, 0));
      mission->getBoard()->addPiece(platform::Point(0, 9), Piece::create('R', PieceType::SHADOW));
      mission->getBoard()->addPiece(platform::Point(1, 8), Piece::create('R', PieceType::SHADOW));
      mission->getBoard()->addPiece(platform::Point(3, 0), Piece::create('K', PieceType::SHADOW));
      mission->getBoard()->setSideToMove(PieceType::BLACK);
    }
    const std::string payload = c.payload;
    director().getEventDispatcher().dispatchCustomEvent("EV_GAMEOVER", &payload);
    director().step();
    EXPECT_EQ(mission->losses, c.losses);
    EXPECT_EQ(dialog() != nullptr, c.losses > 0);
    director().popScene();
    director().runFrames(2);
  }
}

// A computer without a move after its retry is no result: the mission is
// neither lost nor won, and the player is told why the computer stopped.
TEST_F(BeginnerPracticeTest, AComputerWithoutAMoveLosesNothingAndSaysWhy) {
  SilentComputerMission* mission = pushMission<SilentComputerMission>();
  ASSERT_NE(mission, nullptr);
  ASSERT_TRUE(pumpUntil([] { return !shown<PopupMessage>().empty(); }, 10));
  bool told = false;
  for (platform::Text* t : shown<platform::Text>()) told |= t->getString() == text(ComputerFailure::MESSAGE_KEY);
  EXPECT_TRUE(told);
  EXPECT_EQ(mission->losses, 0);
  EXPECT_EQ(dialog(), nullptr) << "no \"try again?\"";
  EXPECT_EQ(progress(), 0);
}

TEST_F(BeginnerPracticeTest, ExitGoesBackAndRecordsNothing) {
  GeneralMission2* mission = pushMission<GeneralMission2>();
  ASSERT_NE(mission, nullptr);
  tap(*mission->getExitButton());
  director().step();
  EXPECT_EQ(director().getRunningScene(), scene);
  EXPECT_EQ(progress(), 0);
  // Its listeners went with it: a late turn event reaches nobody.
  dispatch("EV_WHITE_START");
}

}  // namespace
