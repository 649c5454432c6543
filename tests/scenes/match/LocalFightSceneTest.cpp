// The two-player game on one device, driven whole by scripted touches.
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "scenes/match/LANSelfHeaderView.h"
#include "scenes/match/LocalFightDrawView.h"
#include "scenes/match/LocalFightLoseView.h"
#include "scenes/match/LocalFightScene.h"
#include "scenes/match/LocalFightWinView.h"
#include "scenes/match/SettingMenu.h"
#include "services/UserInfo.h"
#include "tests/scenes/match/FightTest.h"
#include "ui/DialogBox.h"
#include "ui/MenuBox.h"
#include "ui/PopupMessage.h"

namespace {

using platform::TouchScript;

// Red has rooks on a7 and b6 and its king on d0; black has only its king, on e9. After a7a8 the
// king cannot go to e8, which the rook covers, nor to d9, where it would face the red king on an
// open file, so f9 is its one move. The other rook can then mate on the last rank with b6b9.
const char* const kMateInTwo = "4k4/9/R8/1R7/9/9/9/9/9/3K5 r";

class LocalFightSceneTest : public FightTest {
 protected:
  // A frame has to run after the push: the director changes scenes in a frame, and until then the
  // table is not the running scene.
  LocalFightScene* pushLocal() {
    LocalFightScene* local = LocalFightScene::create();
    if (local == nullptr) return nullptr;
    director().pushScene(local);
    director().step();
    return local;
  }
  static LocalFightScene* runningLocal() { return dynamic_cast<LocalFightScene*>(director().getRunningScene()); }
  // Plays the part of a game left earlier. It must be called before pushLocal, since a table looks
  // for kept rows as it opens.
  void keepLocal(const std::string& content) {
    UserData::SaveElement row;
    row.type = UserData::SAVE_LOCAL_RUNNING;
    row.content = content;
    keep(row);
  }
  // Opens a side's menu and chooses an item; its effect comes a frame later.
  MenuBox* choose(LocalFightScene* local, bool black, int index) {
    // The items by index, as the tests below use them: 0 take back, 1 draw, 2 resign, 3 again, 4
    // settings. A step lies between the two taps because the menu has to be open before its item
    // can be hit. The pointer returned is good only for a check against null, as the menu may be
    // closed by then.
    TouchScript::tapNode(*local->getMenuButton(black));
    director().step();
    std::vector<MenuBox*> menus = shown<MenuBox>();
    if (menus.empty()) return nullptr;
    MenuBox* menu = menus.back();
    TouchScript::tapNode(*menu->getItemButtons().at(index));
    director().runFor(0.2f);
    return menu;
  }
  // Null means none or more than one, so a box opened twice fails a test just as a missing one
  // does.
  template <class T>
  static T* only() {
    std::vector<T*> all = shown<T>();
    return all.size() == 1 ? all[0] : nullptr;
  }
};

TEST_F(LocalFightSceneTest, TheTableFacesBothPlayers) {
  LocalFightScene* local = pushLocal();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->getBoard()->getRotation(), 90);
  EXPECT_EQ(local->getBoard()->getStyle(), PieceType::NORMAL);
  EXPECT_EQ(local->getBlackPlayer()->getRotation(), 180);
  EXPECT_EQ(local->getWhitePlayer()->getRotation(), 0);
  EXPECT_EQ(local->getHeader(true)->getRotation(), 180);
  EXPECT_EQ(local->getMenuButton(true)->getRotation(), 180);
  EXPECT_EQ(local->getMenuButton(true)->getPosition().x, local->getBGSize().width);
  EXPECT_TRUE(local->getWhitePlayer()->isTouchEnabled());
  const auto& ui = local->getUILayer()->getChildren();
  // A node that is not in the layer gets the index one past the end, so a missing header fails the
  // comparisons below.
  const auto at = [&ui](const platform::Node* n) { return std::find(ui.begin(), ui.end(), n) - ui.begin(); };
  EXPECT_LT(at(local->getHeader(true)), at(local->getGameLayer()));
  EXPECT_LT(at(local->getHeader(false)), at(local->getGameLayer()));
}

