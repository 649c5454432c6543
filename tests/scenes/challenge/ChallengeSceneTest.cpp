// The challenge game over a scripted engine: the table it builds, the
// limited take-backs and hints and their advertisement grants, the result
// popups and the stored progress, restart, home, save and share.
#include <gtest/gtest.h>

#include <future>

#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "platform/Button.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "platform/SceneInspector.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "scenes/match/ChallengeEnemyHeaderView.h"
#include "scenes/match/ChallengeLoseView.h"
#include "scenes/match/ChallengeWinView.h"
#include "scenes/match/ChessbookExport.h"
#include "scenes/match/ComputerFailure.h"
#include "scenes/match/FightDrawView.h"
#include "scenes/match/GameOverView.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "services/Utils.h"
#include "tests/scenes/challenge/ChallengeTest.h"
#include "tests/services/WriteFaults.h"
#include "ui/DialogBox.h"
#include "ui/MenuBox.h"
#include "ui/PopupMessage.h"
#include "ui/SaveIndicator.h"
#include "ui/ShareFileIndicator.h"
#include "ui/TextFieldBox.h"

using platform::LogCapture;
using platform::SceneInspector;

namespace {

// Red to move: a chariot and a horse against a lone general (not a mate in one).
const std::string RED_TO_MOVE = "3k5/9/9/9/9/9/9/9/4N4/R3K4 r";
// Black to move first.
const std::string BLACK_TO_MOVE = "3k5/9/9/9/9/9/9/9/4N4/R3K4 b";

class ChallengeSceneTest : public ChallengeTest {
 protected:
  // Returns null after a recorded failure, because the fatal assertions of the test library need a
  // void function. Callers therefore check the pointer themselves before using it. The two frames
  // let the pushed scene become the running one, which running() and shown() depend on.
  ChallengeScene* open(const std::string& fen, int number = 5) {
    ChallengeScene* scene = ChallengeScene::createWithComputer(gateWith(number, fen), engine.maker());
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) return nullptr;
    director().pushScene(scene);
    director().runFrames(2);
    return scene;
  }
  // Null when the scene on top is of another type, for example root after the game was left, so
  // tests check it before reading the gate number.
  ChallengeScene* running() const { return dynamic_cast<ChallengeScene*>(director().getRunningScene()); }
  template <class T>
  std::vector<T*> shown() const {
    // Searches the scene that runs at the moment of the call. The result is a snapshot, so tests
    // call it again after frames have run or a box has closed.
    return SceneInspector::findAllOf<T>(*director().getRunningScene());
  }
  // Chooses item `index` of the game menu and lets its handling run.
  void chooseMenuItem(ChallengeScene* scene, int index) {
    // Item 0 is the take-back and item 1 is "again". The menu is opened afresh for each choice,
    // and exactly one box must be up before the item is tapped. A failed check here leaves only
    // this helper, not the calling test.
    platform::TouchScript::tapNode(*scene->getMenuButton());
    director().step();
    std::vector<MenuBox*> menus = shown<MenuBox>();
    ASSERT_EQ(menus.size(), 1u);
    platform::TouchScript::tapNode(*menus[0]->getItemButtons().at(static_cast<size_t>(index)));
    director().runFor(0.2f);
    director().runFrames(2);
  }
  // Takes the button by its title, so it fits only dialogs with OK and Cancel. The dialog after an
  // engine failure carries "again" instead and is tapped directly in its own test.
  void answerDialog(bool first) {
    std::vector<DialogBox*> boxes = shown<DialogBox>();
    ASSERT_EQ(boxes.size(), 1u);
    platform::Button* button = buttonTitled(*boxes[0], text(first ? "OK" : "Cancel"));
    ASSERT_NE(button, nullptr);
    platform::TouchScript::tapNode(*button);
    director().runFor(0.3f);
  }
  // Counts from the moment of the call, so it has to come before the action whose events matter.
  // The name is copied into the listener because the parameter is gone when the event arrives.
  void countEvent(const std::string& name) {
    director().getEventDispatcher().addCustomListener(
        name, [this, name](platform::CustomEvent&) { ++heard[name]; }, root);
  }

