// The game against the computer, driven whole: scripted touches on the test
// clock against the real engine at level 0 or a scripted engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/FileUtils.h"
#include "platform/HostDevice.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "records/XQJsonFile.h"
#include "scenes/match/ChessbookExport.h"
#include "scenes/match/ComputerFailure.h"
#include "scenes/match/EnemyHeaderView.h"
#include "scenes/match/FightDrawView.h"
#include "scenes/match/FightLoseView.h"
#include "scenes/match/FightWinView.h"
#include "scenes/match/GameOverView.h"
#include "scenes/match/LevelMenu.h"
#include "scenes/match/SelfHeaderView.h"
#include "scenes/match/SettingMenu.h"
#include "services/SettingData.h"
#include "services/UserInfo.h"
#include "tests/scenes/match/FightTest.h"
#include "ui/DialogBox.h"
#include "ui/MenuBox.h"
#include "ui/PopupMessage.h"
#include "ui/SaveIndicator.h"
#include "ui/ShareFileIndicator.h"
#include "ui/TextFieldBox.h"

namespace {

using platform::Point;
using platform::TouchScript;

// Red mates in two whatever black does: a7a8 leaves black's general only
// e9f9, and a chariot to rank 9 mates.
const char* const kMateInTwo = "4k4/9/R8/1R7/9/9/9/9/9/3K5 r";

// Drives a whole match table from outside: a test pushes a fight with a real or scripted engine,
// taps buttons or dispatches events, moves the clock on, and then reads the scene, the popups, the
// stored rows and the calls noted by the fake host. The helpers here build on the inherited ones
// such as pushFight, play, shown and pumpUntil. Where a loop builds a table per case, it leaves
// that table and runs three frames before the next one, so that popups, listeners and settings of
// one case do not reach into another.
class FightSceneTest : public FightTest {
 protected:
  // The player's menu, opened by its button.
  MenuBox* openMenu(FightScene* fight) {
    // One frame after the tap puts the box on stage before it is looked up. The last box found is
    // returned, and null means that the tap opened none.
    TouchScript::tapNode(*fight->getMenuButton());
    director().step();
    std::vector<MenuBox*> menus = shown<MenuBox>();
    return menus.empty() ? nullptr : menus.back();
  }
  // Chooses a menu item; the box answers 0.1 s later.
  void choose(MenuBox* menu, int index) {
    // The menu must not be null, and at() throws for an index past the last button. Running 0.2 s
    // passes the box's delay, so the item's action has happened when this returns.
    TouchScript::tapNode(*menu->getItemButtons().at(index));
    director().runFor(0.2f);
  }
  // One move of the person's and the computer's answer.
  void playAndAwaitReply(FightScene* fight, const std::string& move) {
    // Counted before the move, so the wait needs two more entries: from 0 it ends at 2. Touch is
    // awaited as well, so the caller can play on at once. A failed ASSERT leaves this helper but
    // not the test that called it.
    const size_t before = fight->getBoard()->getHistory().size();
    play(fight->getBoard(), move);
    ASSERT_TRUE(pumpUntil(
        [&] { return fight->getBoard()->getHistory().size() >= before + 2 && fight->getHuman()->isTouchEnabled(); }));
  }
  // A notice is known by its parent: it hangs directly on the UI layer, while buttons nested
  // deeper in a header or a box are passed over. A fight must be running.
  std::vector<platform::Button*> notices() {
    std::vector<platform::Button*> out;
    for (platform::Button* b : shown<platform::Button>())
      if (b->getParent() == runningFight()->getUILayer()) out.push_back(b);
    return out;
  }
  // Hands the codes over in order and then steps one frame. Codes given in one call have no frame
  // between them; separate calls do.
  void reward(const char* placement, std::vector<int> codes) {
    for (int code : codes) Ads::getInstance()->dispatchAdsResult(placement, code, "");
    director().step();
  }
};

// ---- the table ----

TEST_F(FightSceneTest, SeatingFollowsPlayAsBlack) {
  struct Case {
    bool black;
    float rotation;
    Piece::Side enemy;
  };
  for (const Case& c : {Case{false, 0, Piece::BLACK}, Case{true, 180, Piece::WHITE}}) {
    SCOPED_TRACE(c.black);
    SettingData::getInstance()->setBlackEnabled(c.black);
    // This engine gives no move, so the table stays as it was seated while it is examined.
    ScriptedEngine engine(thinksForever());
    FightScene* fight = pushFight(scripted(engine));
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->isPlayerBlack(), c.black);
    EXPECT_EQ(fight->getBoard()->getRotation(), c.rotation);
    EXPECT_EQ(fight->getHuman()->side, c.black ? 1 : 0);
    EXPECT_EQ(fight->getTipCount(), 3);
    EXPECT_EQ(fight->getRegretCount(), 3);
    // Red moves first: with the player on black the computer is asked at once.
    EXPECT_EQ(engine.waitFor("go", 1, c.black ? 2000 : 300), c.black);
    // The person may touch the pieces at once on red, but on black must wait for the computer's
    // first move.
    EXPECT_EQ(fight->getHuman()->isTouchEnabled(), !c.black);
    // The header views come before the game layer, which announces the first turn.
    const auto& ui = fight->getUILayer()->getChildren();
    // Gives a node's index among the UI layer's children. A header that was not added gets the
    // list's length, so it fails the comparisons below.
    const auto at = [&ui](const platform::Node* n) { return std::find(ui.begin(), ui.end(), n) - ui.begin(); };
    EXPECT_LT(at(fight->getEnemyHeader()), at(fight->getGameLayer()));
    EXPECT_LT(at(fight->getSelfHeader()), at(fight->getGameLayer()));
    EXPECT_TRUE(platform::HostDevice::getInstance().isKeepScreenOn());
    const Lines inits = host->calls("initAds");
    // Guards the end() - 2 below. The last two calls are compared, so earlier ones do not matter.
    ASSERT_GE(inits.size(), 2u);
    EXPECT_EQ(Lines(inits.end() - 2, inits.end()), (Lines{"initAds REWARD", "initAds VIDEO"}));
    // The screen is kept on for the length of a fight, so the flag has to drop once the table is
    // gone.
    director().popToRootScene();
    director().runFrames(3);
    EXPECT_FALSE(platform::HostDevice::getInstance().isKeepScreenOn());
    // A new fake starts with no recorded calls, so the second case cannot pass on the initAds
    // lines of the first.
    host = std::make_unique<MatchHostFake>();
  }
}

