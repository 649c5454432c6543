// The referee with scripted sides: turns, verdicts, the order of the events,
// requests between the players, and a table that stays consistent whatever
// the players send.
#include <gtest/gtest.h>

#include "game/model/Rule.h"
#include "game/table/GameLayer.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "tests/game/table/TableFixture.h"

namespace {

// Black's general steps between e9 and d9 while red's chariot checks from
// e2 and d2 in turn: a perpetual check, which red may not keep up. The cycle
// starts with black, so red's twelfth-ply check completes it.
const std::string kRedChecks = "4k4/9/9/9/9/9/9/4R4/9/5K3 b";
const char* const kRedChecksCycle[] = {"e9d9", "e2d2", "d9e9", "d2e2"};

class GameLayerTest : public TableTest {
 protected:
  // A table on a fresh stage (earlier tables of the case are gone).
  void rebuild(const std::string& fen) {
    TearDown();
    sounds.clear();
    events.clear();
    SetUp();
    build(fen);
  }
  void build(const std::string& fen) {
    board = Board::createWithFen(fen, PieceType::SHADOW);
    red = ScriptedPlayer::create();
    black = ScriptedPlayer::create();
    layer = GameLayer::create(red, black, board);
    layer->setEffectPlayer([this](const std::string& name) { sounds.push_back(name); });
    recordEvents();
    scene->addChild(layer);
  }
  // Plays a legal move of the side to move and lets it land.
  void play(const std::string& move) {
    ScriptedPlayer* mover = board->getSideToMove() == PieceType::WHITE ? red : black;
    ASSERT_TRUE(mover->running) << move;
    mover->move(move);
    letMoveLand();
  }
  void clearRecords() {
    events.clear();
    sounds.clear();
  }