  void SetUp() override {
    ChallengeTest::SetUp();
    ads = std::make_unique<AdsHostStandIn>();  // after the platform's reset
  }

  ChallengeEngine engine;
  std::unique_ptr<AdsHostStandIn> ads;
  // Reading a name that was not heard yet inserts it with 0, so a test can compare with 0 without
  // preparing the entry.
  std::map<std::string, int> heard;
};

TEST_F(ChallengeSceneTest, BuildsTheTableFromTheGate) {
  ChallengeScene* scene = open(RED_TO_MOVE, 12);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getBoard()->getStartFen(), RED_TO_MOVE);
  EXPECT_EQ(scene->getTipCount(), 3);
  EXPECT_EQ(scene->getRegretCount(), 3);
  // White is the red side. The human holds it and the computer holds black, which is why a gate
  // with black to move starts with the computer.
  EXPECT_EQ(scene->getGameLayer()->getWhite(), scene->getHuman());
  EXPECT_EQ(scene->getGameLayer()->getBlack(), scene->getComputer());
  EXPECT_TRUE(scene->getHuman()->autoAccept);
  EXPECT_EQ(scene->getComputer()->getThinkTime(), 3);
  // "Challenge %d" with the gate's number, in the opponent's header.
  EXPECT_EQ(scene->getEnemyHeader()->getLevelText()->getString(), "Challenge 12");
  // The tip button at the top right, on red's turn enabled.
  platform::Button* tip = scene->getTipButton();
  EXPECT_EQ(tip->getTitleText(), text("tip"));
  EXPECT_EQ(tip->getAnchorPoint(), platform::Point(1, 1));
  EXPECT_EQ(tip->getPosition(), platform::Point(1060, 1860));
  EXPECT_TRUE(tip->isEnabled());
  EXPECT_EQ(scene->getMenuButton()->getParent(), scene->getBGLayer());
  EXPECT_TRUE(platform::HostDevice::getInstance().isKeepScreenOn());
  EXPECT_TRUE(scene->getHuman()->isTouchEnabled());

  // Leaving has to give the screen back to its normal sleep. This is checked after two frames,
  // since the pop is carried out by the running director and not by the call itself.
  director().popScene();
  director().runFrames(2);
  EXPECT_FALSE(platform::HostDevice::getInstance().isKeepScreenOn());
}

TEST_F(ChallengeSceneTest, WithBlackToMoveTheComputerBeginsAndHelpWaitsForRed) {
  ChallengeScene* scene = open(BLACK_TO_MOVE);
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(scene->getTipButton()->isEnabled());
  // 102 of 255 is 40 percent: the button stays visible but dimmed while it cannot be used. It
  // returns to 255 below once red is to move.
  EXPECT_EQ(scene->getTipButton()->getOpacity(), 102);
  // The menu offers no take-back while the computer is to move.
  platform::TouchScript::tapNode(*scene->getMenuButton());
  director().step();
  ASSERT_EQ(shown<MenuBox>().size(), 1u);
  EXPECT_FALSE(shown<MenuBox>()[0]->getItemButtons()[0]->isEnabled());
  platform::TouchScript::tap(platform::Point(5, 5));  // outside the box: closed
  director().runFor(0.3f);
  EXPECT_TRUE(shown<MenuBox>().empty());

  // Waits for both conditions: the move in the history alone does not tell that the turn has been
  // handed to red and the button enabled. The engine answers in its own time, so a fixed number of
  // frames would not do.
  ASSERT_TRUE(
      pumpUntil([&] { return scene->getBoard()->getHistory().size() == 1 && scene->getTipButton()->isEnabled(); }));
  EXPECT_EQ(scene->getBoard()->getSideToMove(), PieceType::WHITE);
  EXPECT_EQ(scene->getTipButton()->getOpacity(), 255);
}