TEST_F(FightSceneTest, PreloadAnswersOnceAllThreePicturesAreIn) {
  // The second round asks again when the first has already loaded the pictures, which must lead to
  // one answer as well.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int done = 0;
    FightScene::preload([&done] { ++done; });
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }, 10));
    // Gives a surplus answer time to arrive: a callback per picture would bring the count to 3.
    director().runFrames(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(FightScene::preload_counter, 0) << "ready for the next preload";
    for (const char* picture : {"common/background.jpg", "common/chessboard.png", "common/menu.png"})
      EXPECT_NE(platform::TextureCache::getInstance().getTextureForKey(picture), nullptr) << picture;
  }
}

TEST_F(FightSceneTest, LevelsAreTheStoredOneOrClampedToTheEight) {
  UserInfo::getInstance()->setUserLevel(5);
  struct Case {
    int given;
    int level;
  };
  // -1 takes the stored level 5, 2 is used as given, and 42 is cut to 7, the highest of the levels
  // 0 to 7.
  for (const Case& c : {Case{-1, 5}, Case{2, 2}, Case{42, 7}}) {
    SCOPED_TRACE(c.given);
    ScriptedEngine engine(thinksForever());
    FightScene* fight = pushFight(scripted(engine), c.given);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->getLevel(), c.level);
    // The think time is looked up by level, so the level has to be within range before it is used
    // as an index.
    EXPECT_EQ(fight->getComputer()->getThinkTime(), AIPlayer::LEVEL_SECONDS[c.level]);
    director().popToRootScene();
    director().runFrames(3);
  }
}

// ---- a whole game ----

TEST_F(FightSceneTest, AGameAgainstLevelZeroEndsInTheWinPopupWithThePicture) {
  // pushFight is given -1 below, which makes the table take this stored level.
  UserInfo::getInstance()->setUserLevel(0);
  recordEvents();
  FightScene* fight = pushFight(patientEngine(), -1, kMateInTwo);
  ASSERT_NE(fight, nullptr);
  ASSERT_TRUE(awaitHumanTurn(fight));
  play(fight->getBoard(), "a7a8");
  ASSERT_TRUE(awaitHumanTurn(fight));
  // The reply is forced, so it can be compared exactly even with a real engine: the chariot on a8
  // covers e8, and red's general on d0 bars d9 along the open file, which leaves f9.
  ASSERT_EQ(fight->getBoard()->getHistory().size(), 2u);
  EXPECT_EQ(fight->getBoard()->getFenWithMove(), std::string(kMateInTwo) + " moves a7a8 e9f9");
  const std::string mate = mateInOne(fight->getBoard());
  // An empty string means that no mating move was found, and there would be nothing to play.
  ASSERT_FALSE(mate.empty());
  play(fight->getBoard(), mate);
  director().runFrames(3);

  EXPECT_EQ(count("EV_GAMEOVER:WIN:WHITE"), 1);
  // EV_MATED names the side that gives mate, here red, which is also the winner in EV_GAMEOVER.
  EXPECT_EQ(count("EV_MATED:WHITE"), 1);
  ASSERT_EQ(shown<FightWinView>().size(), 1u);
  EXPECT_EQ(UserInfo::getInstance()->getFightSceneWin(), 1);
  // The popup shows the board as it ended, captured at 0.7.
  platform::Texture2D* picture = platform::TextureCache::getInstance().getTextureForKey(GameOverView::captureKey());
  ASSERT_NE(picture, nullptr);
  // The width is scaled and rounded up: a board 1001 wide gives 700.7 and so 701 pixels. One pixel
  // of tolerance allows for rounding elsewhere.
  EXPECT_NEAR(picture->getPixelsWide(), std::ceil(fight->getBoard()->getContentSize().width * 0.7f), 1);
  ASSERT_NE(shown<FightWinView>()[0]->getBoardPicture(), nullptr);
  // The picture is handed to the popup through the texture cache, and no capture file may be left
  // in the writable directory.
  EXPECT_FALSE(std::ifstream(platform::FileUtils::getInstance()->getWritablePath() + "capture.png").good());
}

TEST_F(FightSceneTest, TheResultPopupFollowsThePlayersSide) {
  struct Case {
    bool black;
    const char* result;
    const char* view;
  };
  // The payload names the winner, so one string means different popups for the two seats:
  // "WIN:BLACK" is a loss on red and a win on black. An empty result names nobody and is shown as
  // a loss, not as a draw.
  const Case cases[] = {{false, "WIN:WHITE", "win"}, {false, "WIN:BLACK", "lose"}, {false, "DRAW:", "draw"},
                        {true, "WIN:BLACK", "win"},  {true, "WIN:WHITE", "lose"},  {false, "", "lose"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.result) + (c.black ? " black" : " red"));
    SettingData::getInstance()->setBlackEnabled(c.black);
    ScriptedEngine engine(thinksForever());
    FightScene* fight = pushFight(scripted(engine));
    ASSERT_NE(fight, nullptr);
    // The event's payload is a pointer to a std::string, so the literal from the case is first
    // made into one.
    const std::string result = c.result;
    director().getEventDispatcher().dispatchCustomEvent("EV_GAMEOVER", &result);
    EXPECT_TRUE(shown<GameOverView>().empty()) << "the popup comes on the next frame";
    director().runFrames(2);
    const std::string view = c.view;
    // The three counts together also catch a second popup shown beside the right one.
    EXPECT_EQ(shown<FightWinView>().size(), view == "win" ? 1u : 0u);
    EXPECT_EQ(shown<FightLoseView>().size(), view == "lose" ? 1u : 0u);
    EXPECT_EQ(shown<FightDrawView>().size(), view == "draw" ? 1u : 0u);
    director().popToRootScene();
    director().runFrames(3);
  }
}

// ---- notices and the bubble ----

TEST_F(FightSceneTest, NoticesStandWhereTheirEventSaysAndFade) {
  ScriptedEngine engine(thinksForever());
  FightScene* fight = pushFight(scripted(engine));
  ASSERT_NE(fight, nullptr);
  // Positions are worked out from the design size and origin, so the test holds for whatever
  // visible area the scene gets.
  const platform::Size size = fight->getDesignSize();
  const Point o = fight->getDesignOrigin();
  struct Case {
    const char* event;
    const char* payload;
    const char* key;
    float y;
    float wait;
  };
  // The side in EV_CHECKED picks the height: with an origin of 0 and a height of 1920, "WHITE"
  // stands at 1280 and "BLACK" at 640. Notices of illegal moves stand in the middle, at 960. The
  // last number is how long a notice stands before it fades.
  const Case cases[] = {
      {"EV_CHECKED", "WHITE", "checked", o.y + 2 * size.height / 3, 0.5f},
      {"EV_CHECKED", "BLACK", "checked", o.y + size.height / 3, 0.5f},
      {"EV_MATED", "WHITE", "mated", o.y + 2 * size.height / 3, 0.5f},
      {"EV_ILLEGAL", "WHITE", "Illegal move", o.y + size.height / 2, 1},
      {"EV_ILLEGAL_CHECKING", "WHITE", "Will be checked", o.y + size.height / 2, 1},
      {"EV_ILLEGAL_REPEAT", "DRAW:", "Perpetual check, game over!", o.y + size.height / 2, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + c.payload);
    const std::string payload = c.payload;
    director().getEventDispatcher().dispatchCustomEvent(c.event, &payload);
    std::vector<platform::Button*> now = notices();
    // Exactly one, which also shows that the notice of the case before has been removed.
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0]->getTitleText(), text(c.key));
    EXPECT_FLOAT_EQ(now[0]->getPosition().x, o.x + size.width / 2);
    EXPECT_FLOAT_EQ(now[0]->getPosition().y, c.y);
    // The fade takes about half a second after the wait. For a wait of 0.5 s the notice must still
    // be there at 0.9 s and be gone at 1.1 s.
    director().runFor(c.wait + 0.4f);
    EXPECT_EQ(notices().size(), 1u) << "still fading";
    director().runFor(0.2f);
    EXPECT_TRUE(notices().empty());
  }
}

