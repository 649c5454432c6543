// The handicap lesson: the handicap by beginner level, seating, the menu,
// take-backs and their advertisements, keeping and resuming, level changes
// and the result popups; against the real engine at level 0 or a scripted one.
#include <gtest/gtest.h>

#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "scenes/beginner/BeginnerSceneL10.h"
#include "scenes/match/BeginnerDrawView.h"
#include "scenes/match/BeginnerEnemyHeaderView.h"
#include "scenes/match/BeginnerLevelMenu.h"
#include "scenes/match/BeginnerLoseView.h"
#include "scenes/match/BeginnerWinView.h"
#include "scenes/match/ComputerFailure.h"
#include "scenes/match/SelfHeaderView.h"
#include "tests/scenes/beginner/BeginnerTest.h"
#include "ui/MenuBox.h"
#include "ui/PopupMessage.h"

namespace {

using Role = BeginnerSceneL10::Role;

// Fixture for the handicap lesson. Tests push a lesson, wait until the player may touch the board,
// and act through the menu, touches or dispatched events. A scripted engine that thinks forever
// keeps the position still while menus and popups are checked; without a maker the lesson makes
// its own computer.
class BeginnerSceneL10Test : public BeginnerTest {
 protected:
  BeginnerSceneL10* pushLesson(BeginnerSceneL10::ComputerMaker maker = {}, Role red = BeginnerSceneL10::HUMAN,
                               Role black = BeginnerSceneL10::COMPUTER, int level = -1) {
    // Level -1 leaves the choice to the lesson, which then takes the stored beginner level, as the
    // test that stores 3 and plays black relies on.
    BeginnerSceneL10* lesson = BeginnerSceneL10::createWithComputer(red, black, level, "", std::move(maker));
    if (lesson == nullptr) return nullptr;
    director().pushScene(lesson);
    director().step();
    return lesson;
  }
  static BeginnerSceneL10* running() { return dynamic_cast<BeginnerSceneL10*>(director().getRunningScene()); }
  static MenuBox* openMenu(BeginnerSceneL10* lesson) {
    tap(*lesson->getMenuButton());
    std::vector<MenuBox*> menus = shown<MenuBox>();
    return menus.empty() ? nullptr : menus.back();
  }
  static void choose(MenuBox* menu, int index) {
    platform::TouchScript::tapNode(*menu->getItemButtons().at(index));
    director().runFor(0.2f);
  }
  // The wait also ends when the game is over, so true does not by itself mean that the player may
  // move.
  static bool awaitHumanTurn(BeginnerSceneL10* lesson) {
    return pumpUntil([lesson] { return lesson->getGameLayer()->isGameOver() || lesson->getHuman()->isTouchEnabled(); });
  }
  // Reads the string two characters at a time, file letter then rank digit, so "b7" is the point
  // (1, 7). True needs every listed square to be empty; false says that at least one is occupied.
  // An empty string gives true.
  static bool emptyAt(const Board* board, const std::string& squares) {
    for (size_t i = 0; i + 1 < squares.size(); i += 2)
      if (board->pick(platform::Point(static_cast<float>(squares[i] - 'a'), static_cast<float>(squares[i + 1] - '0'))))
        return false;
    return true;
  }
  void reward(const char* placement, std::vector<int> codes) {
    for (int code : codes) Ads::getInstance()->dispatchAdsResult(placement, code, "");
    director().step();
  }
};

TEST_F(BeginnerSceneL10Test, HandicapShrinksWithTheBeginnerLevel) {
  struct Case {
    int level;
    const char* red;
    const char* black;
    int pieces;
  };
  // Each square named takes one piece away: level 0 lists six, leaving 32 - 6 = 26. Black's list
  // is red's turned by half a circle, x to 8 - x and y to 9 - y, so b2 becomes h7. From level 6
  // on, and for a negative level, nothing is removed.
  for (const Case& c :
       {Case{0, "a0i0b0h0b2h2", "i9a9h9b9h7b7", 26}, Case{1, "a0i0b0h0b2", "i9a9h9b9h7", 27},
        Case{2, "a0i0b0b2", "i9a9h9h7", 28}, Case{3, "a0b0b2", "i9h9h7", 29}, Case{4, "a0b0", "i9h9", 30},
        Case{5, "a0", "i9", 31}, Case{6, "", "", 32}, Case{7, "", "", 32}, Case{-3, "", "", 32}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(BeginnerSceneL10::handicapFor(c.level, true), c.red);
    EXPECT_EQ(BeginnerSceneL10::handicapFor(c.level, false), c.black);
    const std::string fen = BeginnerSceneL10::handicapFen(c.level, false);
    int count = 0;
    // In the placement part of a FEN, letters are pieces while digits and slashes are gaps and
    // rank ends. The cast is needed because isalpha is undefined for negative char values.
    for (char ch : fen.substr(0, fen.find(' '))) count += std::isalpha(static_cast<unsigned char>(ch)) != 0;
    EXPECT_EQ(count, c.pieces);
    EXPECT_EQ(fen.substr(fen.find(' ')), " r");
  }
}

TEST_F(BeginnerSceneL10Test, FromTheMapAtLevelZeroBlackLacksSixPieces) {
  BeginnerSceneL10* lesson = pushLesson();
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->getLevel(), 0);
  // The handicap is taken from the computer's side. The player's own a0, which red's list would
  // remove, must still be there.
  EXPECT_TRUE(emptyAt(lesson->getBoard(), "i9a9h9b9h7b7"));
  EXPECT_FALSE(emptyAt(lesson->getBoard(), "a0"));
  EXPECT_EQ(lesson->getBoard()->getRotation(), 0);
  EXPECT_EQ(lesson->getComputer()->getThinkTime(), 0) << "always engine level 0";
  EXPECT_TRUE(lesson->getHuman()->isTouchEnabled()) << "red, the player, moves first";
  EXPECT_EQ(lesson->getTipCount(), 3);
  EXPECT_EQ(lesson->getRegretCount(), 3);
  EXPECT_TRUE(platform::HostDevice::getInstance().isKeepScreenOn());
}

TEST_F(BeginnerSceneL10Test, PlayingBlackTurnsTheBoardAndTheComputerOpens) {
  UserInfo::getInstance()->setBeginnerUserLevel(3);
  // The engine never finishes its search, so it stays the computer's turn for all the checks that
  // follow.
  ScriptedEngine engine(thinksForever());
  BeginnerSceneL10* lesson = pushLesson(scripted(engine), BeginnerSceneL10::COMPUTER, BeginnerSceneL10::HUMAN);
  ASSERT_NE(lesson, nullptr);
  EXPECT_TRUE(lesson->isHumanBlack());
  EXPECT_TRUE(emptyAt(lesson->getBoard(), "a0b0b2"));
  EXPECT_FALSE(emptyAt(lesson->getBoard(), "i9h9h7"));
  EXPECT_EQ(lesson->getBoard()->getRotation(), 180);
  EXPECT_TRUE(engine.waitFor("go", 1, 2000)) << "the computer, red, moves first";
  EXPECT_FALSE(lesson->getHuman()->isTouchEnabled());
  // Take-back and hint only on the player's turn.
  MenuBox* menu = openMenu(lesson);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->getItemButtons().size(), 5u);
  // Items 0 and 1 are off and 2, 3 and 4 stay on, since those do not depend on whose turn it is.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(menu->getItemButtons()[i]->isEnabled(), i >= 2) << i;
  choose(menu, 4);
  EXPECT_EQ(shown<BeginnerLevelMenu>().size(), 1u);
}

