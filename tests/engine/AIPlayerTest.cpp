// The computer player over scripted engines (its protocol, cancellation,
// time-outs and shut-down) and over the real engine (a whole game against a
// person, a take-back and a hint).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/AIPlayer.h"
#include "engine/BookCopy.h"
#include "game/model/Rule.h"
#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "platform/Log.h"
#include "tests/engine/ScriptedEngine.h"
#include "tests/game/table/TableFixture.h"

namespace {

using Lines = std::vector<std::string>;

// An engine that searches until told to stop, like the real one at a long
// think time, and then gives `move`.
ScriptedEngine::Script searchesUntilStopped(std::string move) {
  // The flag sits behind a shared pointer, so copies of the returned script agree on whether a
  // search is running, and the lambda can change it without being mutable.
  auto searching = std::make_shared<bool>(false);
  return [searching, move](const std::string& line) -> Lines {
    if (line.rfind("go", 0) == 0) {
      *searching = true;
      // An info line alone leaves the search open: no result comes until the player sends "stop".
      return {"info depth 1"};
    }
    if (line == "stop") {
      // Only the first "stop" after a "go" yields the move. A further "stop" finds the flag
      // cleared and gets "nobestmove".
      const bool was = *searching;
      *searching = false;
      return {was ? "bestmove " + move : "nobestmove"};
    }
    return ScriptedEngine::standard(line);
  };
}

// Joins a player to a scripted engine and notes in `asked`, in order, what the player requests.
// Two clocks matter here: the engine answers in wall time, while the player's delays run on the
// director's clock, which moves only when a test steps it.
class AIPlayerTest : public TableTest {
 protected:
  // The player must be gone before the table is taken down. Removing it from the scene is not
  // enough, since the creator's reference lasts until the next frame, hence the extra step.
  void TearDown() override {
    scene->removeAllChildren();
    director().step();
    TableTest::TearDown();
  }
  // Returns null, with nothing added to the scene, when the player cannot be created. Otherwise
  // each request is logged as text, so a move arrives in `asked` as "move:h2e2". The player holds
  // a plain pointer to the fixture's delegate, which outlives it because TearDown removes the
  // player first.
  AIPlayer* makeAI(const ScriptedEngine& engine, AIPlayer::Timing timing = QuickTiming()) {
    AIPlayer* ai = AIPlayer::create(engine.body(), timing);
    if (ai == nullptr) return nullptr;
    delegate.onMoveRequest = [this](const std::string& m) { asked.push_back("move:" + m); };
    delegate.onResignRequest = [this]() { asked.push_back("resign"); };
    delegate.onDrawRequest = [this]() { asked.push_back("draw"); };
    delegate.onDrawClaim = [this]() { asked.push_back("drawclaim"); };
    ai->delegate = &delegate;
    scene->addChild(ai);
    return ai;
  }
  // Runs frames of the test clock until `done` holds or `seconds` of wall time pass.
  template <class F>
  bool pumpUntil(F done, double seconds = 5) {
    // The limit is wall time, so an engine that never answers fails the test instead of hanging
    // it. The short sleep between frames lets the engine's threads run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      director().step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The condition never holds, so frames run for the whole time. Tests use this to show that
  // something does not happen.
  void pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
  }