TEST_F(FightSceneTest, TheBubbleShowsTenSecondsIntoTheComputersTurnForFive) {
  // On black the person waits first, so the computer's turn, and with it the time to the bubble,
  // starts with the table.
  SettingData::getInstance()->setBlackEnabled(true);
  ScriptedEngine engine(thinksForever());
  FightScene* fight = pushFight(scripted(engine), 7);
  ASSERT_NE(fight, nullptr);
  // Looked up anew at each call, since the bubble is added and removed as the clock runs and a
  // kept pointer could outlive it.
  auto bubble = [fight] { return fight->getUILayer()->getChildByTag(FightScene::BUBBLE_TAG); };
  // Stops just short of the ten seconds; the next 0.2 s passes them, at 10.1 s.
  director().runFor(9.9f);
  EXPECT_EQ(bubble(), nullptr);
  director().runFor(0.2f);
  ASSERT_NE(bubble(), nullptr);
  std::vector<platform::Text*> words = platform::SceneInspector::findAllOf<platform::Text>(*bubble());
  ASSERT_EQ(words.size(), 1u);
  bool known = false;
  // Which of the twelve texts is shown is left open, so the test accepts any one of them.
  for (int i = 1; i <= 12; ++i) known = known || words[0]->getString() == text("Let me think..." + std::to_string(i));
  EXPECT_TRUE(known) << words[0]->getString();
  // The clock is now at 14.9 s, still within the bubble's five seconds. Another 0.3 s brings it to
  // 15.2 s, past the end at 15 s.
  director().runFor(4.8f);
  EXPECT_NE(bubble(), nullptr);
  director().runFor(0.3f);
  EXPECT_EQ(bubble(), nullptr);
  // This reaches 25.2 s, just after the second bubble is due: 10 s plus the 15 s period.
  director().runFor(10);
  EXPECT_NE(bubble(), nullptr) << "again every 15 s";
  // The end of the game takes it away at once.
  const std::string result = "WIN:BLACK";
  director().getEventDispatcher().dispatchCustomEvent("EV_GAMEOVER", &result);
  EXPECT_EQ(bubble(), nullptr);
  // Longer than one period of 15 s, so a repeating timer left running would show another bubble.
  director().runFor(20);
  EXPECT_EQ(bubble(), nullptr);
}

// ---- the menu, take-backs and hints ----

TEST_F(FightSceneTest, TheMenuOffersHelpOnlyOnThePlayersTurn) {
  SettingData::getInstance()->setBlackEnabled(true);
  ScriptedEngine engine(thinksForever());
  FightScene* fight = pushFight(scripted(engine), 7);
  ASSERT_NE(fight, nullptr);
  MenuBox* menu = openMenu(fight);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->getItemButtons().size(), 7u);
  // While the computer thinks, items 0 to 2 are off, among them the take-back at 0 and the hint at
  // 1, and items 3 to 6 stay on.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(menu->getItemButtons()[i]->isEnabled(), i >= 3) << i;
  // Item 5 opens the level menu, which works during the computer's turn too.
  choose(menu, 5);
  std::vector<LevelMenu*> levels = shown<LevelMenu>();
  EXPECT_EQ(levels.size(), 1u);
}

TEST_F(FightSceneTest, ADrawOfferTurnsTheMenuButtonOffUntilAnswered) {
  ScriptedEngine engine(thinksForever());
  FightScene* fight = pushFight(scripted(engine));
  ASSERT_NE(fight, nullptr);
  // The order matters: REPLY has to find the button turned off by REQUEST, or it would prove
  // nothing.
  for (const char* payload : {"REQUEST", "REPLY"}) {
    const std::string p = payload;
    director().getEventDispatcher().dispatchCustomEvent("EV_DRAW_EVENT", &p);
    EXPECT_EQ(fight->getMenuButton()->isEnabled(), p == "REPLY") << payload;
  }
}