TEST_F(BeginnerSceneL10Test, GoingHomeKeepsAStartedGameWhichIsResumedOnce) {
  BeginnerSceneL10* lesson = pushLesson();
  ASSERT_NE(lesson, nullptr);
  ASSERT_TRUE(awaitHumanTurn(lesson));
  dispatch("EV_HOMEPAGE");
  director().runFrames(3);
  EXPECT_TRUE(rowsOfType(UserData::SAVE_BEGINNER_RUNNING).empty()) << "no move, nothing kept";

  lesson = pushLesson();
  ASSERT_TRUE(awaitHumanTurn(lesson));
  play(lesson->getBoard(), "h2e2");
  ASSERT_TRUE(awaitHumanTurn(lesson));
  ASSERT_EQ(lesson->getBoard()->getHistory().size(), 2u);
  choose(openMenu(lesson), 0);  // one take-back spent: two moves undone
  ASSERT_TRUE(awaitHumanTurn(lesson));
  play(lesson->getBoard(), "h2e2");
  ASSERT_TRUE(awaitHumanTurn(lesson));
  // Position and step count are read before leaving, because the lesson may not be touched after
  // it has gone home.
  const std::string position = lesson->getBoard()->getFenWithMove();
  const int steps = lesson->getSelfHeader()->getStep();
  dispatch("EV_HOMEPAGE");
  director().runFrames(3);
  std::vector<UserData::SaveElement> rows = rowsOfType(UserData::SAVE_BEGINNER_RUNNING);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].content, position);
  EXPECT_EQ(rows[0].roleWhite, BeginnerSceneL10::HUMAN);
  EXPECT_EQ(rows[0].roleBlack, BeginnerSceneL10::COMPUTER);
  // Three take-backs less the one used leaves 2; no hint was asked for, so the 3 tips are whole.
  EXPECT_EQ(rows[0].regret, 2);
  EXPECT_EQ(rows[0].tip, 3);
  EXPECT_EQ(rows[0].step, steps);

  // Pushed with the same arguments as a new game; the kept row alone makes the lesson go on from
  // the old position. Resuming deletes that row, so a later visit would not find it again.
  BeginnerSceneL10* resumed = pushLesson();
  ASSERT_NE(resumed, nullptr);
  EXPECT_EQ(resumed->getBoard()->getFenWithMove(), position);
  EXPECT_EQ(resumed->getRegretCount(), 2);
  EXPECT_EQ(resumed->getSelfHeader()->getStep(), steps);
  EXPECT_TRUE(rowsOfType(UserData::SAVE_BEGINNER_RUNNING).empty()) << "the kept row is used up";
}