TEST_F(LocalFightSceneTest, RedMatesAndTheWinPopupShows) {
  keepLocal(kMateInTwo);
  recordEvents();
  LocalFightScene* local = pushLocal();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->getBoard()->getFen(), kMateInTwo);
  play(local->getBoard(), "a7a8");
  play(local->getBoard(), "e9f9");
  play(local->getBoard(), mateInOne(local->getBoard()));
  director().runFrames(3);
  EXPECT_EQ(count("EV_GAMEOVER:WIN:WHITE"), 1);
  EXPECT_NE(only<LocalFightWinView>(), nullptr);
  EXPECT_EQ(UserInfo::getInstance()->getFightSceneWin(), 0) << "nothing is counted";
}

TEST_F(LocalFightSceneTest, RedResignsFromItsMenuAndBlackWins) {
  recordEvents();
  LocalFightScene* local = pushLocal();
  ASSERT_NE(local, nullptr);
  // Two boxes follow each other: red confirms the first, black acknowledges the second. The result
  // then names the winner, BLACK, not the side that resigned.
  ASSERT_NE(choose(local, false, 2), nullptr);
  director().step();
  DialogBox* ask = only<DialogBox>();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->getInnerBox()->getRotation(), 0) << "red's question faces red";
  ASSERT_TRUE(tapButton("OK"));
  // Black is told, facing black, and the game ends for black.
  PopupMessage* told = only<PopupMessage>();
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->getInnerBox()->getRotation(), 180);
  ASSERT_TRUE(tapButton("OK"));
  director().runFrames(3);
  EXPECT_EQ(count("EV_GAMEOVER:WIN:BLACK"), 1);
  EXPECT_NE(only<LocalFightLoseView>(), nullptr);
}

TEST_F(LocalFightSceneTest, BlackOffersADrawAndRedAccepts) {
  recordEvents();
  LocalFightScene* local = pushLocal();
  ASSERT_NE(local, nullptr);
  ASSERT_NE(choose(local, true, 1), nullptr);
  director().step();
  DialogBox* offer = only<DialogBox>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->getInnerBox()->getRotation(), 0) << "put to red";
  ASSERT_TRUE(tapButton("Accept"));
  director().runFrames(3);
  // The payload is a result and a winner parted by a colon; a draw has no winner, so the recorded
  // name ends in the colon.
  EXPECT_EQ(count("EV_GAMEOVER:DRAW:"), 1);
  EXPECT_NE(only<LocalFightDrawView>(), nullptr);
}

TEST_F(LocalFightSceneTest, ATakeBackAskedByRedIsPutToBlack) {
  LocalFightScene* local = pushLocal();
  ASSERT_NE(local, nullptr);
  // Two half-moves bring the turn back to red, and the take-back removes both, so the history is
  // empty and red is to move again.
  play(local->getBoard(), "h2e2");
  play(local->getBoard(), "h9g7");
  ASSERT_NE(choose(local, false, 0), nullptr);
  director().step();
  DialogBox* ask = only<DialogBox>();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->getInnerBox()->getRotation(), 180);
  ASSERT_TRUE(tapButton("Accept"));
  director().runFrames(2);
  EXPECT_TRUE(local->getBoard()->getHistory().empty());
  EXPECT_EQ(local->getBoard()->getSideToMove(), Piece::WHITE);
}

TEST_F(LocalFightSceneTest, NoticesFaceThePlayerTheyConcern) {
  LocalFightScene* local = pushLocal();
  ASSERT_NE(local, nullptr);
  const platform::Size size = local->getDesignSize();
  const platform::Point o = local->getDesignOrigin();
  struct Case {
    const char* event;
    const char* payload;
    float y;
    float rotation;
  };
  // A notice of an illegal move faces the side named in the payload, at half height. Check and
  // mate face the other side and sit nearer to it: WHITE gives two thirds of the height and 180
  // degrees, for black.
  const Case cases[] = {
      {"EV_ILLEGAL", "WHITE", o.y + size.height / 2, 0},
      {"EV_ILLEGAL", "BLACK", o.y + size.height / 2, 180},
      {"EV_ILLEGAL_CHECKING", "BLACK", o.y + size.height / 2, 180},
      {"EV_CHECKED", "WHITE", o.y + 2 * size.height / 3, 180},
      {"EV_CHECKED", "BLACK", o.y + size.height / 3, 0},
      {"EV_MATED", "WHITE", o.y + 2 * size.height / 3, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + c.payload);
    const std::string payload = c.payload;
    director().getEventDispatcher().dispatchCustomEvent(c.event, &payload);
    std::vector<platform::Button*> notices;
    for (platform::Button* b : shown<platform::Button>())
      if (b->getParent() == local->getUILayer()) notices.push_back(b);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FLOAT_EQ(notices[0]->getPosition().y, c.y);
    EXPECT_EQ(notices[0]->getRotation(), c.rotation);
    // The notice has to be gone before the next row, which expects to find exactly one.
    director().runFor(2);
  }
}