TEST_F(ChallengeSceneTest, TakeBacksAreCountedAndTheFourthOffersAnAdvertisement) {
  ChallengeScene* scene = open(RED_TO_MOVE);
  ASSERT_NE(scene, nullptr);
  countEvent("EV_REGRET");
  // Even before any move was played a take-back costs one.
  chooseMenuItem(scene, 0);
  EXPECT_EQ(scene->getRegretCount(), 2);
  EXPECT_EQ(heard["EV_REGRET"], 1);
  // Together with the first choice these use up the stock: 3, 2, 1, 0, with one event for each.
  // The fourth choice below must add no event, so the count of heard events stays at 3.
  chooseMenuItem(scene, 0);
  chooseMenuItem(scene, 0);
  EXPECT_EQ(scene->getRegretCount(), 0);
  EXPECT_EQ(heard["EV_REGRET"], 3);

  // The fourth: the offer; without any advertisement loaded, only a message.
  chooseMenuItem(scene, 0);
  EXPECT_EQ(heard["EV_REGRET"], 3);
  answerDialog(true);
  ASSERT_EQ(shown<PopupMessage>().size(), 1u);
  // Accepting the offer grants nothing by itself. With no advertisement to show the count has to
  // stay at 0.
  EXPECT_EQ(scene->getRegretCount(), 0);
}

TEST_F(ChallengeSceneTest, AWatchedAdvertisementGrantsATakeBackUsedAfterItCloses) {
  // Loaded under the unit of the reward placement, so that accepting the offer finds something to
  // show. The test before this one leaves the set untouched and gets the message instead.
  ads->loaded.insert(AdsHostStandIn::unitOf("REWARD"));
  ChallengeScene* scene = open(RED_TO_MOVE);
  ASSERT_NE(scene, nullptr);
  countEvent("EV_REGRET");
  // Three choices spend the free take-backs and the fourth opens the offer that is answered next.
  for (int i = 0; i < 4; ++i) chooseMenuItem(scene, 0);
  answerDialog(true);
  EXPECT_EQ(ads->count("showAds"), 1);

  // Closed without the reward: nothing.
  Ads::getInstance()->dispatchAdsResult("REWARD", ADS_HIDDEN, "");
  // One second is longer than the 0.8 s delay of a granted take-back, so a use that was wrongly
  // scheduled would have shown up by now.
  director().runFor(1.0f);
  EXPECT_EQ(heard["EV_REGRET"], 3);

  // Rewarded, then closed: one take-back, used 0.8 s later.
  for (int i = 0; i < 1; ++i) chooseMenuItem(scene, 0);
  answerDialog(true);
  Ads::getInstance()->dispatchAdsResult("REWARD", ADS_REWARDED, "");
  director().runFrames(2);
  // The reward raises the count at once, from 0 to 1, but the take-back is not used while the
  // advertisement is still open. Only the closing result starts the delay.
  EXPECT_EQ(scene->getRegretCount(), 1);
  Ads::getInstance()->dispatchAdsResult("REWARD", ADS_HIDDEN, "");
  director().runFrames(2);
  // Two frames and 0.6 s are still short of the 0.8 s delay. The further 0.4 s carry the time past
  // it, and the take-back is used, which brings the count from 1 back to 0.
  director().runFor(0.6f);
  EXPECT_EQ(heard["EV_REGRET"], 3);
  director().runFor(0.4f);
  EXPECT_EQ(heard["EV_REGRET"], 4);
  EXPECT_EQ(scene->getRegretCount(), 0);

  // Once the scene is left a late result does nothing.
  director().popScene();
  director().runFrames(2);
  Ads::getInstance()->dispatchAdsResult("REWARD", ADS_REWARDED, "");
  director().runFrames(2);
  EXPECT_EQ(heard["EV_REGRET"], 4);
}

