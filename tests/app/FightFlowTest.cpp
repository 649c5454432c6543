// The whole way through: start-up on the test clock to the main menu, the
// game against the computer (the built-in engine at level 0), a move each,
// the back key home with the running game kept, and the exit confirmed.
#include <gtest/gtest.h>

#include <chrono>

#include "app/MainMenuLayer.h"
#include "app/SettingScene.h"
#include "app/UserScene.h"
#include "game/table/Board.h"
#include "game/table/UIPlayer.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/SceneInspector.h"
#include "platform/TouchScript.h"
#include "scenes/challenge/ChallengeMapScene.h"
#include "scenes/match/FightScene.h"
#include "services/UserData.h"
#include "tests/app/AppTest.h"
#include "ui/DialogBox.h"

using platform::Button;
using platform::SceneInspector;
using platform::TouchScript;

namespace {

// Drives the real screens by taps and the back key, waiting in real time where the computer's
// thread has to answer.
class FightFlowTest : public AppTest {
 protected:
  // A test that ended the application has no scene left to pop, hence the check. The frames run
  // before the base class resets the services, so that popped scenes can go while those still
  // exist.
  void TearDown() override {
    // The computer's threads are joined before the services go.
    if (!director().hasEnded()) director().popToRootScene();
    director().runFrames(3);
    AppTest::TearDown();
  }
  // Frames until `done`, bounded by wall time for the engine's thread.
  template <class F>
  bool pumpUntil(F done, double seconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      director().step();
      // The test clock moves with the frames, but the engine thinks in real time; the pause leaves
      // it some.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look, in case the condition came true during the final frame.
    return done();
  }
  // Maps a square such as 'h', '2' to index (7, 2), then through the piece layer to the world
  // position a tap needs.
  static platform::Point pointOf(const Board* board, char file, char rank) {
    return board->getPieceLayer()->convertToWorldSpace(board->convertIndexToLocalCoord(
        platform::Point(static_cast<float>(file - 'a'), static_cast<float>(rank - '0'))));
  }
  // Taps the origin, then the destination, and runs slightly longer than the move's animation. The
  // human must be allowed to touch by then, so callers wait for isTouchEnabled first.
  void play(const Board* board, const std::string& move) {
    TouchScript::tap(pointOf(board, move[0], move[1]));
    director().step();
    TouchScript::tap(pointOf(board, move[2], move[3]));
    director().runFor(Board::MOVE_DURATION + 0.1f);
  }
};

TEST_F(FightFlowTest, FromStartUpThroughAGameBackHomeAndOut) {
  MainMenuScene* menu = startToMainMenu();
  ASSERT_NE(menu, nullptr);
  // Buttons are picked by their position in the layer, so reordering the menu changes what this
  // finds; at() fails the test if there are too few.
  Button* computer = SceneInspector::findAllOf<Button>(*menu->getMenuLayer()).at(1);
  // Capturing starts before the taps so that the message for the repeated one is counted.
  platform::LogCapture log;
  TouchScript::tapNode(*computer);
  TouchScript::tapNode(*computer);  // while the table's pictures load
  ASSERT_TRUE(pumpUntil([this] { return running<FightScene>() != nullptr; }));
  EXPECT_EQ(log.count("MainMenuScene: repeat press !"), 1);
  // Two scenes, the menu and one table: the second tap did not push another.
  EXPECT_EQ(director().getSceneCount(), 2u);
  FightScene* fight = running<FightScene>();
  EXPECT_EQ(fight->getFen(), Board::START_FEN);
  EXPECT_FALSE(fight->isPlayerBlack());

  // The cannon to the centre, and the computer's answer.
  ASSERT_TRUE(pumpUntil([fight] { return fight->getHuman()->isTouchEnabled(); }));
  play(fight->getBoard(), "h2e2");
  // Two entries are the human's move and the reply; touch being enabled again shows the turn has
  // come back.
  ASSERT_TRUE(pumpUntil(
      [fight] { return fight->getBoard()->getHistory().size() >= 2 && fight->getHuman()->isTouchEnabled(); }));

  // Back: the game goes home and keeps itself.
  TouchScript::pressBack();
  ASSERT_TRUE(pumpUntil([this, menu] { return director().getRunningScene() == menu; }, 5));
  EXPECT_EQ(director().getSceneCount(), 1u);
  std::vector<UserData::SaveElement> rows;
  UserData::getInstance()->querySaveTbl(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].type, UserData::SAVE_FIGHT_RUNNING);
  // A prefix match, because the computer's reply is not fixed. The blank after h2e2 requires that
  // something follows it.
  EXPECT_EQ(rows[0].content.rfind(Board::START_FEN + " moves h2e2 ", 0), 0u) << rows[0].content;
  // The menu turned away a repeated press earlier; it must accept presses again after the return.
  EXPECT_TRUE(menu->getMenuLayer()->isPressEnabled());

  // Back again asks; OK ends the application.
  TouchScript::pressBack();
  DialogBox* dialog = menu->getExitDialog();
  ASSERT_NE(dialog, nullptr);
  // The button is found by its title, so this relies on the English texts.
  for (Button* button : SceneInspector::findAllOf<Button>(*dialog))
    if (button->getTitleText() == "OK") TouchScript::tapNode(*button);
  director().runFor(0.5f);
  EXPECT_TRUE(director().hasEnded());
}

}  // namespace

TEST_F(FightFlowTest, TheChallengeButtonOpensTheGateMapAndBackReturns) {
  MainMenuScene* menu = startToMainMenu();
  ASSERT_NE(menu, nullptr);
  Button* challenge = SceneInspector::findAllOf<Button>(*menu->getMenuLayer()).at(2);
  TouchScript::tapNode(*challenge);
  ASSERT_TRUE(pumpUntil([this] { return running<ChallengeMapScene>() != nullptr; }));
  EXPECT_EQ(director().getSceneCount(), 2u);
  TouchScript::pressBack();
  // Comparing pointers shows that the same menu object is back, not a new one.
  ASSERT_TRUE(pumpUntil([this, menu] { return director().getRunningScene() == menu; }, 5));
}

TEST_F(FightFlowTest, TheSettingsButtonAndTheHeadCardOpenTheirScreens) {
  MainMenuScene* menu = startToMainMenu();
  ASSERT_NE(menu, nullptr);
  // In this layer the first two buttons open the tutorial menu and the chessbook list; the third
  // opens the settings.
  Button* settings = SceneInspector::findAllOf<Button>(*menu->getBGLayer()).at(2);
  TouchScript::tapNode(*settings);
  ASSERT_TRUE(pumpUntil([this] { return running<SettingScene>() != nullptr; }, 5));
  TouchScript::pressBack();
  ASSERT_TRUE(pumpUntil([this, menu] { return director().getRunningScene() == menu; }, 5));

  // The tap goes to the info box's parent, the card itself, which has to be a widget.
  auto* head = dynamic_cast<platform::Widget*>(menu->getMenuLayer()->getInfoBox()->getParent());
  ASSERT_NE(head, nullptr);
  TouchScript::tapNode(*head);
  ASSERT_TRUE(pumpUntil([this] { return running<UserScene>() != nullptr; }));
}