TEST_F(FightSceneTest, ThreeTakeBacksThenOneForEachEarnedReward) {
  UserInfo::getInstance()->setUserLevel(0);
  recordEvents();
  FightScene* fight = pushFight();
  ASSERT_NE(fight, nullptr);
  ASSERT_TRUE(awaitHumanTurn(fight));
  // One pointer serves the whole test, because a take-back changes the board in place and builds
  // no new one.
  const Board* board = fight->getBoard();
  // A take-back removes two plies, the person's move and the reply, so the history goes from 2 to
  // 0 and the person is to move again. The counter runs from 3 to 2, 1 and 0.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    playAndAwaitReply(fight, "h2e2");
    choose(openMenu(fight), 0);
    ASSERT_TRUE(awaitHumanTurn(fight));
    EXPECT_TRUE(board->getHistory().empty());
    EXPECT_EQ(fight->getRegretCount(), 2 - i);
  }
  // Leaves two plies on the board for the offers below, so that a history still at 2 shows that
  // nothing was taken back.
  playAndAwaitReply(fight, "h2e2");

  // None left: the offer. Cancel gives nothing.
  choose(openMenu(fight), 0);
  ASSERT_TRUE(tapButton("Cancel"));
  EXPECT_EQ(board->getHistory().size(), 2u);

  // Neither placement loaded: the network message.
  choose(openMenu(fight), 0);
  // Accepts the offer. With no placement loaded, a message with an OK of its own comes up instead
  // of a video, and the second tap closes it.
  ASSERT_TRUE(tapButton("OK"));
  EXPECT_NE(button("OK"), nullptr);
  EXPECT_EQ(shown<PopupMessage>().size(), 1u);
  ASSERT_TRUE(tapButton("OK"));
  EXPECT_TRUE(host->calls("showAds").empty());

  // The rewarded video: closed before the reward, nothing.
  host->setLoaded({"REWARD", "VIDEO"});
  choose(openMenu(fight), 0);
  ASSERT_TRUE(tapButton("OK"));
  EXPECT_EQ(host->calls("showAds"), (Lines{"showAds REWARD"}));
  reward("REWARD", {ADS_SHOWN, ADS_HIDDEN});
  // Outlasts the 0.8 s delay of a granted take-back, so one given by mistake would have happened
  // by now.
  director().runFor(1);
  EXPECT_EQ(fight->getRegretCount(), 0);
  // These are the three from the loop above; making an offer sends no EV_REGRET.
  EXPECT_EQ(count("EV_REGRET"), 3);
  EXPECT_EQ(board->getHistory().size(), 2u);

  // Earned and closed: the take-back comes 0.8 s after the close.
  choose(openMenu(fight), 0);
  ASSERT_TRUE(tapButton("OK"));
  reward("REWARD", {ADS_REWARDED});
  // The reward is booked as soon as it is earned, while its use waits for the video to close.
  EXPECT_EQ(fight->getRegretCount(), 1);
  reward("REWARD", {ADS_HIDDEN});
  // At 0.7 s after the close nothing has happened yet; at 0.9 s the fourth EV_REGRET is out, and
  // the earned take-back is spent, from 1 back to 0.
  director().runFor(0.7f);
  EXPECT_EQ(count("EV_REGRET"), 3);
  director().runFor(0.2f);
  EXPECT_EQ(count("EV_REGRET"), 4);
  ASSERT_TRUE(awaitHumanTurn(fight));
  EXPECT_TRUE(board->getHistory().empty());
  EXPECT_EQ(fight->getRegretCount(), 0);

  // Only the full-screen video: that one is shown.
  host->setLoaded({"VIDEO"});
  playAndAwaitReply(fight, "h2e2");
  choose(openMenu(fight), 0);
  ASSERT_TRUE(tapButton("OK"));
  // The host's list keeps growing: the two REWARD entries come from the offers above, and the last
  // entry is the new one.
  EXPECT_EQ(host->calls("showAds"), (Lines{"showAds REWARD", "showAds REWARD", "showAds VIDEO"}));
}

// An engine that plays one fixed opening, the move of each ply, and answers a
// search only once the test lets it: what the table does while a hint is
// on its way is seen however fast the machine answers.
class HeldEngine {
 public:
  // Starts without permits, so the first search waits for letGo.
  HeldEngine() : _permits(std::make_shared<std::atomic<int>>(0)), _engine(script(_permits)) {}
  // Adds 1048576 permits, enough for a search that still waits to get through, so the engine's
  // thread is not stuck in the script's loop. The body runs before the members are destroyed, so
  // this comes ahead of the end of _engine.
  ~HeldEngine() { letGo(1 << 20); }
  // Adds to the permits still left, so they can be given before the searches that use them:
  // letGo(2) covers a hint and the answer to it.
  void letGo(int searches) { *_permits += searches; }
  AIPlayer::Engine body() const { return _engine.body(); }

 private:
  // Static, and handed the counter by shared pointer, so the script holds no pointer to this
  // object and keeps what it needs alive by itself.
  static ScriptedEngine::Script script(std::shared_ptr<std::atomic<int>> permits) {
    // Kept behind a shared pointer, so that a lambda that is not mutable can change it and copies
    // of the script see the same value.
    auto plies = std::make_shared<size_t>(0);
    return [permits, plies](const std::string& line) -> std::vector<std::string> {
      static const char* const kLine[] = {"h2e2", "h7e7", "b0c2", "b9c7", "h0g2",
                                          "h9g7", "i0h0", "i9h9", "a0a1", "a9a8"};
      if (line.rfind("position", 0) == 0) {
        // Counts the spaces from the word "moves" on, one before each move: " moves h2e2 h7e7"
        // gives 2, so the next search answers kLine[2], b0c2. A position without moves gives 0 and
        // so the first move, h2e2.
        const size_t moves = line.find(" moves ");
        *plies = moves == std::string::npos ? 0 : std::count(line.begin() + moves + 1, line.end(), ' ');
        return {};
      }
      // Other commands are answered at once. A search goes on to the loop below and blocks the
      // engine's thread there, looking for a permit every millisecond.
      if (line.rfind("go", 0) != 0) return ScriptedEngine::standard(line);
      while (permits->load() <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // The test of the counter and this decrement are two separate steps, so the count is right
      // as long as one search runs at a time.
      --*permits;
      // Past the ten moves of the line there is nothing to play, and the index would leave the
      // array. The test below needs eight: four rounds of a hint and an answer.
      if (*plies >= std::size(kLine)) return {"nobestmove"};
      return {std::string("bestmove ") + kLine[*plies]};
    };
  }
  // Has to be declared before _engine: members are initialised in this order, and the engine's
  // script copies the pointer.
  std::shared_ptr<std::atomic<int>> _permits;
  ScriptedEngine _engine;
};

TEST_F(FightSceneTest, HintsPlayTheComputersMoveForThePlayerThenAskForAVideo) {
  UserInfo::getInstance()->setUserLevel(0);
  recordEvents();
  HeldEngine engine;
  FightScene* fight = pushFight(
      [body = engine.body()] {
        AIPlayer::Timing t = QuickTiming();
        // Searches are held on purpose here, so the grace is long enough that a held one is not
        // taken for an engine that has stopped answering.
        t.searchGraceMs = 15000;
        return AIPlayer::create(body, t);
      },
      0);
  ASSERT_NE(fight, nullptr);
  ASSERT_TRUE(awaitHumanTurn(fight));
  const Board* board = fight->getBoard();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const size_t before = board->getHistory().size();
    choose(openMenu(fight), 1);
    // While a hint is on its way, neither the menu nor the pieces can be used, so no second hint
    // and no move of the person's can cross it.
    EXPECT_TRUE(fight->isHintPending());
    EXPECT_FALSE(fight->getMenuButton()->isEnabled());
    EXPECT_FALSE(fight->getHuman()->isTouchEnabled());
    engine.letGo(2);  // the hint, then the computer's answer to it
    ASSERT_TRUE(
        pumpUntil([&] { return board->getHistory().size() >= before + 2 && fight->getHuman()->isTouchEnabled(); }));
    EXPECT_TRUE(fight->getMenuButton()->isEnabled());
    EXPECT_EQ(fight->getTipCount(), 2 - i);
  }
  // The hint is played as red's own move, so a move that did not fit the position would show up as
  // this event.
  EXPECT_EQ(count("EV_ILLEGAL:WHITE"), 0);