TEST_F(ChallengeSceneTest, AHintPlaysTheEnginesMoveForRed) {
  // The engine holds its hint until the test has looked at the table while
  // it thinks, however quickly or slowly the machine runs.
  std::promise<void> answer;
  // A shared future can be copied, so the script below holds its own copy and stays copyable
  // itself. A plain future could only be moved.
  std::shared_future<void> answered = answer.get_future().share();
  // The script blocks until the test answers, so it has to run apart from the test's thread, which
  // goes on checking the table meanwhile. The wait is bounded so that a missing answer cannot hold
  // the engine forever, and the move is returned in either case. From a0 the chariot has the whole
  // a-file open up to a9, so the move is legal.
  engine.setHint([answered](const std::string&) {
    answered.wait_for(std::chrono::seconds(20));
    return "a0a9";
  });
  ChallengeScene* scene = open(RED_TO_MOVE);
  ASSERT_NE(scene, nullptr);
  platform::TouchScript::tapNode(*scene->getTipButton());
  director().step();
  // The hint is charged when it is asked for, not when it arrives: 3 becomes 2 while the engine is
  // still thinking.
  EXPECT_EQ(scene->getTipCount(), 2);
  // While the engine thinks: no tip button, no take-back, no touch on the board.
  EXPECT_FALSE(scene->getTipButton()->isEnabled());
  EXPECT_FALSE(scene->getHuman()->isTouchEnabled());
  // Releases the engine. It must come after the checks of the disabled controls, or the hint could
  // be played before they are looked at.
  answer.set_value();
  ASSERT_TRUE(pumpUntil([&] { return !scene->getBoard()->getHistory().empty(); }));
  EXPECT_EQ(engine.hints(), 1);
  EXPECT_EQ(Utils::toUcciMove(scene->getBoard()->getHistory()[0].from, scene->getBoard()->getHistory()[0].to), "a0a9");
  // The computer answers at its own level, then red may ask again.
  ASSERT_TRUE(
      pumpUntil([&] { return scene->getBoard()->getHistory().size() == 2 && scene->getTipButton()->isEnabled(); }));
  // Hints and the computer's own moves are counted apart. The two half-moves in the history come
  // from one of each.
  EXPECT_EQ(engine.moves(), 1);
}

TEST_F(ChallengeSceneTest, NoHintLeavesTheTurnToThePlayerAndTheFourthOffersAnAdvertisement) {
  ChallengeScene* scene = open(RED_TO_MOVE);
  ASSERT_NE(scene, nullptr);
  platform::TouchScript::tapNode(*scene->getTipButton());
  // No hint was scripted here, so the engine has none to offer and the message appears instead of
  // a move. The hint is spent all the same, as the count of 2 shows.
  ASSERT_TRUE(pumpUntil([&] { return !shown<PopupMessage>().empty(); }));
  EXPECT_TRUE(showsText(*shown<PopupMessage>()[0], text("Oops, no tip!")));
  EXPECT_EQ(scene->getTipCount(), 2);
  EXPECT_TRUE(scene->getTipButton()->isEnabled());
  EXPECT_TRUE(scene->getHuman()->isTouchEnabled()) << "the player must be able to move again";

  // A hint asked for while one is computed is spent for nothing.
  dispatch("EV_TIP");
  // Sent as events because the button is disabled during a search and could not be tapped a second
  // time. Both are charged, so the count goes from 2 to 0, but only the first reaches the engine.
  dispatch("EV_TIP");
  EXPECT_EQ(scene->getTipCount(), 0);
  // Two searches in all: the one from the button and one for the pair of events. Waiting for the
  // button as well makes sure that no search is under way when the fourth hint is asked for.
  ASSERT_TRUE(pumpUntil([&] { return engine.hints() == 2 && scene->getTipButton()->isEnabled(); }));
  dispatch("EV_TIP");
  director().step();
  EXPECT_EQ(shown<DialogBox>().size(), 1u);
  EXPECT_EQ(engine.hints(), 2);
}