TEST_F(BeginnerSceneL10Test, TheFourthTakeBackCostsAnEarnedReward) {
  ScriptedEngine engine(thinksForever());
  BeginnerSceneL10* lesson = pushLesson(scripted(engine));
  ASSERT_NE(lesson, nullptr);
  // Recording must start before the first take-back, since the counts below include all of them.
  recordEvents();
  // The player is red and has not moved, so it stays the player's turn and the three free
  // take-backs can follow each other without waiting.
  for (int i = 0; i < 3; ++i) choose(openMenu(lesson), 0);
  EXPECT_EQ(count("EV_REGRET"), 3);
  EXPECT_EQ(lesson->getRegretCount(), 0);

  choose(openMenu(lesson), 0);
  ASSERT_TRUE(tapButton("OK"));
  EXPECT_EQ(shown<PopupMessage>().size(), 1u) << "nothing loaded";
  // Closes the message so that the menu can be reached again.
  ASSERT_TRUE(tapButton("OK"));

  host->setLoaded({"VIDEO"});
  choose(openMenu(lesson), 0);
  ASSERT_TRUE(tapButton("OK"));
  EXPECT_EQ(host->calls("showAds"), (Lines{"showAds VIDEO"}));
  // Closing without the rewarded result earns nothing here, unlike on the lesson map, where
  // closing is enough for the heart. The 1 s run outlasts the 0.8 s delay, so a take-back on its
  // way would have been counted.
  reward("VIDEO", {ADS_HIDDEN});
  director().runFor(1);
  EXPECT_EQ(count("EV_REGRET"), 3) << "closed before the reward";

  choose(openMenu(lesson), 0);
  ASSERT_TRUE(tapButton("OK"));
  reward("VIDEO", {ADS_REWARDED, ADS_HIDDEN});
  director().runFor(0.7f);
  EXPECT_EQ(count("EV_REGRET"), 3);
  director().runFor(0.2f);
  EXPECT_EQ(count("EV_REGRET"), 4) << "0.8 s after the close";
  // The fourth take-back is paid for by the advertisement, so the counter stays at 0 and does not
  // drop below it.
  EXPECT_EQ(lesson->getRegretCount(), 0);
}

TEST_F(BeginnerSceneL10Test, AChosenLevelIsStoredAndRestartsWithItsHandicap) {
  BeginnerSceneL10* lesson = pushLesson();
  ASSERT_NE(lesson, nullptr);
  int level = 5;
  // The event carries a pointer to the level. The new level is already stored when the dispatch
  // returns, while the replacement scene needs the frames run below.
  director().getEventDispatcher().dispatchCustomEvent("EV_LEVEL_CHANGE", &level);
  EXPECT_EQ(UserInfo::getInstance()->getBeginnerUserLevel(), 5);
  director().runFrames(3);
  BeginnerSceneL10* next = running();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, lesson);
  EXPECT_EQ(next->getLevel(), 5);
  EXPECT_TRUE(emptyAt(next->getBoard(), "i9"));
  EXPECT_FALSE(emptyAt(next->getBoard(), "a9h9h7"));
}