  host->setLoaded({"VIDEO"});
  choose(openMenu(fight), 1);
  ASSERT_TRUE(tapButton("OK"));
  EXPECT_EQ(host->calls("showAds"), (Lines{"showAds VIDEO"}));
  const size_t before = board->getHistory().size();
  reward("VIDEO", {ADS_REWARDED, ADS_HIDDEN});
  // Reward and close came in one call, yet the hint is still unused after that frame. It is spent
  // a little later, within the 0.9 s that follow.
  EXPECT_EQ(fight->getTipCount(), 1);
  director().runFor(0.9f);
  EXPECT_EQ(fight->getTipCount(), 0) << "the granted hint is used at once";
  // Two permits again, for the granted hint and for the computer's answer.
  engine.letGo(2);
  ASSERT_TRUE(
      pumpUntil([&] { return board->getHistory().size() >= before + 2 && fight->getHuman()->isTouchEnabled(); }));
}

TEST_F(FightSceneTest, AHintWithoutAMoveGivesTheTurnBack) {
  for (const char* answer : {"nobestmove", ""}) {
    SCOPED_TRACE(answer);
    recordEvents();
    const std::string reply = answer;
    // Covers two ways of having no move: saying so at once, and staying silent on "go" until
    // "stop" asks for an answer.
    ScriptedEngine engine([reply](const std::string& line) -> Lines {
      if (line.rfind("go", 0) == 0) return reply.empty() ? Lines{} : Lines{reply};
      if (line == "stop") return {"nobestmove"};
      return ScriptedEngine::standard(line);
    });
    FightScene* fight = pushFight(scripted(engine), 0);
    ASSERT_NE(fight, nullptr);
    ASSERT_TRUE(fight->getHuman()->isTouchEnabled());
    director().getEventDispatcher().dispatchCustomEvent("EV_TIP");
    EXPECT_FALSE(fight->getHuman()->isTouchEnabled());
    // The silent engine has to be timed out and stopped first, so this wait has a limit of its
    // own.
    ASSERT_TRUE(pumpUntil([&] { return !fight->isHintPending(); }, 10));
    EXPECT_TRUE(fight->getHuman()->isTouchEnabled());
    EXPECT_TRUE(fight->getMenuButton()->isEnabled());
    // A hint that brings no move is still used up, from 3 to 2.
    EXPECT_EQ(fight->getTipCount(), 2);
    EXPECT_EQ(count("EV_ILLEGAL:WHITE"), 0);
    EXPECT_TRUE(fight->getBoard()->getHistory().empty());
    // The player moves on as usual.
    play(fight->getBoard(), "h2e2");
    EXPECT_EQ(fight->getBoard()->getHistory().size(), 1u);
    director().popToRootScene();
    director().runFrames(3);
    // The counts are taken over the whole list, so events of the first answer must not carry over
    // to the second.
    events.clear();
  }
}