// One finished game: the gate played, the progress stored before it, the payload of the game-over
// event, the progress expected afterwards and the popup that has to appear.
struct ResultCase {
  int gate;
  int stored;
  const char* result;
  int expectedProgress;
  const char* popup;
};

TEST_F(ChallengeSceneTest, TheResultShowsItsPopupAndAWinRaisesTheProgress) {
  // A win stores the higher of gate and progress: gate 5 over 3 gives 5, while gate 2 over 5
  // leaves 5, so replaying an old gate takes nothing away. Gate 7 over 6 would rise on a win, so
  // the unchanged 6 shows that a loss counts nothing. An empty result is treated as a loss, and a
  // draw leaves the 3 alone.
  const ResultCase cases[] = {
      {5, 3, "WIN:WHITE", 5, "win"}, {2, 5, "WIN:WHITE", 5, "win"}, {7, 6, "WIN:BLACK", 6, "lose"},
      {7, 6, "", 6, "lose"},         {4, 3, "DRAW:", 3, "draw"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(std::string(c.result) + " at gate " + std::to_string(c.gate));
    UserInfo::getInstance()->setChallengeProgress(c.stored);
    ChallengeScene* scene = open(RED_TO_MOVE, c.gate);
    ASSERT_NE(scene, nullptr);
    // The capture stays in the texture cache under a fixed key. Without removing it, the picture
    // of the case before would satisfy the check below even if this game had captured nothing.
    platform::TextureCache::getInstance().removeTextureForKey(GameOverView::captureKey());
    dispatch("EV_GAMEOVER", c.result);
    EXPECT_TRUE(shown<GameOverView>().empty()) << "the popup comes a frame later";
    director().runFrames(2);
    EXPECT_EQ(UserInfo::getInstance()->getChallengeProgress(), c.expectedProgress);
    EXPECT_NE(platform::TextureCache::getInstance().getTextureForKey(GameOverView::captureKey()), nullptr);
    const std::string popup = c.popup;
    // All three popup types are counted in each case, so a wrong popup beside the right one fails
    // as well.
    EXPECT_EQ(shown<ChallengeWinView>().size(), popup == "win" ? 1u : 0u);
    EXPECT_EQ(shown<ChallengeLoseView>().size(), popup == "lose" ? 1u : 0u);
    EXPECT_EQ(shown<FightDrawView>().size(), popup == "draw" ? 1u : 0u);
    director().popScene();
    director().runFrames(2);
  }
}

TEST_F(ChallengeSceneTest, NoticesStandWhereTheTableSays) {
  ChallengeScene* scene = open(RED_TO_MOVE);
  ASSERT_NE(scene, nullptr);
  struct Notice {
    const char* event;
    const char* payload;
    const char* key;
    float y;
  };
  const Notice notices[] = {
      {"EV_ILLEGAL", "WHITE", "Illegal move", 960}, {"EV_ILLEGAL_CHECKING", "WHITE", "Will be checked", 960},
      {"EV_CHECKED", "WHITE", "checked", 1280},     {"EV_CHECKED", "BLACK", "checked", 640},
      {"EV_MATED", "WHITE", "mated", 1280},         {"EV_ILLEGAL_REPEAT", "DRAW:", "Perpetual check, game over!", 960},
  };
  // On the 1080 by 1920 screen each notice is centred at x 540. Those about the move stand at half
  // the height, 960, while white's check stands at two thirds, 1280, and black's at one third,
  // 640.
  for (const Notice& n : notices) {
    SCOPED_TRACE(n.event);
    dispatch(n.event, n.payload);
    platform::Button* label = nullptr;
    for (platform::Button* b : shown<platform::Button>())
      if (b->getTitleText() == text(n.key)) label = b;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), platform::Point(540, n.y));
    // Each notice has to be gone before the next event. Two cases in a row show the same "checked"
    // text, and a label left over at 1280 could be taken for the new one expected at 640.
    director().runFor(2.0f);  // faded out and gone
    EXPECT_EQ(buttonTitled(*director().getRunningScene(), text(n.key)), nullptr);
  }
}