  PlayerDelegate delegate;
  Lines asked;
};

TEST_F(AIPlayerTest, LevelsSetTheThinkTime) {
  ScriptedEngine engine(ScriptedEngine::standard);
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  // Think times in seconds, indexed by level. Level 7 gives 60, which reaches the engine in
  // milliseconds as "go time 60000".
  const int expected[8] = {0, 1, 3, 6, 10, 20, 30, 60};
  for (int level = 0; level < 8; ++level) {
    ai->setLevel(level);
    EXPECT_EQ(ai->getThinkTime(), expected[level]) << level;
  }
  // A number beyond the eight levels stands for the seconds themselves, so 90 gives 90, and a
  // negative one ends up as 0.
  ai->setLevel(90);
  EXPECT_EQ(ai->getThinkTime(), 90);
  ai->setLevel(-3);
  EXPECT_EQ(ai->getThinkTime(), 0);
}

TEST_F(AIPlayerTest, PlaysTheEnginesMoveAfterTheShortThinkDelay) {
  ScriptedEngine engine([](const std::string& line) -> Lines {
    // A line that merely mentions the word must not end the wait.
    if (line.rfind("go", 0) == 0) return {"info string no bestmove yet", "bestmove h2e2 ponder h9g7 resign"};
    return ScriptedEngine::standard(line);
  });
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  ai->setLevel(0);
  ai->start(Board::START_FEN);
  ASSERT_TRUE(engine.waitFor("go"));
  // No frame has run since start(), so the director's clock still shows the starting moment. The
  // small tolerance absorbs rounding in the summed frame times.
  const double begin = director().getTotalTime();
  ASSERT_TRUE(pumpUntil([&] { return !asked.empty(); }));
  EXPECT_GE(director().getTotalTime() - begin, 0.8 - 1e-3);
  EXPECT_EQ(asked, Lines{"move:h2e2"}) << "the resign suffix is not the player's business here";
  const Lines lines = engine.received();
  EXPECT_EQ(lines[0], "ucci");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "position fen " + Board::START_FEN), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "go time 0"), lines.end());

  // A new level counts from the next start(), on the same player and without another handshake.
  ai->setLevel(7);
  ai->start(Board::START_FEN);
  ASSERT_TRUE(engine.waitFor("go time 60000"));
}

TEST_F(AIPlayerTest, ALateUcciokIsStillAccepted) {
  ScriptedEngine engine([](const std::string& line) -> Lines {
    // The reply takes 300 ms against a first wait of 100 ms, so it can only be caught by the
    // second wait.
    if (line == "ucci") std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return ScriptedEngine::standard(line);
  });
  AIPlayer::Timing timing = QuickTiming();
  timing.ucciMs = 100;
  AIPlayer* ai = makeAI(engine, timing);
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(engine.count("ucci"), 1) << "asked once, listened twice";
}

TEST_F(AIPlayerTest, AnEngineThatNeverBootsFailsCleanly) {
  ScriptedEngine engine([](const std::string&) -> Lines { return {}; });
  AIPlayer::Timing timing = QuickTiming();
  // Both waits are cut to 100 ms, so creation gives up after about a fifth of a second.
  timing.ucciMs = 100;
  timing.ucciRetryMs = 100;
  platform::LogCapture log;
  EXPECT_EQ(makeAI(engine, timing), nullptr);
  EXPECT_TRUE(log.contains("Mayday: Engine not reponse for ucci!!!"));
  // A failed creation has to give the engine up again, or every later player would be refused.
  EXPECT_FALSE(AIPlayer::isEngineInUse());
}

TEST_F(AIPlayerTest, OnlyOnePlayerDrivesTheEngine) {
  ScriptedEngine first(ScriptedEngine::standard), second(ScriptedEngine::standard);
  AIPlayer* ai = makeAI(first);
  ASSERT_NE(ai, nullptr);
  EXPECT_TRUE(AIPlayer::isEngineInUse());
  // The refusal depends on the first player being alive, not on which engine is offered: the
  // second one is idle and would answer.
  EXPECT_EQ(AIPlayer::create(second.body(), QuickTiming()), nullptr);
  ai->removeFromParent();
  director().step();  // the creator's reference goes with the frame
  EXPECT_FALSE(AIPlayer::isEngineInUse());
  EXPECT_NE(makeAI(second), nullptr);
}

TEST_F(AIPlayerTest, StopCancelsTheSearchAndItsLateReply) {
  ScriptedEngine engine(searchesUntilStopped("a0a1"));
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  ai->setLevel(7);
  ai->start(Board::START_FEN);
  // Stopping before the engine has the search would test nothing, so the test waits for the
  // command to arrive.
  ASSERT_TRUE(engine.waitFor("go time 60000"));
  ai->stop();
  // The engine is stopped and read back to idle before anything else.
  ASSERT_TRUE(engine.waitFor("isready", 2));
  // The stopped engine does answer "bestmove a0a1", and these frames give that answer time to slip
  // through if it were not dropped.
  pumpFor(1.2);
  EXPECT_TRUE(asked.empty()) << "a stopped search plays nothing";

  // The next turn's answer is its own, not the stopped search's.
  ai->start(Board::START_FEN + " moves h2e2");
  ASSERT_TRUE(engine.waitFor("go time 60000", 2));
  // Stop and start follow each other with no frame between. The new search must still be sent, and
  // the old "bestmove a0a1" must not be taken for its answer.
  ai->stop();
  ai->start(Board::START_FEN);
  ASSERT_TRUE(engine.waitFor("go time 60000", 3));
  EXPECT_TRUE(asked.empty());
}