// The engine holds the hint's answer until the game is over: when it comes
// it changes nothing, so the menu button stays off behind the result popup
// and no move is played for the player.
TEST_F(FightSceneTest, AHintThatArrivesAfterTheGameEndedChangesNothing) {
  // Set by the test and polled by the engine's thread, hence atomic. The guard named release sets
  // it too: a shared_ptr runs its deleter even for a null pointer, and since it is declared after
  // the engine it goes first, also when an ASSERT ends the test early.
  auto released = std::make_shared<std::atomic<bool>>(false);
  ScriptedEngine engine([released](const std::string& line) -> Lines {
    if (line.rfind("go", 0) == 0) {
      while (!released->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return {"bestmove h2e2"};
    }
    return ScriptedEngine::standard(line);
  });
  // The engine's thread is let go whatever happens, so the table can close.
  std::shared_ptr<void> release(nullptr, [released](void*) { released->store(true); });
  // The late answer may change nothing on the table, so the log is what shows that it arrived: the
  // wait below looks for a line starting with "TIP:".
  platform::LogCapture log;
  recordEvents();
  FightScene* fight = pushFight(scripted(engine), 0);
  ASSERT_NE(fight, nullptr);
  ASSERT_TRUE(fight->getHuman()->isTouchEnabled());
  dispatch("EV_TIP");
  // The search must be under way before the game ends, or there would be no late answer to deal
  // with.
  ASSERT_TRUE(engine.waitFor("go"));
  // Red, the person's side, resigns, which makes black the winner and brings up the losing popup.
  fight->getGameLayer()->onPlayerWhiteResignRequest();
  ASSERT_EQ(count("EV_GAMEOVER:WIN:BLACK"), 1);
  director().runFrames(2);
  ASSERT_EQ(shown<FightLoseView>().size(), 1u);
  ASSERT_FALSE(fight->getMenuButton()->isEnabled());

  released->store(true);
  ASSERT_TRUE(pumpUntil([&] {
    for (const std::string& line : log.lines())
      if (line.rfind("TIP:", 0) == 0) return true;
    return false;
  }));
  // Gives an effect of the answer time to appear before the checks that there is none.
  director().runFrames(2);
  EXPECT_FALSE(fight->getMenuButton()->isEnabled());
  EXPECT_FALSE(fight->getHuman()->isTouchEnabled());
  EXPECT_TRUE(fight->getBoard()->getHistory().empty());
  EXPECT_EQ(count("EV_ILLEGAL:WHITE"), 0);
  // Still the one popup of the resignation.
  EXPECT_EQ(shown<GameOverView>().size(), 1u);
}

TEST_F(FightSceneTest, ALevelChangeAppliesToTheNextSearchWithoutARestart) {
  UserInfo::getInstance()->setUserLevel(2);
  // A streak above 0 is needed to see whether a change of level resets it.
  UserInfo::getInstance()->setFightSceneWinCont(2);
  ScriptedEngine engine(thinksForever());
  FightScene* fight = pushFight(scripted(engine));
  ASSERT_NE(fight, nullptr);
  struct Case {
    int chosen;
    int level;
    int streak;
  };
  // Choosing the current level keeps the streak of 2, and choosing another sets it to 0, where it
  // stays for the later rows. 42 is cut to 7, and -3 is raised to 0.
  for (const Case& c : {Case{2, 2, 2}, Case{5, 5, 0}, Case{42, 7, 0}, Case{-3, 0, 0}}) {
    SCOPED_TRACE(c.chosen);
    int chosen = c.chosen;
    // The event carries a pointer to the chosen int, as it comes from the player, before it is
    // brought into range.
    director().getEventDispatcher().dispatchCustomEvent("EV_LEVEL_CHANGE", &chosen);
    EXPECT_EQ(fight->getLevel(), c.level);
    EXPECT_EQ(UserInfo::getInstance()->getUserLevel(), c.level);
    EXPECT_EQ(UserInfo::getInstance()->getFightSceneWinCont(), c.streak);
    EXPECT_EQ(fight->getComputer()->getThinkTime(), AIPlayer::LEVEL_SECONDS[c.level]);
    EXPECT_EQ(fight->getEnemyHeader()->getLevelText()->getString(), text("level_" + std::to_string(c.level)));
  }
  // The same scene object still runs, so the level was changed in place.
  EXPECT_EQ(runningFight(), fight);
}

// ---- leaving ----

// Leaving removes every listener the table added (its own, its header
// views', its popups'), whichever way the player goes: none is left holding
// a scene that is gone.
TEST_F(FightSceneTest, LeavingLeavesNoListenerOfTheTable) {
  // Taken before a table exists, so listeners that are there anyway belong to both sides of the
  // comparison.
  const std::vector<std::string> before = director().getEventDispatcher().customListenerNames();
  for (bool fromTheResult : {false, true}) {
    SCOPED_TRACE(fromTheResult ? "back to home from the result" : "home from the menu");
    ScriptedEngine engine(thinksForever());
    FightScene* fight = pushFight(scripted(engine));
    ASSERT_NE(fight, nullptr);
    // Shows that the table did add listeners; without this the comparison at the end would also
    // pass for a table that adds none.
    EXPECT_NE(director().getEventDispatcher().customListenerNames(), before);
    if (fromTheResult) {
      const std::string result = "WIN:WHITE";
      director().getEventDispatcher().dispatchCustomEvent("EV_GAMEOVER", &result);
      director().runFrames(2);
      ASSERT_TRUE(tapButton("back to home"));
    } else {
      dispatch("EV_HOMEPAGE");
    }
    director().runFrames(3);
    ASSERT_EQ(director().getRunningScene(), scene);
    EXPECT_EQ(director().getEventDispatcher().customListenerNames(), before);
  }
}

// ---- keeping and resuming ----

TEST_F(FightSceneTest, LeavingKeepsARunningGameOnly) {
  UserInfo::getInstance()->setUserLevel(0);
  // Before any move: nothing kept.
  FightScene* fight = pushFight();
  ASSERT_NE(fight, nullptr);
  ASSERT_TRUE(awaitHumanTurn(fight));
  dispatch("EV_HOMEPAGE");
  director().runFrames(3);
  EXPECT_EQ(director().getRunningScene(), scene);
  EXPECT_TRUE(rowsOfType(UserData::SAVE_FIGHT_RUNNING).empty());

  // After a move: the whole state.
  fight = pushFight();
  ASSERT_TRUE(awaitHumanTurn(fight));
  playAndAwaitReply(fight, "h2e2");
  const std::string position = fight->getBoard()->getFenWithMove();
  // The engine's reply is not known in advance, so the start is compared up to the space after
  // h2e2, which also proves that a reply follows.
  EXPECT_EQ(position.rfind(Board::START_FEN + " moves h2e2 ", 0), 0u) << position;
  // Uses one hint, so that the stored row has to show 2, the counter as it stands, and not the 3
  // of a new game.
  director().getEventDispatcher().dispatchCustomEvent("EV_TIP");
  ASSERT_TRUE(pumpUntil([&] { return !fight->isHintPending(); }));
  // Read before leaving, because the header is gone with its scene afterwards.
  const int seconds = fight->getSelfHeader()->getTime();
  dispatch("EV_HOMEPAGE");
  director().runFrames(3);
  std::vector<UserData::SaveElement> rows = rowsOfType(UserData::SAVE_FIGHT_RUNNING);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].roleWhite, FightScene::HUMAN);
  EXPECT_EQ(rows[0].roleBlack, FightScene::COMPUTER);
  EXPECT_EQ(rows[0].level, 0);
  // The hint was played after the position was noted, so the stored moves go on beyond it and just
  // the beginning can be compared.
  EXPECT_EQ(rows[0].content.rfind(position, 0), 0u);
  EXPECT_EQ(rows[0].time, seconds);
  EXPECT_EQ(rows[0].tip, 2);
  EXPECT_EQ(rows[0].regret, 3);
  // A row left here would be resumed by the next pushFight, and the last part would not begin with
  // a new game.
  UserData::getInstance()->deleteSaveElement(rows[0].id);

  // Over: the back key keeps nothing.
  fight = pushFight();
  ASSERT_TRUE(awaitHumanTurn(fight));
  playAndAwaitReply(fight, "h2e2");
  const std::string result = "WIN:BLACK";
  director().getEventDispatcher().dispatchCustomEvent("EV_GAMEOVER", &result);
  director().runFrames(2);
  dispatch("EV_HOMEPAGE");
  director().runFrames(3);
  EXPECT_TRUE(rowsOfType(UserData::SAVE_FIGHT_RUNNING).empty());
}

TEST_F(FightSceneTest, AKeptGameComesBackOnceWithItsCountersAndClock) {
  UserData::SaveElement row;
  row.type = UserData::SAVE_FIGHT_RUNNING;
  row.roleWhite = FightScene::COMPUTER;
  row.roleBlack = FightScene::HUMAN;
  row.level = 5;
  row.content = Board::START_FEN + " moves h2e2";
  row.time = 95;
  row.step = 12;
  row.tip = 2;
  row.regret = 0;
  // The two rows differ in level alone, so the 5 found below shows that the one stored last is
  // resumed.
  UserData::SaveElement older = row;
  older.level = 3;
  keep(older);
  keep(row);
  ScriptedEngine engine(thinksForever());
  FightScene* fight = pushFight(scripted(engine));
  ASSERT_NE(fight, nullptr);
  EXPECT_TRUE(rowsOfType(UserData::SAVE_FIGHT_RUNNING).empty()) << "every kept row is consumed";
  EXPECT_TRUE(fight->isPlayerBlack());
  EXPECT_EQ(fight->getBoard()->getRotation(), 180);
  EXPECT_EQ(fight->getLevel(), 5);
  EXPECT_EQ(fight->getTipCount(), 2);
  EXPECT_EQ(fight->getRegretCount(), 0);
  EXPECT_EQ(fight->getBoard()->getFenWithMove(), row.content);
  EXPECT_EQ(fight->getSelfHeader()->getStep(), 12);
  // The clock goes on from the stored 95 s and may have moved already, so the exact value is not
  // fixed.
  EXPECT_GE(fight->getSelfHeader()->getTime(), 95);
  EXPECT_TRUE(fight->getHuman()->isTouchEnabled()) << "black to move";

  // Leaving again keeps the new state.
  dispatch("EV_HOMEPAGE");
  director().runFrames(3);
  std::vector<UserData::SaveElement> rows = rowsOfType(UserData::SAVE_FIGHT_RUNNING);
  // One row, not three: the two consumed at the start have not come back.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].level, 5);
  EXPECT_EQ(rows[0].tip, 2);
  EXPECT_EQ(rows[0].regret, 0);
  EXPECT_GE(rows[0].time, 95);
}