TEST_F(ChallengeSceneTest, AgainRestartsAtOnceWithFreshCountsAndTheOldComputerGone) {
  ChallengeScene* scene = open(RED_TO_MOVE, 9);
  ASSERT_NE(scene, nullptr);
  chooseMenuItem(scene, 0);  // spend a take-back
  ASSERT_EQ(scene->getRegretCount(), 2);
  chooseMenuItem(scene, 1);  // "again": no confirmation
  director().runFrames(2);
  ChallengeScene* fresh = running();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, scene);
  EXPECT_EQ(fresh->getGateNumber(), 9);
  EXPECT_EQ(fresh->getBoard()->getStartFen(), RED_TO_MOVE);
  // The take-back spent above must not carry over: the new game starts from 3 again, not from the
  // 2 that were left.
  EXPECT_EQ(fresh->getRegretCount(), 3);
  EXPECT_EQ(fresh->getTipCount(), 3);
  EXPECT_NE(fresh->getComputer(), nullptr) << "the old computer must be gone before the new one is made";

  // "Challenge again" of the lose popup does the same, a frame later.
  dispatch("EV_GAMEOVER", "WIN:BLACK");
  director().runFrames(2);
  ASSERT_EQ(shown<ChallengeLoseView>().size(), 1u);
  platform::Button* again = buttonTitled(*shown<ChallengeLoseView>()[0], text("Challenge again"));
  ASSERT_NE(again, nullptr);
  platform::TouchScript::tapNode(*again);
  // Frames for the tap, for the popup's delayed request and for the change of scene. The old scene
  // must be through all of them before running() is asked.
  director().runFrames(4);
  ASSERT_NE(running(), nullptr);
  EXPECT_NE(running(), fresh);
  EXPECT_EQ(running()->getGateNumber(), 9);
}

// An engine that dies at its first search: after one retry the computer has
// no move. That is no result: the progress stays and a new game is offered.
TEST_F(ChallengeSceneTest, AComputerWithoutAMoveCountsNothingAndOffersANewGame) {
  UserInfo::getInstance()->setChallengeProgress(5);
  // Registered before the game exists, so that a result announced at any point of its life would
  // be counted.
  countEvent("EV_GAMEOVER");
  // Only lines that begin with "go" kill the engine. The other lines get the standard answers, so
  // the start-up succeeds and the failure falls into the search.
  ScriptedEngine dying([](const std::string& line) -> std::vector<std::string> {
    if (line.rfind("go", 0) == 0) return {ScriptedEngine::DIES};
    return ScriptedEngine::standard(line);
  });
  // Held by value in the maker, which is called again when the player asks for a new game. The
  // scene is built here and not with open(), because open() uses the fixture's healthy engine.
  const AIPlayer::Engine body = dying.body();
  ChallengeScene* scene = ChallengeScene::createWithComputer(
      gateWith(5, BLACK_TO_MOVE), [body]() { return AIPlayer::create(body, QuickTiming()); });
  ASSERT_NE(scene, nullptr);
  director().pushScene(scene);
  // Black is to move, so the computer searches without any action of the player. The dialog
  // appears only after the retry has failed as well, hence the wait.
  ASSERT_TRUE(pumpUntil([&] { return !shown<DialogBox>().empty(); }));
  ASSERT_NE(buttonTitled(*shown<DialogBox>()[0], text("again")), nullptr);
  bool told = false;
  for (platform::Text* t : shown<platform::Text>()) told |= t->getString() == text(ComputerFailure::MESSAGE_KEY);
  EXPECT_TRUE(told);
  // No game-over event means that the code for results was not entered at all.
  EXPECT_EQ(heard["EV_GAMEOVER"], 0);
  EXPECT_TRUE(shown<GameOverView>().empty());
  EXPECT_EQ(UserInfo::getInstance()->getChallengeProgress(), 5);

  platform::TouchScript::tapNode(*buttonTitled(*shown<DialogBox>()[0], text("again")));
  director().runFor(0.3f);
  director().runFrames(2);
  EXPECT_NE(running(), scene) << "a new game";
  EXPECT_EQ(UserInfo::getInstance()->getChallengeProgress(), 5);
}