  Board* board = nullptr;
  ScriptedPlayer* red = nullptr;
  ScriptedPlayer* black = nullptr;
  GameLayer* layer = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(GameLayerTest, FirstTurnGoesToTheSideToMoveOnce) {
  build("4k4/9/9/9/9/9/9/9/9/4K4 b");
  EXPECT_EQ(events, (std::vector<std::string>{"EV_BLACK_START"}));
  EXPECT_EQ(black->starts, 1);
  EXPECT_EQ(red->starts, 0);
  EXPECT_EQ(black->lastPosition, "4k4/9/9/9/9/9/9/9/9/4K4 b");
  // Coming back on stage after another scene covered this one is no new turn.
  director().pushScene(platform::Scene::create());
  director().step();
  director().popScene();
  director().step();
  EXPECT_EQ(black->starts, 1);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(GameLayerTest, MovesAreAnnouncedWhenTheyLand) {
  const struct {
    const char* fen;
    const char* move;
    std::vector<std::string> events;
    const char* sound;
  } cases[] = {
      // The chariot takes the soldier and checks: the check wins.
      {"4k4/9/4p4/9/9/9/9/9/4R4/3K5 r", "e1e7", {"EV_CHECKED:WHITE", "EV_BLACK_START"}, "check"},
      {Board::START_FEN.c_str(), "h2h9", {"EV_CAPTURE:WHITE", "EV_BLACK_START"}, "capture"},
      {Board::START_FEN.c_str(), "h2e2", {"EV_BLACK_START"}, "move"},
  };
  for (const auto& c : cases) {
    rebuild(c.fen);
    clearRecords();
    red->move(c.move);
    EXPECT_TRUE(events.empty()) << "nothing before the piece lands";
    EXPECT_EQ(black->starts, 0);
    letMoveLand();
    EXPECT_EQ(events, c.events) << c.move;
    EXPECT_EQ(sounds, std::vector<std::string>{c.sound}) << c.move;
    EXPECT_EQ(black->starts, 1);
    EXPECT_EQ(black->lastPosition, board->getFenWithMove());
  }
}

TEST_F(GameLayerTest, MateEndsTheGameInOrder) {
  // Chariots on a7 and b8: a7a9 leaves the general nowhere to go.
  build("4k4/1R7/R8/9/9/9/9/9/9/3K5 r");
  clearRecords();
  play("a7a9");
  EXPECT_EQ(events, (std::vector<std::string>{"EV_CHECKED:WHITE", "EV_BLACK_START", "EV_MATED:WHITE",
                                              "EV_GAMEOVER:WIN:WHITE"}));
  EXPECT_TRUE(layer->isGameOver());
  EXPECT_FALSE(red->running);
  EXPECT_FALSE(black->running);
  EXPECT_EQ(black->starts, 0) << "a mated side has nothing to play";

  // Nothing restarts a finished game or ends it twice.
  black->delegate->onResignRequest();
  black->delegate->onRegretRequest();
  black->delegate->onDrawRequest();
  red->move("a9b9");
  director().runFor(0.5f);
  EXPECT_EQ(eventsNamed("EV_GAMEOVER").size(), 1u);
  EXPECT_TRUE(red->requests.empty());
  EXPECT_EQ(red->starts, 1);
  EXPECT_EQ(board->getHistory().size(), 1u);
}

TEST_F(GameLayerTest, NoMoveWithoutCheckIsAlsoTheEnd) {
  // After g1f1 the general on e9 has no move: f9 and the rank below are
  // covered and d9 faces red's general.
  build("4k4/R8/9/9/9/9/9/9/6R2/3K5 r");
  clearRecords();
  play("g1f1");
  EXPECT_EQ(events, (std::vector<std::string>{"EV_BLACK_START", "EV_MATED:WHITE", "EV_GAMEOVER:WIN:WHITE"}));
  EXPECT_EQ(sounds, std::vector<std::string>{"move"});
}

TEST_F(GameLayerTest, RefusedMovesRestartTheMover) {
  build(Board::START_FEN);
  clearRecords();
  board->select(platform::Point(7, 2));
  red->move("h2e");
  EXPECT_EQ(events, std::vector<std::string>{"EV_ILLEGAL:WHITE"});
  EXPECT_EQ(sounds, std::vector<std::string>{"illegal"});
  EXPECT_FALSE(board->isSelected(platform::Point(7, 2)));
  EXPECT_EQ(red->starts, 2);
  EXPECT_TRUE(red->running);

  rebuild("4k4/9/9/9/9/9/9/9/4R4/4K4 r");
  clearRecords();
  red->move("e1d1");
  EXPECT_EQ(events, std::vector<std::string>{"EV_ILLEGAL_CHECKING:WHITE"});
  EXPECT_TRUE(red->running);
}

TEST_F(GameLayerTest, PerpetualCheckLosesForTheChecker) {
  build(kRedChecks);
  for (int ply = 0; ply < 11; ++ply) play(kRedChecksCycle[ply % 4]);
  clearRecords();
  const int blackStarts = black->starts;
  red->move(kRedChecksCycle[3]);
  EXPECT_EQ(events, (std::vector<std::string>{"EV_ILLEGAL_REPEAT:WIN:BLACK", "EV_GAMEOVER:WIN:BLACK"}));
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(board->getHistory().size(), 11u) << "the verdict move is not played";
  director().runFor(0.5f);
  EXPECT_EQ(black->starts, blackStarts);
  EXPECT_FALSE(red->running);
}

TEST_F(GameLayerTest, TakeBackOnOwnTurnRemovesTwoMoves) {
  build(Board::START_FEN);
  for (const char* m : {"h2e2", "h9g7", "b0c2", "b9c7"}) play(m);
  const std::string afterTwo = Board::START_FEN + " moves h2e2 h9g7";
  clearRecords();
  red->delegate->onRegretRequest();
  EXPECT_EQ(black->requests, std::vector<std::string>{"regret"});
  EXPECT_EQ(board->getFenWithMove(), afterTwo);
  EXPECT_EQ(sounds, std::vector<std::string>{"undo"});
  EXPECT_EQ(red->replies, std::vector<std::string>{"regret:accept"});
  EXPECT_EQ(events, std::vector<std::string>{"EV_WHITE_START"});
  EXPECT_TRUE(red->running);
  EXPECT_FALSE(black->running);

  black->answerWith = false;
  clearRecords();
  red->delegate->onRegretRequest();
  EXPECT_EQ(board->getFenWithMove(), afterTwo);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(red->replies.back(), "regret:deny");
  EXPECT_EQ(events, std::vector<std::string>{"EV_WHITE_START"});
  EXPECT_TRUE(red->running);
}

TEST_F(GameLayerTest, TakeBackDuringTheOpponentsTurnRemovesOwnMove) {
  build(Board::START_FEN);
  play("h2e2");
  red->delegate->onRegretRequest();
  EXPECT_EQ(board->getFenWithMove(), Board::START_FEN);
  EXPECT_TRUE(red->running);
  // Black asking after red's only move leaves red to move, history empty.
  play("h2e2");
  black->delegate->onRegretRequest();
  EXPECT_TRUE(board->getHistory().empty());
  EXPECT_EQ(board->getSideToMove(), PieceType::WHITE);
  EXPECT_TRUE(red->running);
  // With nothing left, a take-back changes nothing.
  red->delegate->onRegretRequest();
  EXPECT_EQ(board->getFen(), Board::START_FEN);
}

TEST_F(GameLayerTest, RefusedDrawLeavesTheTurnWhereItWas) {
  build(Board::START_FEN);
  red->answerAtOnce = false;
  clearRecords();
  const int redStarts = red->starts;
  black->delegate->onDrawRequest();
  EXPECT_EQ(red->requests, std::vector<std::string>{"draw"});
  EXPECT_EQ(red->lastPayload, Board::START_FEN);
  red->pendingAnswer(false);
  EXPECT_EQ(events, (std::vector<std::string>{"EV_DRAW_EVENT:REQUEST", "EV_DRAW_EVENT:REPLY"}));
  EXPECT_EQ(black->replies, std::vector<std::string>{"draw:deny"});
  EXPECT_FALSE(black->running);
  EXPECT_TRUE(red->running);
  EXPECT_EQ(red->starts, redStarts);
  // A second answer from the same dialog changes nothing.
  red->pendingAnswer(true);
  EXPECT_FALSE(layer->isGameOver());
}

TEST_F(GameLayerTest, AcceptedDrawEndsTheGame) {
  build(Board::START_FEN);
  clearRecords();
  red->delegate->onDrawRequest();
  EXPECT_EQ(events, (std::vector<std::string>{"EV_DRAW_EVENT:REQUEST", "EV_DRAW_EVENT:REPLY", "EV_GAMEOVER:DRAW:"}));
  EXPECT_EQ(red->replies, std::vector<std::string>{"draw:accept"});
  EXPECT_FALSE(red->running);
  EXPECT_FALSE(black->running);
}

TEST_F(GameLayerTest, ResignationEndsTheGameWhenAnswered) {
  build(Board::START_FEN);
  red->answerAtOnce = false;
  clearRecords();
  black->delegate->onResignRequest();
  black->delegate->onResignRequest();
  EXPECT_EQ(red->requests, std::vector<std::string>{"resign"});
  EXPECT_FALSE(red->running) << "nothing may be played while the resignation stands";
  EXPECT_TRUE(events.empty());
  red->pendingAnswer(false);  // whatever the answer
  EXPECT_EQ(events, std::vector<std::string>{"EV_GAMEOVER:WIN:WHITE"});
}

TEST_F(GameLayerTest, ResignationInAMatedPositionDoesNothing) {
  build("R3k4/1R7/9/9/9/9/9/9/9/3K5 b");
  clearRecords();
  black->delegate->onResignRequest();
  EXPECT_TRUE(red->requests.empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(GameLayerTest, RequestsDuringAMoveWaitUntilItLands) {
  build(Board::START_FEN);
  red->move("h2e2");
  red->move("h0g2");                 // a second move in the same turn
  black->move("h9g7");               // black has not been started
  red->delegate->onRegretRequest();  // must not take back a half-made move
  EXPECT_EQ(board->getHistory().size(), 1u);
  EXPECT_TRUE(black->requests.empty());
  letMoveLand();
  EXPECT_EQ(black->requests, std::vector<std::string>{"regret"});
  EXPECT_EQ(board->getFenWithMove(), Board::START_FEN);
  EXPECT_TRUE(red->running);
  EXPECT_FALSE(black->running);
}

TEST_F(GameLayerTest, DrawClaimEndsTheGameDrawn) {
  build("4k4/9/9/9/9/9/9/9/9/3K5 b");
  black->delegate->onDrawClaim();
  EXPECT_EQ(eventsNamed("EV_GAMEOVER"), std::vector<std::string>{"EV_GAMEOVER:DRAW:"});
  EXPECT_FALSE(black->running);
  // Only the side to move, while it runs, may claim.
  rebuild("4k4/9/9/9/9/9/9/9/9/3K5 b");
  red->delegate->onDrawClaim();
  EXPECT_TRUE(eventsNamed("EV_GAMEOVER").empty());
  EXPECT_TRUE(black->running);
}

TEST_F(GameLayerTest, DestructionStopsBothAndLogs) {
  build(Board::START_FEN);
  platform::RefPtr<ScriptedPlayer> keepRed(red);
  platform::LogCapture log;
  const int stops = red->stops;
  layer->removeFromParent();
  director().step();
  EXPECT_GT(red->stops, stops);
  EXPECT_EQ(red->delegate, nullptr);
  EXPECT_TRUE(log.contains("### Delete GameLayer"));
}

// A second draw offer or take-back while one awaits its answer: the second
// requester hears "deny" at once (nobody else is asked, nobody started or
// stopped), and the first question runs on as usual. The same request
// again from the one who asked is no new question: nothing is answered.
TEST_F(GameLayerTest, ARequestWhileOneIsPendingIsRefusedAtOnce) {
  const struct {
    const char* first;
    bool firstByRed;
    const char* second;
    bool secondByRed;
    std::vector<std::string> secondReplies;  // of the second requester, at once
  } cases[] = {
      {"draw", true, "regret", false, {"regret:deny"}},
      {"draw", true, "draw", false, {"draw:deny"}},
      {"regret", true, "draw", false, {"draw:deny"}},
      {"regret", true, "regret", false, {"regret:deny"}},
      {"regret", false, "draw", true, {"draw:deny"}},
      {"draw", true, "regret", true, {"regret:deny"}},
      {"draw", true, "draw", true, {}},
      {"regret", false, "regret", false, {}},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.first) + (c.firstByRed ? " by red, " : " by black, ") + c.second +
                              (c.secondByRed ? " by red" : " by black");
    rebuild(Board::START_FEN);
    play("h2e2");  // black to move, one move to take back
    red->answerAtOnce = black->answerAtOnce = false;
    ScriptedPlayer* first = c.firstByRed ? red : black;
    ScriptedPlayer* firstAsked = c.firstByRed ? black : red;
    ScriptedPlayer* second = c.secondByRed ? red : black;
    const auto ask = [](ScriptedPlayer* p, const std::string& kind) {
      if (kind == "draw") {
        p->delegate->onDrawRequest();
      } else {
        p->delegate->onRegretRequest();
      }
    };
    ask(first, c.first);
    ASSERT_EQ(firstAsked->requests, std::vector<std::string>{c.first}) << label;
    const bool redRan = red->running, blackRan = black->running;
    const int starts = red->starts + black->starts, stops = red->stops + black->stops;
    clearRecords();
    ask(second, c.second);
    EXPECT_EQ(second->replies, c.secondReplies) << label;
    EXPECT_EQ(firstAsked->requests, std::vector<std::string>{c.first}) << label;
    EXPECT_EQ(red->requests.size() + black->requests.size(), 1u) << label << ": nobody else is asked";
    EXPECT_EQ(red->running, redRan) << label;
    EXPECT_EQ(black->running, blackRan) << label;
    EXPECT_EQ(red->starts + black->starts, starts) << label;
    EXPECT_EQ(red->stops + black->stops, stops) << label;
    EXPECT_TRUE(events.empty()) << label;

    // The first question is answered as ever; the game goes on.
    second->replies.clear();
    first->replies.clear();
    firstAsked->pendingAnswer(false);
    EXPECT_EQ(first->replies, std::vector<std::string>{std::string(c.first) + ":deny"}) << label;
    EXPECT_EQ(board->getSideToMove(), PieceType::BLACK) << label;
    EXPECT_TRUE(black->running) << label;
    EXPECT_FALSE(red->running) << label;
    play("h9g7");
    EXPECT_TRUE(red->running) << label;
  }
}

}  // namespace