TEST_F(AIPlayerTest, StopCancelsAMoveWaitingForItsDelay) {
  ScriptedEngine engine([](const std::string& line) -> Lines {
    if (line.rfind("go", 0) == 0) return {"bestmove h2e2"};
    return ScriptedEngine::standard(line);
  });
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  ai->start(Board::START_FEN);
  // A running action on the player means the engine has answered and the move is waiting out its
  // delay, which is the moment this test has to hit.
  ASSERT_TRUE(pumpUntil([&] { return ai->getNumberOfRunningActions() > 0; }));
  ai->stop();
  pumpFor(1.2);
  EXPECT_TRUE(asked.empty());
}

TEST_F(AIPlayerTest, ASearchThatOverrunsIsStoppedAndItsMoveTaken) {
  // Here the player itself sends "stop" when the time is up, and the answer to that is played.
  // After a call to ai->stop() the same answer is thrown away.
  ScriptedEngine engine(searchesUntilStopped("b0c2"));
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  ai->start(Board::START_FEN);  // level 0: 0 s plus the short grace
  ASSERT_TRUE(pumpUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked, Lines{"move:b0c2"});
}

TEST_F(AIPlayerTest, AnEngineThatNeverAnswersEndsInTheFailureHandler) {
  ScriptedEngine engine([](const std::string& line) -> Lines {
    // With "stop" ignored as well, no move can be got out of the engine. No failure handler is
    // set, so the player resigns.
    if (line.rfind("go", 0) == 0 || line == "stop") return {};
    return ScriptedEngine::standard(line);
  });
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  ai->start(Board::START_FEN);
  ASSERT_TRUE(pumpUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked, Lines{"resign"});
  EXPECT_EQ(engine.count("go time 0"), 2) << "one retry before giving up";
}

// A set handler takes the place of the resignation, for an engine that says
// nothing and for one whose output closes (it died) alike.
TEST_F(AIPlayerTest, ASilentOrDeadEngineCallsTheFailureHandlerNotResign) {
  const Lines silent, dies = {ScriptedEngine::DIES};
  for (const Lines* answer : {&silent, &dies}) {
    SCOPED_TRACE(answer == &silent ? "silent" : "dies");
    asked.clear();
    ScriptedEngine engine([answer](const std::string& line) -> Lines {
      if (line.rfind("go", 0) == 0) return *answer;
      return ScriptedEngine::standard(line);
    });
    AIPlayer* ai = makeAI(engine);
    ASSERT_NE(ai, nullptr);
    int failures = 0;
    ai->setFailureHandler([&failures]() { ++failures; });
    ai->start(Board::START_FEN);
    ASSERT_TRUE(pumpUntil([&] { return failures > 0; }));
    // A little longer, to catch a handler that is called twice.
    pumpFor(0.2);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(asked.empty()) << "no resignation";
    // The player has to go before the next round: only one may hold the engine, and its handler
    // refers to this round's `failures`.
    scene->removeAllChildren();
    director().step();
  }
}

TEST_F(AIPlayerTest, NoBestMoveIsADrawWhenMovesRemain) {
  // The same "nobestmove" serves both positions below, so the player has to decide by the legal
  // moves left on the board.
  ScriptedEngine engine([](const std::string& line) -> Lines {
    if (line.rfind("go", 0) == 0) return {"nobestmove"};
    return ScriptedEngine::standard(line);
  });
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  // Only the two generals and an advisor each: nobody can win.
  ai->start("3k5/4a4/9/9/9/9/9/9/4A4/3K5 r");
  ASSERT_TRUE(pumpUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked, Lines{"drawclaim"});
  // With no move at all it is lost.
  asked.clear();
  // Black's general on e9 is in check from the rook on a9, which also covers d9 and f9, while the
  // rook on b8 covers e8. No move is left.
  ai->start("R3k4/1R7/9/9/9/9/9/9/9/3K5 b");
  ASSERT_TRUE(pumpUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked, Lines{"resign"});
}