TEST_F(ChallengeSceneTest, HomeGoesToTheRootAndCloseBackOneScene) {
  ChallengeScene* scene = open(RED_TO_MOVE);
  ASSERT_NE(scene, nullptr);
  dispatch("EV_HOMEPAGE");
  director().runFrames(2);
  EXPECT_EQ(director().getRunningScene(), root);

  open(RED_TO_MOVE);
  dispatch("EV_GAMEOVER", "WIN:WHITE");
  director().runFrames(2);
  ASSERT_EQ(shown<ChallengeWinView>().size(), 1u);
  platform::Button* close = buttonTitled(*shown<ChallengeWinView>()[0], text("Close"));
  ASSERT_NE(close, nullptr);
  platform::TouchScript::tapNode(*close);
  director().runFrames(2);
  EXPECT_EQ(director().getRunningScene(), root);
}

// Going home removes every listener the table added: none is left holding
// a scene that is gone.
TEST_F(ChallengeSceneTest, LeavingLeavesNoListenerOfTheTable) {
  // Taken while only root stands. The comparison after opening proves that the table does add
  // listeners, without which the final equality would say nothing.
  const std::vector<std::string> before = director().getEventDispatcher().customListenerNames();
  ASSERT_NE(open(RED_TO_MOVE), nullptr);
  EXPECT_NE(director().getEventDispatcher().customListenerNames(), before);
  dispatch("EV_HOMEPAGE");
  // The frames let the left scene be taken down. Its listeners are compared only after that.
  director().runFrames(2);
  ASSERT_EQ(director().getRunningScene(), root);
  EXPECT_EQ(director().getEventDispatcher().customListenerNames(), before);
}

TEST_F(ChallengeSceneTest, SavingStoresTheGameAsAChallengeChessbook) {
  ChallengeScene* scene = open(RED_TO_MOVE, 3);
  ASSERT_NE(scene, nullptr);
  tapMove(scene->getBoard(), "a0a8");
  // Waits for the computer's reply, so that the board is at rest. A move arriving between the save
  // and the comparison with toJson() would make the two differ.
  ASSERT_TRUE(pumpUntil([&] { return scene->getBoard()->getHistory().size() == 2; }));
  dispatch("EV_SAVE");
  director().step();
  std::vector<TextFieldBox*> boxes = shown<TextFieldBox>();
  ASSERT_EQ(boxes.size(), 1u);
  platform::TouchScript::tapNode(*buttonTitled(*boxes[0], text("OK")));  // the field left empty
  director().runFor(0.3f);
  EXPECT_EQ(shown<SaveIndicator>().size(), 1u);

  std::vector<UserData::SaveElement> rows;
  UserData::getInstance()->querySaveTbl(rows);
  ASSERT_EQ(rows.size(), 1u);
  const UserData::SaveElement& row = rows[0];
  EXPECT_EQ(row.type, UserData::SAVE_CHALLENGE);
  EXPECT_EQ(row.name, text("chessbook"));
  EXPECT_EQ(row.level, 2);
  EXPECT_EQ(row.rotation, 0);
  EXPECT_EQ(row.tip, 0);
  EXPECT_EQ(row.regret, 0);
  EXPECT_EQ(row.step, 0);
  EXPECT_EQ(row.content, scene->getBoard()->toJson());
  // The start position is searched without its side letter. It must be stored along with the
  // moves, since a challenge does not begin from the usual set-up.
  EXPECT_NE(row.content.find("3k5/9/9/9/9/9/9/9/4N4/R3K4"), std::string::npos) << row.content;
}