// A damaged row cannot be played on; the store that can be written is rid of
// it, so it is not read (and logged) on every visit.
TEST_F(FightSceneTest, ADamagedKeptGameIsSkippedAndDeleted) {
  struct Case {
    const char* name;
    int white;
    int black;
    std::string content;
  };
  // Each row breaks one rule: there must be one person and one computer, a readable position with
  // its generals, and legal moves. In the last one a0a5 would take red's chariot through its own
  // soldier on a3.
  const Case cases[] = {
      {"two people", 0, 0, Board::START_FEN + " moves h2e2"},
      {"unknown role", 0, 7, Board::START_FEN},
      {"not a position", 0, 1, "garbage"},
      {"no general", 0, 1, "9/9/9/9/9/9/9/9/9/9 r"},
      {"illegal move", 0, 1, Board::START_FEN + " moves a0a5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from an empty table, so that what is found afterwards can come from this case alone.
    UserData::getInstance()->clearSaveTbl();
    UserData::SaveElement row;
    row.type = UserData::SAVE_FIGHT_RUNNING;
    row.roleWhite = c.white;
    row.roleBlack = c.black;
    row.content = c.content;
    row.level = 99;
    // Makes sure that the row was stored; otherwise finding none later would not show that it was
    // deleted.
    ASSERT_GT(keep(row), 0);
    ScriptedEngine engine(thinksForever());
    FightScene* fight = pushFight(scripted(engine));
    ASSERT_NE(fight, nullptr);
    // The fallback is a new game from the opening position, with the person on red.
    EXPECT_EQ(fight->getBoard()->getFenWithMove(), Board::START_FEN);
    EXPECT_FALSE(fight->isPlayerBlack());
    EXPECT_TRUE(rowsOfType(UserData::SAVE_FIGHT_RUNNING).empty());
    director().popToRootScene();
    director().runFrames(3);
  }
}

TEST_F(FightSceneTest, AKeptGameStaysWhenTheTableCannotBeBuilt) {
  UserData::SaveElement row;
  row.type = UserData::SAVE_FIGHT_RUNNING;
  row.roleWhite = FightScene::HUMAN;
  row.roleBlack = FightScene::COMPUTER;
  row.content = Board::START_FEN + " moves h2e2 h9g7";
  keep(row);
  // The maker supplies no computer player, so the creation fails with null. The row may be
  // consumed only once the table stands, or a failed start would lose the game.
  EXPECT_EQ(FightScene::createWithComputer(FightScene::HUMAN, FightScene::COMPUTER, -1, Board::START_FEN,
                                           [] { return static_cast<AIPlayer*>(nullptr); }),
            nullptr);
  EXPECT_EQ(rowsOfType(UserData::SAVE_FIGHT_RUNNING).size(), 1u);
  ScriptedEngine engine(thinksForever());
  // The second try has a working engine and must resume the very row that the failed one left.
  FightScene* fight = pushFight(scripted(engine));
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->getBoard()->getFenWithMove(), row.content);
  EXPECT_TRUE(rowsOfType(UserData::SAVE_FIGHT_RUNNING).empty());
}

// ---- restarting ----

TEST_F(FightSceneTest, RestartsBuildAFreshTableAfterTheOldOneIsGone) {
  UserInfo::getInstance()->setUserLevel(3);
  // Every search ends at once without a move, so the hint below returns quickly and leaves the
  // board as it is.
  ScriptedEngine engine([](const std::string& line) -> Lines {
    if (line.rfind("go", 0) == 0 || line == "stop") return {"nobestmove"};
    return ScriptedEngine::standard(line);
  });
  FightScene* fight = pushFight(scripted(engine));
  ASSERT_NE(fight, nullptr);
  // Keeps the old scene alive after it is replaced, so its children can still be counted and the
  // new scene cannot get the same address, which would confuse the comparison of pointers.
  platform::RefPtr<FightScene> old(fight);
  // Spends a hint, so that the count of 3 after the restart shows that the counters are new.
  dispatch("EV_TIP");
  ASSERT_TRUE(pumpUntil([&] { return !fight->isHintPending(); }, 10));

  // "again": Cancel keeps the game, OK restarts it on a later frame.
  MenuBox* menu = openMenu(fight);
  ASSERT_NE(menu, nullptr);
  choose(menu, 4);
  ASSERT_TRUE(tapButton("Cancel"));
  EXPECT_EQ(runningFight(), fight);
  choose(openMenu(fight), 4);
  ASSERT_TRUE(tapButton("OK"));
  director().runFrames(2);
  FightScene* next = runningFight();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, fight);
  EXPECT_EQ(old->getChildrenCount(), 0u) << "the old table went first";
  EXPECT_EQ(next->getTipCount(), 3);
  EXPECT_EQ(next->getLevel(), 3);
  EXPECT_NE(next->getComputer(), nullptr);
  // The fixture's scene and the table: a restart replaces the old table and does not stack a new
  // one on top.
  EXPECT_EQ(director().getSceneCount(), 2u);

  // Play as black from the setting menu: the sides change on a later frame.
  choose(openMenu(next), 6);
  std::vector<SettingMenu*> settings = shown<SettingMenu>();
  ASSERT_EQ(settings.size(), 1u);
  // EV_SWITCH carries no side, so the setting has to be stored first for the new table to read.
  SettingData::getInstance()->setBlackEnabled(true);
  dispatch("EV_SWITCH");
  // When the dispatch returns, the old table still runs; the change waits until its listener has
  // finished.
  EXPECT_EQ(runningFight(), next);
  director().runFrames(3);
  ASSERT_NE(runningFight(), next);
  EXPECT_TRUE(runningFight()->isPlayerBlack());
  EXPECT_EQ(director().getSceneCount(), 2u);
}

// ---- a computer without a move ----

// An engine that never answers a search, and one that dies at its first:
// after the time-out and one retry the computer has no move, which is no
// result at all. The player is told and offered a new game.
TEST_F(FightSceneTest, AComputerWithoutAMoveCountsNothingAndOffersANewGame) {
  // silent is left empty, so a search gets no line at all. The loop goes over pointers to the two
  // lists, and the trace tells them apart by address.
  const std::vector<std::string> silent, dies = {ScriptedEngine::DIES};
  for (const std::vector<std::string>* answer : {&silent, &dies}) {
    SCOPED_TRACE(answer == &silent ? "silent" : "dies");
    UserInfo::getInstance()->setUserLevel(0);
    SettingData::getInstance()->setBlackEnabled(true);  // the computer opens
    events.clear();
    recordEvents();
    ScriptedEngine engine([answer](const std::string& line) -> Lines {
      if (line.rfind("go", 0) == 0) return *answer;
      return ScriptedEngine::standard(line);
    });
    FightScene* fight = pushFight(scripted(engine));
    ASSERT_NE(fight, nullptr);
    // The "again" button marks the dialog, which comes up after the time-out and the retry, hence
    // a limit of its own.
    ASSERT_TRUE(pumpUntil([&] { return button("again") != nullptr; }, 10));
    EXPECT_EQ(shown<DialogBox>().size(), 1u);
    bool told = false;
    for (platform::Text* t : shown<platform::Text>()) told |= t->getString() == text(ComputerFailure::MESSAGE_KEY);
    EXPECT_TRUE(told);
    // The person plays black, so a computer wrongly counted as beaten would show as a win for
    // black.
    EXPECT_EQ(count("EV_GAMEOVER:WIN:BLACK"), 0);
    EXPECT_TRUE(shown<GameOverView>().empty());
    EXPECT_EQ(UserInfo::getInstance()->getFightSceneWin(), 0);
    EXPECT_EQ(UserInfo::getInstance()->getUserLevel(), 0);
    // For the game layer the game is still open; it merely cannot go on.
    EXPECT_FALSE(fight->getGameLayer()->isGameOver());

    ASSERT_TRUE(tapButton("again"));
    director().runFrames(2);
    EXPECT_NE(runningFight(), fight) << "a new table";
    EXPECT_EQ(UserInfo::getInstance()->getFightSceneWin(), 0);
    director().popToRootScene();
    director().runFrames(3);
  }
}