TEST_F(BeginnerSceneL10Test, TheResultPicksThePopup) {
  struct Case {
    const char* payload;
    int kind;  // 0 win, 1 lose, 2 draw
  };
  // The player sits on red by default, and the payload calls red WHITE, so WIN:WHITE is the
  // player's win.
  for (const Case& c : {Case{"WIN:WHITE", 0}, Case{"WIN:BLACK", 1}, Case{"DRAW:", 2}}) {
    SCOPED_TRACE(c.payload);
    ScriptedEngine engine(thinksForever());
    BeginnerSceneL10* lesson = pushLesson(scripted(engine));
    ASSERT_NE(lesson, nullptr);
    const std::string payload = c.payload;
    director().getEventDispatcher().dispatchCustomEvent("EV_GAMEOVER", &payload);
    director().runFrames(2);
    EXPECT_EQ(shown<BeginnerWinView>().size(), c.kind == 0 ? 1u : 0u);
    EXPECT_EQ(shown<BeginnerLoseView>().size(), c.kind == 1 ? 1u : 0u);
    EXPECT_EQ(shown<BeginnerDrawView>().size(), c.kind == 2 ? 1u : 0u);
    // The lesson has to be gone before the next round, because a second computer cannot be made
    // while the first one is there.
    director().popToRootScene();
    director().runFrames(3);
    host = std::make_unique<MatchHostFake>();
  }
}

// An engine that never answers a search: after the retry the computer has no
// move, which is no result. Nothing is counted, the level stays and a new
// game is offered.
TEST_F(BeginnerSceneL10Test, AComputerWithoutAMoveCountsNothingAndOffersANewGame) {
  UserInfo::getInstance()->setBeginnerUserLevel(3);
  recordEvents();
  // Only the search stays unanswered. All other lines get the standard replies, so the engine
  // starts up normally and the failure falls on the move itself.
  ScriptedEngine engine([](const std::string& line) -> Lines {
    if (line.rfind("go", 0) == 0) return {};
    return ScriptedEngine::standard(line);
  });
  // The computer takes red and must open, so the search begins without any move by the player.
  BeginnerSceneL10* lesson = pushLesson(scripted(engine), BeginnerSceneL10::COMPUTER, BeginnerSceneL10::HUMAN);
  ASSERT_NE(lesson, nullptr);
  // The long limit leaves room for the first search and its retry to run out.
  ASSERT_TRUE(pumpUntil([&] { return button("again") != nullptr; }, 10));
  bool told = false;
  for (platform::Text* t : shown<platform::Text>()) told |= t->getString() == text(ComputerFailure::MESSAGE_KEY);
  EXPECT_TRUE(told);
  // This is the result that would have counted as a win for the player on black.
  EXPECT_EQ(count("EV_GAMEOVER:WIN:BLACK"), 0);
  EXPECT_TRUE(shown<BeginnerWinView>().empty());
  EXPECT_EQ(UserInfo::getInstance()->getBeginnerUserLevel(), 3);
  ASSERT_TRUE(tapButton("again"));
  director().runFrames(2);
  EXPECT_NE(running(), lesson) << "a new game";
  EXPECT_EQ(UserInfo::getInstance()->getBeginnerUserLevel(), 3);
}

// Going home removes every listener the lesson added: none is left holding
// a scene that is gone.
TEST_F(BeginnerSceneL10Test, LeavingLeavesNoListenerOfTheTable) {
  const std::vector<std::string> before = director().getEventDispatcher().customListenerNames();
  ScriptedEngine engine(thinksForever());
  BeginnerSceneL10* lesson = pushLesson(scripted(engine));
  ASSERT_NE(lesson, nullptr);
  // Shows that the lesson does add listeners; otherwise the comparison at the end would hold
  // without proving anything.
  EXPECT_NE(director().getEventDispatcher().customListenerNames(), before);
  dispatch("EV_HOMEPAGE");
  director().runFrames(3);
  ASSERT_EQ(running(), nullptr);
  EXPECT_EQ(director().getEventDispatcher().customListenerNames(), before);
}

TEST_F(BeginnerSceneL10Test, ASecondComputerCannotBeMadeSoNoLessonIsMade) {
  ScriptedEngine engine(thinksForever());
  BeginnerSceneL10* lesson = pushLesson(scripted(engine));
  ASSERT_NE(lesson, nullptr);
  // The first lesson is still running and holds its computer. This creation brings no maker of its
  // own, and the expected answer is null, not a lesson without an opponent.
  EXPECT_EQ(BeginnerSceneL10::create(BeginnerSceneL10::HUMAN, BeginnerSceneL10::COMPUTER, -1, ""), nullptr);
}

}  // namespace