// Every write failing in turn: the player sees "saved" only for a chessbook
// the next start finds, and the failure message otherwise.
TEST_F(ChallengeSceneTest, SaveAsTellsSavedOnlyForAChessbookTheStoreKeeps) {
  WriteFaults faults;
  UserData::resetForTesting();  // opened again through the write faults
  bool completed = false;
  // Round n lets the n-th write fail. If a save took three writes, rounds 1 to 3 would each break
  // one and round 4 would run through, set completed and end the loop. The limit of 200 keeps a
  // save that never succeeds from looping without end.
  for (int n = 1; n <= 200 && !completed; n++) {
    SCOPED_TRACE(n);
    ChallengeScene* scene = open(RED_TO_MOVE);
    ASSERT_NE(scene, nullptr);
    dispatch("EV_SAVE");
    director().step();
    std::vector<TextFieldBox*> boxes = shown<TextFieldBox>();
    ASSERT_EQ(boxes.size(), 1u);
    // Armed just before the tap on OK, so that opening the scene and the box uses up none of the
    // counted writes.
    WriteFaults::arm(n);
    platform::TouchScript::tapNode(*buttonTitled(*boxes[0], text("OK")));
    director().runFor(0.3f);
    // Read before disarming and before the store is opened again, so that it speaks of the save
    // alone. The disarming lets the reading and clearing below work undisturbed.
    completed = !WriteFaults::failed();
    WriteFaults::disarm();
    const bool saved = shown<SaveIndicator>().size() == 1;
    const std::vector<PopupMessage*> messages = shown<PopupMessage>();
    bool toldFailed = false;
    for (PopupMessage* message : messages)
      for (platform::Text* line : SceneInspector::findAllOf<platform::Text>(*message))
        toldFailed = toldFailed || line->getString() == text(ChessbookExport::SAVE_FAILED);
    // Exactly one of the two has to be told. Both together, or neither, would fail here.
    EXPECT_NE(saved, toldFailed);
    // Closes the store the save went through, so that the query reads what was really kept and not
    // what the old connection still held.
    UserData::resetForTesting();  // the next start
    std::vector<UserData::SaveElement> rows;
    UserData::getInstance()->querySaveTbl(rows);
    EXPECT_EQ(rows.size(), saved ? 1u : 0u);
    // Each round has to begin with an empty table, or the row counts of 1 and 0 would include
    // chessbooks of earlier rounds.
    UserData::getInstance()->clearSaveTbl();
    director().popToRootScene();
    director().runFrames(3);
  }
  // Fails when the limit was reached before any save went through without a fault.
  EXPECT_TRUE(completed);
}

TEST_F(ChallengeSceneTest, SharingWritesThePgnAndHandsItOver) {
  ChallengeScene* scene = open(RED_TO_MOVE);
  ASSERT_NE(scene, nullptr);
  dispatch("EV_SHARE");
  director().step();
  EXPECT_EQ(shown<ShareFileIndicator>().size(), 1u);
  // The file is read straight after the step in which the indicator appeared, so it must be
  // complete by the time it is handed over.
  const std::string pgn = platform::FileUtils::getInstance()->getStringFromFile(writablePath("xiangqi.pgn"));
  EXPECT_NE(pgn.find("Chinese Chess"), std::string::npos) << pgn;
}

TEST_F(ChallengeSceneTest, NoSceneWhileAnotherComputerHoldsTheEngine) {
  // Kept by reference for the whole test, so the engine stays taken while the scene asks for its
  // own computer.
  platform::RefPtr<AIPlayer> other(AIPlayer::create(engine.body(), QuickTiming()));
  ASSERT_TRUE(other);
  LogCapture log;
  // Creation gives null and no half-built table without an opponent. This is also why a restart
  // has to let go of the old computer before it makes the new one.
  EXPECT_EQ(ChallengeScene::createWithComputer(gateWith(1, RED_TO_MOVE), engine.maker()), nullptr);
  EXPECT_TRUE(log.contains("ChallengeScene: no computer player"));
}

}  // namespace