TEST_F(AIPlayerTest, DrawOffersAreAnsweredByTwoSearches) {
  ScriptedEngine engine([](const std::string& line) -> Lines {
    // The first search finds the computer's own move, h9g7. The second runs on the position after
    // it with "go draw", and the word "draw" behind its move accepts the offer.
    if (line == "go time 0") return {"bestmove h9g7"};
    if (line.rfind("go draw", 0) == 0) return {"bestmove b0c2 draw"};
    return ScriptedEngine::standard(line);
  });
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  // -1 means no answer yet; the callback turns it into 0 or 1.
  int answer = -1;
  ai->onRequest("draw", Board::START_FEN, [&answer](bool yes) { answer = yes; });
  ASSERT_TRUE(pumpUntil([&] { return answer != -1; }));
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(engine.count("position fen " + Board::START_FEN + " moves h9g7"), 1);
  EXPECT_EQ(engine.count("go draw time 0"), 1);

  // These two are answered inside the call, with no frame run. The flag starts at the opposite
  // value each time, so a callback that never came would fail the check.
  bool yes = false;
  ai->onRequest("regret", "", [&yes](bool a) { yes = a; });
  EXPECT_TRUE(yes);
  yes = true;
  ai->onRequest("reset", "", [&yes](bool a) { yes = a; });
  EXPECT_FALSE(yes);
}

TEST_F(AIPlayerTest, DrawOfferRefusedWithoutTheEnginesOwnOffer) {
  ScriptedEngine engine([](const std::string& line) -> Lines {
    if (line.rfind("go", 0) == 0) return {"bestmove h9g7 ponder h2e2"};
    return ScriptedEngine::standard(line);
  });
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  int answer = -1;
  // The position already carries a move list, so h9g7 is added to it with a space and no second
  // "moves". The ponder move must not be added.
  ai->onRequest("draw", Board::START_FEN + " moves h2e2", [&answer](bool y) { answer = y; });
  ASSERT_TRUE(pumpUntil([&] { return answer != -1; }));
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(engine.count("position fen " + Board::START_FEN + " moves h2e2 h9g7"), 1);
}

TEST_F(AIPlayerTest, HintsAndAPlayerGoneBeforeItsHint) {
  ScriptedEngine engine([](const std::string& line) -> Lines {
    if (line.rfind("go", 0) == 0) {
      // The pause keeps the second hint unanswered until the player has been removed.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return {"bestmove h2e2"};
    }
    return ScriptedEngine::standard(line);
  });
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  std::string hint;
  ai->getHelp(Board::START_FEN, [&hint](const std::string& m) { hint = m; });
  ASSERT_TRUE(pumpUntil([&] { return !hint.empty(); }));
  EXPECT_EQ(hint, "h2e2");

  bool called = false;
  ai->getHelp(Board::START_FEN, [&called](const std::string&) { called = true; });
  platform::LogCapture log;
  ai->removeFromParent();  // gone before the engine answers
  director().step();
  pumpFor(0.3);
  EXPECT_FALSE(called);
  bool destroyedLogged = false;
  for (const std::string& l : log.lines()) destroyedLogged |= l.rfind("AIPlayer instance was destroyed!", 0) == 0;
  EXPECT_TRUE(destroyedLogged);
  EXPECT_TRUE(log.contains("~AIPlayer"));
}

TEST_F(AIPlayerTest, ShutDownIsBoundedEvenWhenTheEngineIgnoresQuit) {
  ScriptedEngine engine([](const std::string& line) -> Lines {
    if (line == "quit") return {};
    return ScriptedEngine::standard(line);
  });
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  platform::LogCapture log;
  // The player is destroyed within the frame that follows its removal, so the measured time
  // includes the whole shut-down.
  const auto begin = std::chrono::steady_clock::now();
  ai->removeFromParent();
  director().step();
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
  EXPECT_TRUE(log.contains("Mayday: Engine not response!!!"));
  // Both threads report their exit, so giving up on the engine leaves neither of them running.
  EXPECT_TRUE(log.contains("AIEngine_Thread exit."));
  EXPECT_TRUE(log.contains("CMD_Thread exit."));
}

// ---- the book ----