TEST_F(LocalFightSceneTest, LeavingKeepsTheGameAndTheNextTableResumesIt) {
  LocalFightScene* local = pushLocal();
  ASSERT_NE(local, nullptr);
  dispatch("EV_HOMEPAGE");
  director().runFrames(3);
  std::vector<UserData::SaveElement> rows = rowsOfType(UserData::SAVE_LOCAL_RUNNING);
  ASSERT_EQ(rows.size(), 1u) << "kept even before any move";
  EXPECT_EQ(rows[0].content, Board::START_FEN);
  UserData::getInstance()->clearSaveTbl();

  // Two rows: both go, the later one is played on with its history.
  keepLocal(Board::START_FEN + " moves b0c2");
  keepLocal(Board::START_FEN + " moves h2e2 h9g7");
  local = pushLocal();
  ASSERT_NE(local, nullptr);
  // Opening the table takes both rows out of the store, so the same game does not come back at the
  // next opening.
  EXPECT_TRUE(rowsOfType(UserData::SAVE_LOCAL_RUNNING).empty());
  EXPECT_EQ(local->getBoard()->getFenWithMove(), Board::START_FEN + " moves h2e2 h9g7");
  EXPECT_EQ(local->getBoard()->getHistory().size(), 2u);

  // Over: nothing is kept.
  const std::string result = "WIN:WHITE";
  director().getEventDispatcher().dispatchCustomEvent("EV_GAMEOVER", &result);
  director().runFrames(2);
  dispatch("EV_HOMEPAGE");
  director().runFrames(3);
  EXPECT_TRUE(rowsOfType(UserData::SAVE_LOCAL_RUNNING).empty());
}

TEST_F(LocalFightSceneTest, AgainFromBlacksMenuRestartsAtOnce) {
  LocalFightScene* local = pushLocal();
  ASSERT_NE(local, nullptr);
  play(local->getBoard(), "h2e2");
  // Holds the old scene past its replacement, so its children can be counted, and so the new scene
  // cannot be given the same address, which would make the two pointers equal.
  platform::RefPtr<LocalFightScene> old(local);
  ASSERT_NE(choose(local, true, 3), nullptr);
  director().runFrames(3);
  LocalFightScene* next = runningLocal();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, local);
  EXPECT_EQ(old->getChildrenCount(), 0u);
  EXPECT_TRUE(shown<DialogBox>().empty()) << "red is not asked";
  EXPECT_EQ(next->getBoard()->getFenWithMove(), Board::START_FEN);
  // The fixture's scene and the new table: again replaces the table instead of stacking one on
  // top.
  EXPECT_EQ(director().getSceneCount(), 2u);
}

TEST_F(LocalFightSceneTest, BlacksSettingsFaceBlack) {
  LocalFightScene* local = pushLocal();
  ASSERT_NE(local, nullptr);
  ASSERT_NE(choose(local, true, 4), nullptr);
  director().step();
  SettingMenu* menu = only<SettingMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getInnerBox()->getRotation(), 180);
}

TEST_F(LocalFightSceneTest, SavingAndSharingTheGame) {
  LocalFightScene* local = pushLocal();
  ASSERT_NE(local, nullptr);
  play(local->getBoard(), "h2e2");
  dispatch("EV_SAVE");
  ASSERT_TRUE(tapButton("OK"));
  std::vector<UserData::SaveElement> rows = rowsOfType(UserData::SAVE_LOCAL_FIGHT);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].level, 3);
  EXPECT_NE(rows[0].content.find("\"fen\""), std::string::npos);
  TouchScript::tap(platform::Point(10, 10));
  director().runFrames(2);
  dispatch("EV_SHARE");
  // One entry exactly: the file is handed to the host once, by its full path.
  EXPECT_EQ(host->shared, (Lines{"PGN File " + writablePath("xiangqi.pgn")}));
}

}  // namespace