// ---- saving and sharing ----

TEST_F(FightSceneTest, SavingStoresTheGameAsAChessbookEachTime) {
  ScriptedEngine engine(thinksForever());
  FightScene* fight = pushFight(scripted(engine), 4);
  ASSERT_NE(fight, nullptr);
  // The engine gives no answer, so this is the one move that the record may hold.
  play(fight->getBoard(), "h2e2");
  // Saving twice shows that the second save adds a row and does not overwrite the first.
  for (int i = 0; i < 2; ++i) {
    dispatch("EV_SAVE");
    ASSERT_EQ(shown<TextFieldBox>().size(), 1u);
    ASSERT_TRUE(tapButton("OK"));
    EXPECT_EQ(shown<SaveIndicator>().size(), 1u);
    // A tap near the corner closes the indicator, so the next round again finds exactly one.
    TouchScript::tap(Point(10, 10));
    director().runFrames(2);
  }
  std::vector<UserData::SaveElement> rows = rowsOfType(UserData::SAVE_SINGLE_PLAYER);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, text("chessbook"));
  EXPECT_EQ(rows[0].level, 4);
  EXPECT_EQ(rows[0].rotation, 0);
  XQJsonFile record;
  ASSERT_TRUE(record.load(rows[0].content));
  EXPECT_EQ(record.getInitFen(), Board::START_FEN);
  ASSERT_EQ(record.getNextAlts().size(), 1u);
  EXPECT_EQ(record.getNextAlts()[0]->move, "h2e2");
}

TEST_F(FightSceneTest, AFailedSaveIsReportedAsAFailure) {
  // A store found damaged is opened read-only: nothing can be written.
  UserData::resetForTesting();
  {
    // These bytes are no database, so the store counts as damaged when it is next opened. The
    // block closes the stream, which puts them on disk before the fight is created.
    std::ofstream damaged(writablePath("userdata.db"), std::ios::binary);
    damaged << std::string(4096, 'x');
  }
  ScriptedEngine engine(thinksForever());
  FightScene* fight = pushFight(scripted(engine));
  ASSERT_NE(fight, nullptr);
  dispatch("EV_SAVE");
  // The name is asked for and confirmed as usual; the failure shows when the row is written.
  ASSERT_TRUE(tapButton("OK"));
  EXPECT_TRUE(shown<SaveIndicator>().empty());
  ASSERT_EQ(shown<PopupMessage>().size(), 1u);
  EXPECT_NE(button("OK"), nullptr);
  std::vector<platform::Text*> texts = platform::SceneInspector::findAllOf<platform::Text>(*shown<PopupMessage>()[0]);
  bool said = false;
  for (platform::Text* t : texts) said = said || t->getString() == text(ChessbookExport::SAVE_FAILED);
  EXPECT_TRUE(said);
}

TEST_F(FightSceneTest, SharingWritesThePgnAndHandsItOver) {
  ScriptedEngine engine(thinksForever());
  FightScene* fight = pushFight(scripted(engine));
  ASSERT_NE(fight, nullptr);
  play(fight->getBoard(), "h2e2");
  dispatch("EV_SHARE");
  const std::string path = writablePath("xiangqi.pgn");
  // Binary mode keeps the line ends as they were written. Text mode may turn "\r\n" into "\n" on
  // some platforms, and the check below would then fail.
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file.good());
  std::stringstream bytes;
  bytes << file.rdbuf();
  // The tag is matched without its closing quote, so whatever follows the position inside it does
  // not matter.
  EXPECT_NE(bytes.str().find("[FEN \"" + Board::START_FEN), std::string::npos);
  EXPECT_NE(bytes.str().find("\r\n"), std::string::npos);
  EXPECT_EQ(host->shared, (Lines{"PGN File " + path}));
  EXPECT_EQ(shown<ShareFileIndicator>().size(), 1u);

  // A directory that cannot be written: a failure, and nothing handed over.
  TouchScript::tap(Point(10, 10));
  director().runFrames(2);
  // The temporary stream closes at the end of this statement and leaves a plain file. A path that
  // goes on below its name cannot be opened, so the share fails at writing.
  std::ofstream(writablePath("blocked")) << "a file where the directory should be";
  platform::FileUtils::getInstance()->setWritablePath(writablePath("blocked/"));
  dispatch("EV_SHARE");
  // The entry of the first share, with none added.
  EXPECT_EQ(host->shared.size(), 1u);
  EXPECT_TRUE(shown<ShareFileIndicator>().empty());
  EXPECT_EQ(shown<PopupMessage>().size(), 1u);
}

TEST_F(FightSceneTest, LateAdvertisementResultsReachNoScene) {
  ScriptedEngine engine(thinksForever());
  FightScene* fight = pushFight(scripted(engine));
  ASSERT_NE(fight, nullptr);
  // Use the three take-backs up without moves (the computer agrees).
  for (int i = 0; i < 3; ++i) choose(openMenu(fight), 0);
  // A take-back is used up even when there is no move to undo.
  EXPECT_EQ(fight->getRegretCount(), 0);
  host->setLoaded({"REWARD"});
  choose(openMenu(fight), 0);
  ASSERT_TRUE(tapButton("OK"));
  // Recording starts here, after the three take-backs above, so their EV_REGRET events are not in
  // the count and 0 is the right answer.
  recordEvents();
  dispatch("EV_HOMEPAGE");
  director().runFrames(3);
  // The result comes when the table has gone. The second that follows outlasts the 0.8 s delay, so
  // a take-back still waiting on a timer would show up too.
  reward("REWARD", {ADS_REWARDED, ADS_HIDDEN});
  director().runFor(1);
  EXPECT_EQ(count("EV_REGRET"), 0);
}

}  // namespace