TEST_F(AIPlayerTest, BookIsCopiedWholeAndRefreshed) {
  TempDir assets;
  assets.write("BOOK.DAT", "first book");
  platform::FileUtils::getInstance()->setAssetRoot(assets.path());
  const std::string path = BookCopy::install();
  EXPECT_EQ(path, writable.path() + "BOOK.DAT");
  EXPECT_EQ(writable.read("BOOK.DAT"), "first book");
  assets.write("BOOK.DAT", "second, longer book");
  EXPECT_EQ(BookCopy::install(), path);
  EXPECT_EQ(writable.read("BOOK.DAT"), "second, longer book");
  // The temporary ".part" file must not remain once the copy is in place.
  EXPECT_FALSE(std::ifstream(path + ".part").good());

  ScriptedEngine engine(ScriptedEngine::standard);
  AIPlayer* ai = makeAI(engine);
  ASSERT_NE(ai, nullptr);
  // The player passes on the installed path while it is being created, and does so once.
  ASSERT_TRUE(engine.waitFor("setoption bookfiles "));
  EXPECT_EQ(engine.count("setoption bookfiles " + path), 1);

  TempDir none;
  platform::FileUtils::getInstance()->setAssetRoot(none.path());
  EXPECT_EQ(BookCopy::install(), "");
}

// ---- against the real engine ----

class RealEngineGame : public AIPlayerTest {};

TEST_F(RealEngineGame, PersonAgainstLevelZeroUntilTheEnd) {
  Board* board = Board::createWithFen(Board::START_FEN, PieceType::SHADOW);
  board->setPosition(540, 608);
  UIPlayer* person = UIPlayer::create();
  person->board = board;
  // Every prompt that expects an answer gets a yes at once, so no dialog can hold up the game.
  person->setPresenter([](const UIPlayer::Prompt& p) {
    if (p.answer) p.answer(true);
  });
  // Without arguments the player runs on the real engine.
  AIPlayer* computer = AIPlayer::create();
  ASSERT_NE(computer, nullptr);
  computer->setLevel(0);
  GameLayer* layer = GameLayer::create(person, computer, board);
  recordEvents();
  scene->addChild(layer);
  director().step();

  // A fixed seed makes the person's random choices repeatable for the same run of positions.
  srand48(20240607);
  bool tookBack = false, hinted = false;
  std::string hint;
  for (int turn = 0; turn < 300 && !layer->isGameOver(); ++turn) {
    // Touch is enabled only when the person may move, so this waits out the computer's reply or
    // the end of the game.
    ASSERT_TRUE(pumpUntil([&] { return layer->isGameOver() || person->isTouchEnabled(); }, 30)) << turn;
    if (layer->isGameOver()) break;
    if (turn == 6 && !tookBack) {
      // A take-back in the middle: the computer agrees at once.
      const size_t before = board->getHistory().size();
      director().getEventDispatcher().dispatchCustomEvent("EV_REGRET");
      // A take-back removes the computer's reply and the person's move before it. Turns 0 to 5
      // made twelve moves, so ten remain and White is to move again.
      EXPECT_EQ(board->getHistory().size(), before - 2);
      EXPECT_EQ(board->getSideToMove(), PieceType::WHITE);
      tookBack = true;
      continue;
    }
    if (turn == 8 && !hinted) {
      // Asked on the person's turn, so the hint must be legal for the person in the position as it
      // stands.
      computer->getHelp(board->getFenWithMove(), [&hint](const std::string& m) { hint = m; });
      ASSERT_TRUE(pumpUntil([&] { return !hint.empty(); }, 10));
      EXPECT_EQ(board->checkMove(hint), Rule::MOVE_LEGAL) << hint;
      hinted = true;
    }
    const std::vector<std::string> moves = Rule::getInstance()->generateAllMoves(board->getFenWithMove());
    ASSERT_FALSE(moves.empty());
    const std::string move = moves[static_cast<size_t>(lrand48()) % moves.size()];
    tapMove(board, move);
    letMoveLand();
  }
  ASSERT_TRUE(layer->isGameOver()) << board->getFenWithMove();
  // A game that ended before turn 8 would have skipped these steps, so the test insists that both
  // took place.
  EXPECT_TRUE(tookBack);
  EXPECT_TRUE(hinted);
  ASSERT_EQ(eventsNamed("EV_GAMEOVER").size(), 1u);
  EXPECT_FALSE(person->isTouchEnabled());
  EXPECT_TRUE(eventsNamed("EV_ILLEGAL").empty()) << "the computer only plays legal moves";
}

}  // namespace
