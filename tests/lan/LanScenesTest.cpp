// The LAN scenes over loopback rooms in one process: the friend menu, the
// lobbies finding each other, the colour and handicap handshake, the LAN
// game relaying moves and the board slots.
#include <gtest/gtest.h>

#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ModeScenes.h"
#include "game/table/Board.h"
#include "game/table/GameLayer.h"
#include "lan/FriendFightScene.h"
#include "lan/LANCreateScene.h"
#include "lan/LANFightPreLoadScene.h"
#include "lan/LANFightPreScene.h"
#include "lan/LANFightScene.h"
#include "lan/LANJoinScene.h"
#include "lan/LanLook.h"
#include "lan/LoadBoardBox.h"
#include "lan/NetPlayer.h"
#include "lan/PreGameRules.h"
#include "lan/RoomManager.h"
#include "lan/SaveBoardBox.h"
#include "platform/Button.h"
#include "platform/ListView.h"
#include "platform/RefPtr.h"
#include "platform/SceneInspector.h"
#include "platform/TaskPool.h"
#include "platform/Text.h"
#include "platform/TouchScript.h"
#include "scenes/match/FightDrawView.h"
#include "scenes/match/FightLoseView.h"
#include "scenes/match/FightWinView.h"
#include "scenes/match/LANEnemyHeaderView.h"
#include "scenes/match/LocalFightScene.h"
#include "services/NetworkInfo.h"
#include "tests/lan/LanTestSupport.h"
#include "tests/lan/PromptRecord.h"
#include "tests/lan/WireClient.h"
#include "tests/scenes/match/MatchTest.h"
#include "ui/DialogBox.h"
#include "ui/DialogView.h"
#include "ui/PopupMessage.h"

namespace {

using lantest::waitFor;
using platform::RefPtr;

// ---- the pure rules of the handshake ----

TEST(PreGameRulesTest, PicksClockAndHandicapSquares) {
  // Probe at 1000 by the host, answered at 6100 by the joiner's clock,
  // back at 1200: half the round trip is 100, so the joiner is 5000 ahead.
  EXPECT_EQ(PreGameRules::clockOffset(1000, 6100, 1200), 5000);
  EXPECT_EQ(PreGameRules::clockOffset(0, 0, 3), -1);  // the half truncated toward zero
  // A joiner pick stamped 5000 later by its own clock is simultaneous: the host keeps its pick.
  const int64_t hostPick = 20000, joinerStamp = 25000;
  EXPECT_FALSE(PreGameRules::joinerKeepsPick(joinerStamp - 5000, hostPick));
  EXPECT_TRUE(PreGameRules::joinerKeepsPick(joinerStamp - 5001, hostPick));
  EXPECT_TRUE(PreGameRules::joinerKeepsPick(10, PreGameRules::NOT_PICKED));
  EXPECT_FALSE(PreGameRules::joinerKeepsPick(PreGameRules::NOT_PICKED, 10));

  EXPECT_EQ(PreGameRules::handicapSquares(Piece::WHITE, {true, true, false, false, false, false}), "a0i0");
  EXPECT_EQ(PreGameRules::handicapSquares(Piece::BLACK, {false, false, true, false, false, true}), "h9b7");
  EXPECT_EQ(PreGameRules::handicapSquares(Piece::WHITE, std::vector<bool>(6, false)), "");
  EXPECT_TRUE(PreGameRules::isHandicapOf(Piece::BLACK, "h9b7"));
  EXPECT_TRUE(PreGameRules::isHandicapOf(Piece::WHITE, ""));
  for (const char* bad : {"a9", "e0", "a0a0", "a", "a0;", "zz"})
    EXPECT_FALSE(PreGameRules::isHandicapOf(Piece::WHITE, bad)) << bad;
}

TEST(PreGameRulesTest, PeerTextsAreCheckedBeforeUse) {
  int64_t time = 0;
  bool black = false, won = false;
  EXPECT_TRUE(PreGameRules::parsePick("1700000000123:black", time, black));
  EXPECT_EQ(time, 1700000000123);
  EXPECT_TRUE(black);
  for (const char* bad : {"", ":black", "12:red", "12x:white", "99999999999999999999:white", "12"})
    EXPECT_FALSE(PreGameRules::parsePick(bad, time, black)) << bad;
  EXPECT_TRUE(PreGameRules::parseDecision("white:win", black, won));
  EXPECT_FALSE(black);
  EXPECT_TRUE(won);
  for (const char* bad : {"", "white", "blue:win", "black:draw"})
    EXPECT_FALSE(PreGameRules::parseDecision(bad, black, won));

  // Decimals: every int64 reads, nothing past it does (no overflow on the way).
  int64_t value = 0;
  const struct {
    const char* text;
    bool ok;
    int64_t value;
  } decimals[] = {{"0", true, 0},
                  {"-17", true, -17},
                  {"9223372036854775807", true, INT64_MAX},
                  {"-9223372036854775808", true, INT64_MIN},
                  {"9223372036854775808", false, 0},
                  {"9999999999999999999", false, 0},
                  {"-9223372036854775809", false, 0},
                  {"-", false, 0},
                  {"1e5", false, 0},
                  {"00000000000000000000001", false, 0}};
  for (const auto& d : decimals) {
    EXPECT_EQ(PreGameRules::parseDecimal(d.text, value), d.ok) << d.text;
    if (d.ok) { EXPECT_EQ(value, d.value) << d.text; }
  }
  // Clocks: milliseconds from 0 to MAX_CLOCK only, so offsets never overflow.
  EXPECT_TRUE(PreGameRules::parseClock("1700000000123", value));
  for (const char* bad : {"-1", "9223372036854775807", "1000000000000001"})
    EXPECT_FALSE(PreGameRules::parseClock(bad, value)) << bad;
  EXPECT_FALSE(PreGameRules::parsePick("9223372036854775807:white", time, black));
}

// ---- scenes ----

class LanScenesTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    RoomManager::getInstance()->setNetwork(lantest::loopbackNetwork());
    wifi(true);
  }
  void TearDown() override {
    held.clear();
    director().popToRootScene();
    director().runFrames(3);
    RoomManager::getInstance()->cancelScans();
    platform::TaskPool::getInstance().waitUntilIdle();
    director().runFrames(3);
    RoomManager::getInstance()->setNetwork(RoomManager::Network());
    MatchTest::TearDown();
  }
  static void wifi(bool on) {
    NetworkInfo::getInstance()->setInterfaceLister([on](std::vector<NetworkInfo::Interface>& out) {
      NetworkInfo::Interface wlan;
      wlan.name = on ? "wlan0" : "rmnet0";
      wlan.family = AF_INET;
      wlan.up = wlan.running = true;
      out = {wlan};
      return true;
    });
    NetworkInfo::getInstance()->setPropertyReader([](const std::string&) { return std::string(); });
  }
  // Frames without frame time until `done` holds, for packets to travel.
  static bool pumpUntil(const std::function<bool()>& done, double seconds = 15, float frame = 0) {
    return waitFor(
        [&] {
          director().step(frame);
          return done();
        },
        seconds);
  }
  // A friend's join lobby finds the host's room (on this device's own
  // address, not a forger's), picks it, and the host's lobby greets it.
  void friendJoins(LANCreateScene* host, RefPtr<LANJoinScene>& joiner, std::string& friendName) {
    joiner = LANJoinScene::create();
    ASSERT_TRUE(joiner);
    int real = -1;
    ASSERT_TRUE(pumpUntil([&] {
      if (joiner->getScansInFlight() == 0) joiner->requestScan();
      const auto& rooms = joiner->getRooms();
      for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].ADDR == "127.0.0.1" && rooms[i].NAME == host->getRoomNumber()) real = static_cast<int>(i);
      return real >= 0;
    }));
    joiner->pickRoom(real);
    ASSERT_NE(joiner->getClient(), nullptr);
    friendName = joiner->getClient()->getName();
    ASSERT_TRUE(pumpUntil([&] { return host->getDialog() != nullptr && host->getDialogMember() == friendName; }));
  }
  template <class T>
  static T* popupOf(platform::Node* scene) {
    for (platform::Node* child : scene->getChildren())
      if (auto* popup = dynamic_cast<T*>(child)) return popup;
    return nullptr;
  }
  std::vector<RefPtr<platform::Node>> held;
};

TEST_F(LanScenesTest, FriendMenuOffersTheRoomsOnlyWithWifiAndOpensTheLocalGame) {
  wifi(false);
  RefPtr<FriendFightScene> offline(FriendFightScene::create());
  ASSERT_TRUE(offline);
  EXPECT_FALSE(offline->getCreateButton()->isEnabled());
  EXPECT_FALSE(offline->getJoinButton()->isEnabled());
  EXPECT_TRUE(offline->getLocalButton()->isEnabled());

  wifi(true);
  ModeScenes::Entry entry = ModeScenes::entryFor(ModeScenes::Mode::Friends);
  ASSERT_TRUE(entry.preload && entry.make);
  bool loaded = false;
  entry.preload([&loaded] { loaded = true; });
  ASSERT_TRUE(pumpUntil([&] { return loaded; }));
  auto* menu = dynamic_cast<FriendFightScene*>(entry.make());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->getCreateButton()->isEnabled());
  director().pushScene(menu);
  director().step();
  platform::TouchScript::tapNode(*menu->getLocalButton());
  director().step();
  EXPECT_NE(dynamic_cast<LocalFightScene*>(director().getRunningScene()), nullptr);
  director().popScene();
  director().step();
  platform::TouchScript::tapNode(*menu->getLeaveButton());
  director().step();
  EXPECT_EQ(director().getRunningScene(), scene);
}

TEST_F(LanScenesTest, LobbiesFindEachOtherAndHandTheRoomOn) {
  LANCreateScene* host = LANCreateScene::create();
  ASSERT_NE(host, nullptr);
  const int number = std::stoi(host->getRoomNumber());
  EXPECT_GE(number, 1001);
  EXPECT_LE(number, 2000);
  director().pushScene(host);
  director().step();
  ASSERT_TRUE(pumpUntil([&] { return host->getClient() != nullptr; }));
  EXPECT_NE(host->getServer(), nullptr);

  // The joiner's lobby lives off stage: both devices in one process.
  RefPtr<LANJoinScene> joiner(LANJoinScene::create());
  ASSERT_TRUE(joiner);
  joiner->requestScan();  // off stage its scan loop does not run
  ASSERT_TRUE(pumpUntil([&] { return !joiner->getRooms().empty(); }));
  EXPECT_EQ(joiner->getRooms()[0].NAME, host->getRoomNumber());
  EXPECT_EQ(joiner->getRoomList()->getItems().size(), joiner->getRooms().size());
  joiner->pickRoom(99);  // outside the list: nothing
  EXPECT_EQ(joiner->getClient(), nullptr);
  joiner->pickRoom(0);
  ASSERT_NE(joiner->getClient(), nullptr);
  EXPECT_NE(joiner->getDialog(), nullptr);

  ASSERT_TRUE(pumpUntil([&] { return host->getDialog() != nullptr; }));
  host->onJoinedAnswer(true);
  director().step();
  auto* pre = dynamic_cast<LANFightPreScene*>(director().getRunningScene());
  ASSERT_NE(pre, nullptr);
  EXPECT_TRUE(pre->isHost());
  joiner->stopAllActions();

  // The joiner's link goes before it answered: its lobby lets the room go
  // and says so; the host's handshake hears that its friend left.
  joiner->getClient()->dropConnection();
  ASSERT_TRUE(pumpUntil([&] { return joiner->getClient() == nullptr; }));
  EXPECT_NE(popupOf<PopupMessage>(joiner.get()), nullptr);
  EXPECT_EQ(joiner->getDialog(), nullptr);
  ASSERT_TRUE(pumpUntil([&] { return popupOf<PopupMessage>(pre) != nullptr; }));
}

TEST_F(LanScenesTest, LeavingTheCreateLobbyWhileTheRoomIsMadeGivesItBack) {
  LANCreateScene* host = LANCreateScene::create();
  ASSERT_NE(host, nullptr);
  director().pushScene(host);
  director().step();
  EXPECT_TRUE(host->isCreating());
  director().popScene();
  director().step();
  // The task's completion holds the lobby; its end gives the room back.
  platform::TaskPool::getInstance().waitUntilIdle();
  ASSERT_TRUE(pumpUntil([] { return RoomManager::getInstance()->roomCount() == 0; }));
}

// A device joins the host's room and leaves it again, over and over as fast
// as it can: the lobby never shows more than one joined dialog and one leave
// notice, its nodes never more than the lobby's own and one of each, and a
// friend who joins afterwards is greeted.
TEST_F(LanScenesTest, JoinAndLeaveChurnPilesNothingUpAndAFriendIsGreeted) {
  LANCreateScene* host = LANCreateScene::create();
  ASSERT_NE(host, nullptr);
  director().pushScene(host);
  director().step();
  ASSERT_TRUE(pumpUntil([&] { return host->getClient() != nullptr; }));
  const auto nodes = [](platform::Node& root) {
    return platform::SceneInspector::findAll(root, [](const platform::Node&) { return true; }).size();
  };
  RefPtr<DialogBox> dialog(DialogBox::create(LanLook::text("User have joined the room"), "Start", "Cancel", {}));
  RefPtr<PopupMessage> notice(PopupMessage::create(LanLook::text("Opponent have leaved the room"), "OK"));
  ASSERT_TRUE(dialog && notice);
  const size_t bound = nodes(*host) + nodes(*dialog) + nodes(*notice);

  const int port = RoomManager::getInstance()->getNetwork().roomPort;
  std::atomic<size_t> cycles{0};
  std::atomic<bool> churning{true};
  // Two such devices, so that joins also come one after the other.
  std::vector<std::thread> churn;
  for (const char* device : {"a", "b"}) {
    churn.emplace_back([&, device] {
      for (size_t i = 0; churning; ++i) {
        lantest::WireClient member;
        if (member.connect(port) && member.join(device + std::to_string(i))) ++cycles;
      }
    });
  }
  size_t dialogs = 0, notices = 0, most = 0;
  const bool churned = pumpUntil(
      [&] {
        size_t d = 0, n = 0;
        for (platform::Node* child : host->getChildren()) {
          d += dynamic_cast<DialogBox*>(child) != nullptr;
          n += dynamic_cast<PopupMessage*>(child) != nullptr;
        }
        dialogs = std::max(dialogs, d);
        notices = std::max(notices, n);
        most = std::max(most, nodes(*host));
        return cycles >= 1500;
      },
      120, 1.0f / 60);
  churning = false;
  for (std::thread& device : churn) device.join();
  ASSERT_TRUE(churned) << cycles << " cycles";
  EXPECT_LE(dialogs, 1u);
  EXPECT_LE(notices, 1u);
  EXPECT_LE(most, bound);

  RefPtr<LANJoinScene> joiner;
  std::string friendName;
  ASSERT_NO_FATAL_FAILURE(friendJoins(host, joiner, friendName));
  EXPECT_EQ(popupOf<DialogBox>(host), host->getDialog());
}

// Two pre-game scenes in one room; their games are kept instead of shown.
class HandshakeTest : public LanScenesTest {
 protected:
  void SetUp() override {
    LanScenesTest::SetUp();
    RoomManager* rooms = RoomManager::getInstance();
    RoomServer* server = rooms->createRoom("1234", "");
    ASSERT_NE(server, nullptr);
    RoomScanner::RoomInfo room{"1234", "", "127.0.0.1"};
    RoomClient* hostClient = rooms->joinRoom("1234", room);
    RoomClient* joinerClient = rooms->joinRoom("77", room);
    ASSERT_TRUE(hostClient && joinerClient);
    // Packets count only once the room knows the member's name.
    ASSERT_TRUE(waitFor([&] { return server->getMembers().size() == 2; }));
    host = LANFightPreScene::create(server, hostClient);
    joiner = LANFightPreScene::create(nullptr, joinerClient);
    ASSERT_TRUE(host && joiner);
    host->setHandOver([this](platform::Scene* s) { hostGame = dynamic_cast<LANFightScene*>(s); });
    joiner->setHandOver([this](platform::Scene* s) { joinerGame = dynamic_cast<LANFightScene*>(s); });
    // The host's decision runs at its next update: its scene is on stage.
    director().pushScene(host.get());
    director().step(0);
  }
  void TearDown() override {
    hostGame.reset();
    joinerGame.reset();
    host.reset();
    joiner.reset();
    LanScenesTest::TearDown();
  }
  static bool hasButtons(LANFightPreScene* s) { return s->getUILayer()->getChildByName("clickWhite") != nullptr; }
  void untilButtons() {
    ASSERT_TRUE(pumpUntil([&] { return hasButtons(host.get()) && hasButtons(joiner.get()); }));
  }

  RefPtr<LANFightPreScene> host, joiner;
  RefPtr<LANFightScene> hostGame, joinerGame;
};

TEST_F(HandshakeTest, TheHostsEarlierPickWinsAndHandicapsReachBothGames) {
  untilButtons();
  host->pick(Piece::BLACK);
  joiner->pick(Piece::BLACK);  // too late: the host decided already
  director().step(0);
  ASSERT_NE(popupOf<DialogView>(host.get()), nullptr);
  ASSERT_TRUE(pumpUntil([&] { return popupOf<DialogView>(joiner.get()) != nullptr; }));
  EXPECT_EQ(host->getOwnColour(), Piece::BLACK);
  EXPECT_EQ(joiner->getOwnColour(), Piece::WHITE);
  EXPECT_FALSE(hasButtons(joiner.get()));

  host->onHandicap({true, true, false, false, false, false});  // black gives up both rooks
  EXPECT_EQ(host->getOwnHandicap(), "i9a9");
  joiner->onColourAnswer(true);
  ASSERT_TRUE(pumpUntil([&] { return hostGame && joinerGame; }));
  const std::string withoutRooks = "1nbakabn1/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r";
  EXPECT_EQ(hostGame->getStartPosition().substr(0, withoutRooks.size()), withoutRooks);
  EXPECT_EQ(joinerGame->getStartPosition(), hostGame->getStartPosition());
  EXPECT_EQ(hostGame->getOwnSide(), Piece::BLACK);
  EXPECT_EQ(hostGame->getBoard()->getRotation(), 180);
  EXPECT_EQ(hostGame->getEnemyHeader()->getSide(), Piece::WHITE);
  EXPECT_EQ(joinerGame->getOwnSide(), Piece::WHITE);
  EXPECT_EQ(hostGame->getServer() != nullptr, true);
  EXPECT_EQ(host->getServer(), nullptr);  // handed on

  // Both tables in one process: red on the joiner's device moves.
  director().replaceScene(hostGame.get());
  director().step(0);
  hostGame->addChild(joinerGame.get());
  director().runFor(0.5f);
  joinerGame->getGameLayer()->onPlayerWhiteMoveRequest("h2e2");
  ASSERT_TRUE(
      pumpUntil([&] { return hostGame->getBoard()->getFenWithMove().find("h2e2") != std::string::npos; }, 15, 0.05f));
  ASSERT_TRUE(pumpUntil([&] { return !hostGame->getGameLayer()->isMoveInFlight(); }, 5, 0.05f));
  director().runFor(0.5f);
  EXPECT_EQ(hostGame->getBoard()->getSideToMove(), Piece::BLACK);
  hostGame->getGameLayer()->onPlayerBlackMoveRequest("h7e7");
  ASSERT_TRUE(
      pumpUntil([&] { return joinerGame->getBoard()->getFenWithMove().find("h7e7") != std::string::npos; }, 15, 0.05f));
  joinerGame->removeFromParent();
}

TEST_F(HandshakeTest, TheJoinersPickWinsWhenItArrivesFirst) {
  untilButtons();
  joiner->pick(Piece::WHITE);
  ASSERT_TRUE(pumpUntil([&] { return popupOf<DialogView>(host.get()) != nullptr; }));
  EXPECT_FALSE(hasButtons(host.get()));
  EXPECT_EQ(host->getOwnColour(), Piece::BLACK);
  ASSERT_TRUE(pumpUntil([&] { return popupOf<DialogView>(joiner.get()) != nullptr; }));
  EXPECT_EQ(joiner->getOwnColour(), Piece::WHITE);
  host->onColourAnswer(true);
  joiner->onColourAnswer(true);
  ASSERT_TRUE(pumpUntil([&] { return hostGame && joinerGame; }));
  EXPECT_EQ(hostGame->getStartPosition(), Board::START_FEN);
}

TEST_F(HandshakeTest, AThirdDevicesPickIsIgnored) {
  host->setPeerName("77");
  joiner->setPeerName("1234");
  RoomServer* server = host->getServer();
  RoomClient* third = RoomManager::getInstance()->joinRoom("666", {"1234", "", "127.0.0.1"});
  ASSERT_NE(third, nullptr);
  ASSERT_TRUE(waitFor([&] { return server->getMembers().size() == 3; }));
  untilButtons();
  // The earliest pick there can be, of red, and a forged decision that gives
  // the joiner red: either, taken, would make the host black, where its own
  // pick below makes it red.
  third->emit("init-4", "0:white");
  third->emit("init-5", "white:win");
  // Once the third device's next packet is in, both devices have read those.
  lantest::Record heard;
  host->getClient()->setHandler("later", [&heard](RoomClient&, const RoomPacket&) { heard.add("host"); });
  joiner->getClient()->setHandler("later", [&heard](RoomClient&, const RoomPacket&) { heard.add("joiner"); });
  third->emit("later", "");
  ASSERT_TRUE(heard.waitForSize(2));
  director().runFrames(3);
  EXPECT_EQ(popupOf<DialogView>(host.get()), nullptr);
  EXPECT_EQ(popupOf<DialogView>(joiner.get()), nullptr);
  EXPECT_TRUE(hasButtons(host.get()) && hasButtons(joiner.get()));
  host->pick(Piece::WHITE);
  director().step(0);
  EXPECT_EQ(host->getOwnColour(), Piece::WHITE);  // the host kept its pick
  ASSERT_TRUE(pumpUntil([&] { return popupOf<DialogView>(joiner.get()) != nullptr; }));
  EXPECT_EQ(joiner->getOwnColour(), Piece::BLACK);
  // Its leaving is not the opponent's.
  RoomManager::getInstance()->leaveRoom(third);
  pumpUntil([] { return false; }, 0.3);
  EXPECT_EQ(popupOf<PopupMessage>(host.get()), nullptr);
  EXPECT_EQ(popupOf<PopupMessage>(joiner.get()), nullptr);
  host->onColourAnswer(true);
  joiner->onColourAnswer(true);
  ASSERT_TRUE(pumpUntil([&] { return hostGame && joinerGame; }));
  EXPECT_EQ(hostGame->getNetPlayer()->getPeerName(), "77");
  EXPECT_EQ(joinerGame->getNetPlayer()->getPeerName(), "1234");
}

TEST_F(HandshakeTest, ALostConnectionEndsTheHandshakeOnBothSides) {
  untilButtons();
  joiner->getClient()->dropConnection();
  ASSERT_TRUE(pumpUntil([&] { return popupOf<PopupMessage>(joiner.get()) != nullptr; }));
  ASSERT_TRUE(pumpUntil([&] { return popupOf<PopupMessage>(host.get()) != nullptr; }));
  host->pick(Piece::WHITE);
  host->onColourAnswer(true);
  pumpUntil([] { return false; }, 0.2);
  EXPECT_FALSE(hostGame);
}

TEST_F(HandshakeTest, ARefusedHandicapMakesTheRefusingDeviceLeave) {
  untilButtons();
  host->pick(Piece::WHITE);
  director().step(0);
  ASSERT_TRUE(pumpUntil([&] { return popupOf<DialogView>(joiner.get()) != nullptr; }));
  host->onColourAnswer(true);
  // The joiner's device claims red's rooks as black's handicap.
  joiner->getClient()->emit("init-6", "a0i0");
  ASSERT_TRUE(pumpUntil([&] { return popupOf<PopupMessage>(host.get()) != nullptr; }));
  EXPECT_EQ(host->getClient(), nullptr);  // it left the room
  EXPECT_EQ(host->getServer(), nullptr);
  EXPECT_FALSE(hostGame);
  // The joiner hears that its opponent left: no board starts on either side.
  ASSERT_TRUE(pumpUntil([&] { return popupOf<PopupMessage>(joiner.get()) != nullptr; }));
  EXPECT_FALSE(joinerGame);
}

// Resuming a stored board: the host's resuming scene sends it, the joiner
// takes it in either pre-game scene.
class ResumeTest : public LanScenesTest {
 protected:
  void SetUp() override {
    LanScenesTest::SetUp();
    RoomManager* rooms = RoomManager::getInstance();
    server = rooms->createRoom("1234", "(record loaded)");
    ASSERT_NE(server, nullptr);
    RoomScanner::RoomInfo room{"1234", "(record loaded)", "127.0.0.1"};
    hostClient = rooms->joinRoom("1234", room);
    joinerClient = rooms->joinRoom("77", room);
    ASSERT_TRUE(hostClient && joinerClient);
    ASSERT_TRUE(waitFor([&] { return server->getMembers().size() == 2; }));
    stored.type = UserData::SAVE_LAN_SLOT;
    stored.content = Board::START_FEN + " moves h2e2 h7e7";
    stored.roleWhite = 0;  // stored by the player of black
    stored.roleBlack = 1;
  }
  void TearDown() override {
    hostGame.reset();
    joinerGame.reset();
    hostScene.reset();
    joinerScene.reset();
    LanScenesTest::TearDown();
  }
  void expectResumed() {
    ASSERT_TRUE(pumpUntil([&] { return hostGame && joinerGame; }));
    EXPECT_EQ(hostGame->getOwnSide(), Piece::BLACK);
    EXPECT_EQ(joinerGame->getOwnSide(), Piece::WHITE);
    EXPECT_EQ(hostGame->getStartPosition(), stored.content);
    EXPECT_EQ(joinerGame->getStartPosition(), stored.content);
    EXPECT_NE(joinerGame->getBoard()->getFenWithMove().find("h2e2 h7e7"), std::string::npos);
    EXPECT_EQ(hostGame->getNetPlayer()->getPeerName(), "77");
  }
  RoomServer* server = nullptr;
  RoomClient* hostClient = nullptr;
  RoomClient* joinerClient = nullptr;
  UserData::SaveElement stored;
  RefPtr<LANScene> hostScene, joinerScene;
  RefPtr<LANFightScene> hostGame, joinerGame;
};

TEST_F(ResumeTest, BothResumingScenesStartTheStoredBoardWithTheStoredColours) {
  UserData::SaveElement empty;
  empty.type = 0;
  auto* host = LANFightPreLoadScene::create(server, hostClient, stored);
  auto* joiner = LANFightPreLoadScene::create(nullptr, joinerClient, empty);
  ASSERT_TRUE(host && joiner);
  hostScene = host;
  joinerScene = joiner;
  host->setHandOver([this](platform::Scene* s) { hostGame = dynamic_cast<LANFightScene*>(s); });
  joiner->setHandOver([this](platform::Scene* s) { joinerGame = dynamic_cast<LANFightScene*>(s); });
  expectResumed();
}

TEST_F(ResumeTest, AFreshGameSceneThatComesUpLateSwitchesToTheResume) {
  auto* host = LANFightPreLoadScene::create(server, hostClient, stored);
  ASSERT_NE(host, nullptr);
  hostScene = host;
  host->setHandOver([this](platform::Scene* s) { hostGame = dynamic_cast<LANFightScene*>(s); });
  pumpUntil([] { return false; }, 0.3);  // the host's first "init-10" is lost
  auto* joiner = LANFightPreScene::create(nullptr, joinerClient);
  ASSERT_NE(joiner, nullptr);
  joinerScene = joiner;
  joiner->setHandOver([this](platform::Scene* s) {
    auto* resume = dynamic_cast<LANFightPreLoadScene*>(s);
    ASSERT_NE(resume, nullptr);
    joinerScene = resume;
    resume->setHandOver([this](platform::Scene* g) { joinerGame = dynamic_cast<LANFightScene*>(g); });
  });
  expectResumed();
}

// Two LAN games in one room, as the handshake leaves them.
class LanGameTest : public LanScenesTest {
 protected:
  void SetUp() override {
    LanScenesTest::SetUp();
    RoomManager* rooms = RoomManager::getInstance();
    server = rooms->createRoom("1234", "");
    ASSERT_NE(server, nullptr);
    RoomScanner::RoomInfo room{"1234", "", "127.0.0.1"};
    RoomClient* hostClient = rooms->joinRoom("1234", room);
    RoomClient* joinerClient = rooms->joinRoom("77", room);
    ASSERT_TRUE(hostClient && joinerClient);
    ASSERT_TRUE(waitFor([&] { return server->getMembers().size() == 2; }));
    hostGame = LANFightScene::create(Board::START_FEN, Piece::BLACK, server, hostClient, "");
    joinerGame = LANFightScene::create(Board::START_FEN, Piece::WHITE, nullptr, joinerClient, "");
    ASSERT_TRUE(hostGame && joinerGame);
    hostGame->setPeerName("77");
    joinerGame->setPeerName("1234");
    director().pushScene(hostGame.get());
    director().step(0);
  }
  void TearDown() override {
    if (joinerGame && joinerGame->getParent() != nullptr) joinerGame->removeFromParent();
    hostGame.reset();
    joinerGame.reset();
    LanScenesTest::TearDown();
  }
  static std::vector<UserData::SaveElement> slotRows(int slot) {
    std::vector<UserData::SaveElement> rows, out;
    UserData::getInstance()->querySaveTbl(rows);
    for (const auto& r : rows)
      if (r.type == UserData::SAVE_LAN_SLOT && r.level == slot) out.push_back(r);
    return out;
  }
  template <class T>
  static T* findIn(platform::Node& root) {
    const std::vector<T*> all = platform::SceneInspector::findAllOf<T>(root);
    return all.empty() ? nullptr : all.front();
  }
  static platform::Button* buttonTitled(platform::Node& root, const std::string& key) {
    for (auto* button : platform::SceneInspector::findAllOf<platform::Button>(root))
      if (button->getTitleText() == LanLook::text(key)) return button;
    return nullptr;
  }
  // Both devices' scenes on stage, what each one's player is shown kept.
  void bothOnStage(lantest::Shown& hostShown, lantest::Shown& joinerShown) {
    lantest::recordPrompts(hostGame->getLocalPlayer(), hostShown);
    lantest::recordPrompts(joinerGame->getLocalPlayer(), joinerShown);
    hostGame->addChild(joinerGame.get());
    director().step(0);
  }
  // The opponent's device goes; the host is asked to keep the game.
  void opponentLeaves() {
    joinerGame.reset();
    ASSERT_TRUE(pumpUntil([&] { return hostGame->hasOpponentLeft(); }));
    ASSERT_NE(findIn<DialogBox>(*hostGame), nullptr);
  }
  // "Save", then a slot: what the notice says.
  std::string saveIntoSlot(int slot) {
    DialogBox* dialog = findIn<DialogBox>(*hostGame);
    platform::Button* save = dialog ? buttonTitled(*dialog, "Save") : nullptr;
    if (save == nullptr) return "no save button";
    platform::TouchScript::tapNode(*save);
    director().runFor(0.3f);
    SaveBoardBox* box = findIn<SaveBoardBox>(*hostGame);
    if (box == nullptr) return "no slots";
    box->touchSlot(slot);
    director().step(0);
    for (const char* key : {"Saved successfully", "Save failed"})
      if (buttonTitled(*hostGame, key) != nullptr) return key;
    return "no notice";
  }

  RoomServer* server = nullptr;
  RefPtr<LANFightScene> hostGame, joinerGame;
};

TEST_F(LanGameTest, TheBoardUsesTheShadowPieces) {
  EXPECT_EQ(hostGame->getBoard()->getStyle(), PieceType::SHADOW);
  EXPECT_EQ(joinerGame->getBoard()->getStyle(), PieceType::SHADOW);
}

TEST_F(LanGameTest, EachSideSeesItsOwnResult) {
  hostGame->addChild(joinerGame.get());  // both devices' scenes listen
  director().step(0);
  const struct {
    const char* result;
    bool hostWins, joinerWins, draw;
  } cases[] = {{"WIN:BLACK", true, false, false}, {"WIN:WHITE", false, true, false}, {"DRAW:", false, false, true}};
  for (const auto& c : cases) {
    const std::string result = c.result;
    director().getEventDispatcher().dispatchCustomEvent("EV_GAMEOVER", &result);
    director().step(0);
    director().step(0);
    EXPECT_EQ(popupOf<FightDrawView>(hostGame.get()) != nullptr, c.draw) << c.result;
    EXPECT_EQ(popupOf<FightDrawView>(joinerGame.get()) != nullptr, c.draw) << c.result;
    if (!c.draw) {
      EXPECT_EQ(popupOf<FightWinView>(hostGame.get()) != nullptr, c.hostWins) << c.result;
      EXPECT_EQ(popupOf<FightLoseView>(hostGame.get()) != nullptr, !c.hostWins) << c.result;
      EXPECT_EQ(popupOf<FightWinView>(joinerGame.get()) != nullptr, c.joinerWins) << c.result;
      EXPECT_EQ(popupOf<FightLoseView>(joinerGame.get()) != nullptr, !c.joinerWins) << c.result;
    }
    for (LANFightScene* game : {hostGame.get(), joinerGame.get()})
      for (GameOverView* popup : platform::SceneInspector::findAllOf<GameOverView>(*game)) popup->removeFromParent();
  }
}

TEST_F(LanGameTest, TheOpponentLeavingThenASlotKeepsTheGameAndReturnsToTheMenu) {
  opponentLeaves();
  EXPECT_EQ(saveIntoSlot(2), "Saved successfully");
  const std::vector<UserData::SaveElement> rows = slotRows(2);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].content, hostGame->getBoard()->getFenWithMove());
  EXPECT_EQ(rows[0].roleWhite, 0);  // the host played black
  director().runFor(1.2f);
  EXPECT_EQ(director().getRunningScene(), scene);
}

TEST_F(LanGameTest, AFailedSaveSaysSoAndKeepsTheOlderGame) {
  UserData::SaveElement older;
  older.type = UserData::SAVE_LAN_SLOT;
  older.level = 1;
  older.content = Board::START_FEN + " moves b2e2";
  ASSERT_GT(UserData::getInstance()->insertSaveElement(older), 0);
  // A full disk, say: every new row is refused.
  ASSERT_TRUE(UserData::getInstance()->getDatabase().execute(
      "CREATE TEMP TRIGGER refuse BEFORE INSERT ON saveTbl BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  opponentLeaves();
  EXPECT_EQ(saveIntoSlot(1), "Save failed");
  UserData::getInstance()->getDatabase().execute("DROP TRIGGER refuse");
  const std::vector<UserData::SaveElement> rows = slotRows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].content, older.content);
}

TEST_F(LanGameTest, ALostConnectionIsTheOpponentLeaving) {
  hostGame->addChild(joinerGame.get());
  director().step(0);
  // The link went: the joiner's own connection ends, no "disconnect" comes.
  joinerGame->getClient()->dropConnection();
  ASSERT_TRUE(pumpUntil([&] { return joinerGame->hasOpponentLeft(); }));
  EXPECT_NE(findIn<DialogBox>(*joinerGame), nullptr);
  ASSERT_TRUE(pumpUntil([&] { return hostGame->hasOpponentLeft(); }));
}

TEST_F(LanGameTest, AThirdDeviceCannotMoveForTheOpponentNorLeaveForIt) {
  RoomClient* third = RoomManager::getInstance()->joinRoom("666", {"1234", "", "127.0.0.1"});
  ASSERT_NE(third, nullptr);
  ASSERT_TRUE(waitFor([&] { return server->getMembers().size() == 3; }));
  hostGame->getNetPlayer()->start(Board::START_FEN);  // red (the joiner) is to move
  third->emit("action", "position fen " + Board::START_FEN + " moves h2e2");
  RoomManager::getInstance()->leaveRoom(third);
  pumpUntil([] { return false; }, 0.5, 0.05f);
  EXPECT_EQ(hostGame->getBoard()->getFenWithMove(), Board::START_FEN);
  EXPECT_FALSE(hostGame->hasOpponentLeft());
}

// Each pair of requests, crossing in the same frame in both orders, and one
// made while the other's question is already shown: every requester hears
// its answer, and the side to move plays on, on both boards.
TEST_F(LanGameTest, CrossingRequestsAreAllAnsweredAndTheGameGoesOn) {
  lantest::Shown hostShown, joinerShown;
  bothOnStage(hostShown, joinerShown);
  const auto ask = [](LANFightScene* game, const std::string& kind) { lantest::ask(game->getLocalPlayer(), kind); };
  const auto pump = [](const std::function<bool()>& done) { return pumpUntil(done, 15, 0.05f); };
  const auto hasMove = [](LANFightScene* game, size_t plies) {
    return game->getBoard()->getHistory().size() == plies && !game->getGameLayer()->isMoveInFlight();
  };
  enum Timing { SAME_FRAME_HOST_FIRST, SAME_FRAME_JOINER_FIRST, JOINER_WHILE_ASKED, HOST_WHILE_ASKED };
  const char* const timingNames[] = {"same frame, host first", "same frame, joiner first", "joiner asks while asked",
                                     "host asks while asked"};
  const char* const kinds[] = {"draw", "regret"};
  // Red (the joiner) and black (the host) in turn, nothing captured, no check.
  const char* const moves[] = {"h2e2", "h7e7", "b0c2", "b9c7", "a0a1", "a9a8", "i0i1", "i9i8",
                               "c3c4", "c6c5", "g3g4", "g6g5", "h0g2", "h9g7", "e3e4", "e6e5"};
  const auto refused = [](const std::string& kind) { return "MESSAGE Opponent refuse to " + kind; };
  const auto question = [](const std::string& kind) { return "DIALOG Opponent request to " + kind; };
  size_t plies = 0;
  for (int timing = SAME_FRAME_HOST_FIRST; timing <= HOST_WHILE_ASKED; ++timing) {
    for (const char* hostKind : kinds) {
      for (const char* joinerKind : kinds) {
        const std::string label = std::string(timingNames[timing]) + ": host " + hostKind + ", joiner " + joinerKind;
        hostShown = lantest::Shown();
        joinerShown = lantest::Shown();
        switch (timing) {
          case SAME_FRAME_HOST_FIRST:
            ask(hostGame.get(), hostKind);
            ask(joinerGame.get(), joinerKind);
            break;
          case SAME_FRAME_JOINER_FIRST:
            ask(joinerGame.get(), joinerKind);
            ask(hostGame.get(), hostKind);
            break;
          case JOINER_WHILE_ASKED:
            ask(hostGame.get(), hostKind);
            ASSERT_TRUE(pump([&] { return joinerShown.count(question(hostKind)) == 1; })) << label;
            ask(joinerGame.get(), joinerKind);
            joinerShown.prompts[0].answer(false);
            break;
          case HOST_WHILE_ASKED:
            ask(joinerGame.get(), joinerKind);
            ASSERT_TRUE(pump([&] { return hostShown.count(question(joinerKind)) == 1; })) << label;
            ask(hostGame.get(), hostKind);
            hostShown.prompts[0].answer(false);
            break;
        }
        ASSERT_TRUE(pump([&] {
          return hostShown.count(refused(hostKind)) == 1 && joinerShown.count(refused(joinerKind)) == 1;
        })) << label;

        // The side to move plays; the move reaches the other board.
        LANFightScene* mover = plies % 2 == 0 ? joinerGame.get() : hostGame.get();
        mover->getLocalPlayer()->delegate->onMoveRequest(moves[plies]);
        ++plies;
        ASSERT_TRUE(pump([&] { return hasMove(hostGame.get(), plies) && hasMove(joinerGame.get(), plies); })) << label;
        EXPECT_EQ(hostGame->getBoard()->getFenWithMove(), joinerGame->getBoard()->getFenWithMove()) << label;

        // Exactly one answer each, and no question when they crossed.
        std::vector<std::string> hostExpected{refused(hostKind)}, joinerExpected{refused(joinerKind)};
        if (timing == JOINER_WHILE_ASKED) joinerExpected.insert(joinerExpected.begin(), question(hostKind));
        if (timing == HOST_WHILE_ASKED) hostExpected.insert(hostExpected.begin(), question(joinerKind));
        EXPECT_EQ(hostShown.lines, hostExpected) << label;
        EXPECT_EQ(joinerShown.lines, joinerExpected) << label;
        EXPECT_FALSE(hostGame->getGameLayer()->isGameOver()) << label;
        EXPECT_FALSE(joinerGame->getGameLayer()->isGameOver()) << label;
      }
    }
  }
}

// Red moves and asks for it back; black refuses, which starts red's device
// sending its position again, and moves before the next copy. That copy,
// whose last move is red's own, reaches black's device once it waits for
// red's reply: nobody is told of an illegal move, and the game goes on on
// both boards.
TEST_F(LanGameTest, AResentPositionAfterARefusedTakeBackIsNoMove) {
  lantest::Shown hostShown, joinerShown;
  bothOnStage(hostShown, joinerShown);
  auto refused = std::make_shared<std::vector<std::string>>();
  for (const char* name : {"EV_ILLEGAL", "EV_ILLEGAL_CHECKING"})
    director().getEventDispatcher().addCustomListener(
        name, [refused, name](platform::CustomEvent&) { refused->push_back(name); });
  const auto landed = [this](size_t plies) {
    for (LANFightScene* game : {hostGame.get(), joinerGame.get()})
      if (game->getBoard()->getHistory().size() != plies || game->getGameLayer()->isMoveInFlight()) return false;
    return true;
  };
  NetPlayer* redSends = joinerGame->getNetPlayer();  // black, on red's device

  joinerGame->getLocalPlayer()->delegate->onMoveRequest("h2e2");
  ASSERT_TRUE(pumpUntil([&] { return landed(1); }, 15, 0.05f));
  lantest::ask(joinerGame->getLocalPlayer(), "regret");
  ASSERT_TRUE(pumpUntil([&] { return hostShown.count("DIALOG Opponent request to regret") == 1; }));
  hostShown.prompts[0].answer(false);
  // Frames without frame time: the refusal restarts red's sending, whose
  // first copy goes at once and the next a second later.
  ASSERT_TRUE(pumpUntil([&] {
    return joinerShown.count("MESSAGE Opponent refuse to regret") == 1 && redSends->isActive() &&
           redSends->getSendCount() == 1;
  }));

  // In one frame black's move lands, so black's device waits for red's
  // reply, and red's device sends its copy again.
  hostGame->getLocalPlayer()->delegate->onMoveRequest("h7e7");
  director().step(1.5f);
  ASSERT_EQ(redSends->getSendCount(), 2);
  ASSERT_TRUE(hostGame->getNetPlayer()->isActive());
  ASSERT_TRUE(pumpUntil([&] { return landed(2); }, 15, 0.05f));

  // Red's next move travels behind the copies: once it is on black's
  // board, black's device has read them all.
  joinerGame->getLocalPlayer()->delegate->onMoveRequest("b0c2");
  ASSERT_TRUE(pumpUntil([&] { return landed(3); }, 15, 0.05f));
  EXPECT_EQ(hostGame->getBoard()->getFenWithMove(), Board::START_FEN + " moves h2e2 h7e7 b0c2");
  EXPECT_EQ(joinerGame->getBoard()->getFenWithMove(), hostGame->getBoard()->getFenWithMove());
  EXPECT_TRUE(refused->empty()) << refused->front();
  EXPECT_EQ(buttonTitled(*hostGame, "Illegal move"), nullptr);
  EXPECT_EQ(hostShown.lines, std::vector<std::string>{"DIALOG Opponent request to regret"});
  EXPECT_EQ(joinerShown.lines, std::vector<std::string>{"MESSAGE Opponent refuse to regret"});
  EXPECT_FALSE(hostGame->getGameLayer()->isGameOver());
  EXPECT_FALSE(joinerGame->getGameLayer()->isGameOver());
}

TEST_F(LanGameTest, AResetKeepsTheRoom) {
  RoomClient* client = hostGame->getClient();
  director().getEventDispatcher().dispatchCustomEvent("EV_RESET");
  director().step(0);
  auto* pre = dynamic_cast<LANFightPreScene*>(director().getRunningScene());
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->getServer(), server);
  EXPECT_EQ(pre->getClient(), client);
  EXPECT_EQ(pre->getPeerName(), "77");
  EXPECT_EQ(RoomManager::getInstance()->roomCount(), 1u);
  EXPECT_EQ(server->getMembers().size(), 2u);
}

// Two friends on a hostile network: a device floods discovery with forged
// answers (the host's own room name among them), a member joins and never
// reads, 64 connections never say who they are, and a third device comes
// and goes. The friends still find each other, play, and the host learns
// within 15 s that its friend left.
TEST_F(LanScenesTest, TwoFriendsPlayOnAHostileNetwork) {
  const RoomManager::Network network = RoomManager::getInstance()->getNetwork();
  LANCreateScene* host = LANCreateScene::create();
  ASSERT_NE(host, nullptr);
  lantest::Forger forger(network.scannerPort, host->getRoomNumber());
  ASSERT_TRUE(forger.bound());
  director().pushScene(host);
  director().step();
  ASSERT_TRUE(pumpUntil([&] { return host->getClient() != nullptr; }));
  EXPECT_EQ(host->getRoomRecord().ADDR, "127.0.0.1");  // not the forger's

  lantest::WireClient mallory;
  ASSERT_TRUE(mallory.connect(network.roomPort));
  ASSERT_TRUE(mallory.join("mallory"));
  std::vector<std::unique_ptr<lantest::WireClient>> idle(SocketServer::MAX_CONNECTIONS);
  for (auto& stranger : idle) {
    stranger = std::make_unique<lantest::WireClient>();
    ASSERT_TRUE(stranger->connect(network.roomPort));
  }

  RefPtr<LANJoinScene> joiner;
  std::string friendName;
  ASSERT_NO_FATAL_FAILURE(friendJoins(host, joiner, friendName));

  RefPtr<LANFightPreScene> hostPre, joinerPre;
  RefPtr<LANFightScene> hostGame, joinerGame;
  host->setHandOver([&](platform::Scene* s) { hostPre = dynamic_cast<LANFightPreScene*>(s); });
  joiner->setHandOver([&](platform::Scene* s) { joinerPre = dynamic_cast<LANFightPreScene*>(s); });
  host->onJoinedAnswer(true);
  joiner->onJoinedAnswer(true);
  joiner->stopAllActions();
  ASSERT_TRUE(hostPre && joinerPre);
  EXPECT_EQ(hostPre->getPeerName(), friendName);
  hostPre->setHandOver([&](platform::Scene* s) { hostGame = dynamic_cast<LANFightScene*>(s); });
  joinerPre->setHandOver([&](platform::Scene* s) { joinerGame = dynamic_cast<LANFightScene*>(s); });
  director().replaceScene(hostPre.get());
  director().step(0);
  const auto hasButtons = [](LANFightPreScene* s) { return s->getUILayer()->getChildByName("clickWhite") != nullptr; };
  ASSERT_TRUE(pumpUntil([&] { return hasButtons(hostPre.get()) && hasButtons(joinerPre.get()); }));
  hostPre->pick(Piece::WHITE);
  director().step(0);
  ASSERT_TRUE(pumpUntil([&] { return popupOf<DialogView>(joinerPre.get()) != nullptr; }));
  hostPre->onColourAnswer(true);
  joinerPre->onColourAnswer(true);
  ASSERT_TRUE(pumpUntil([&] { return hostGame && joinerGame; }));

  director().replaceScene(hostGame.get());
  director().step(0);
  hostGame->addChild(joinerGame.get());
  director().runFor(0.5f);
  hostGame->getGameLayer()->onPlayerWhiteMoveRequest("h2e2");
  ASSERT_TRUE(
      pumpUntil([&] { return joinerGame->getBoard()->getFenWithMove().find("h2e2") != std::string::npos; }, 15, 0.05f));

  // The third device goes: nothing for the players.
  mallory = lantest::WireClient();
  pumpUntil([] { return false; }, 0.3, 0.05f);
  EXPECT_FALSE(hostGame->hasOpponentLeft());
  EXPECT_FALSE(joinerGame->hasOpponentLeft());

  // The friend's device goes.
  joinerGame->removeFromParent();
  joinerGame.reset();
  const auto left = std::chrono::steady_clock::now();
  ASSERT_TRUE(pumpUntil([&] { return hostGame->hasOpponentLeft(); }, 15, 0.05f));
  EXPECT_LT(std::chrono::steady_clock::now() - left, std::chrono::seconds(15));
  hostPre.reset();
  joinerPre.reset();
  joiner.reset();
  director().popToRootScene();
  director().step(0);
  hostGame.reset();
}

// ---- board slots ----

class BoardSlotsTest : public MatchTest {};

TEST_F(BoardSlotsTest, SavingReplacesTheSlotAndLoadingFindsIt) {
  RefPtr<Board> board(Board::createWithFen(Board::START_FEN, PieceType::NORMAL));
  ASSERT_TRUE(board);
  board->setRotation(180);  // saved by the player of black
  RefPtr<SaveBoardBox> box(SaveBoardBox::create());
  ASSERT_TRUE(box);
  box->save(1, board.get());
  box->save(1, board.get());
  box->save(2, board.get());
  EXPECT_TRUE(platform::FileUtils::getInstance()->isFileExist(SaveBoardBox::picturePath(1)));

  RefPtr<LoadBoardBox> load(LoadBoardBox::create());
  ASSERT_TRUE(load);
  const UserData::SaveElement row = load->load(1);
  EXPECT_EQ(row.type, UserData::SAVE_LAN_SLOT);
  EXPECT_EQ(row.level, 1);
  EXPECT_EQ(row.roleWhite, 0);
  EXPECT_EQ(row.roleBlack, 1);
  EXPECT_EQ(row.content, board->getFenWithMove());
  EXPECT_EQ(load->load(0).type, 0);
  std::vector<UserData::SaveElement> rows;
  UserData::getInstance()->querySaveTbl(rows);
  int slotOne = 0;
  for (const auto& r : rows) slotOne += r.type == UserData::SAVE_LAN_SLOT && r.level == 1;
  EXPECT_EQ(slotOne, 1);

  // The click function fires once per box.
  std::vector<int> clicks;
  load->addClickEventListener([&](int slot, const UserData::SaveElement&) { clicks.push_back(slot); });
  load->touchSlot(2);
  load->touchSlot(3);
  EXPECT_EQ(clicks, std::vector<int>{2});
}

TEST(SaveBoardBoxDates, ShowTheYearOnlyForEarlierYears) {
  EXPECT_EQ(SaveBoardBox::shortDate("2024-03-05 07:08:09", 2024), "03-05 07:08");
  EXPECT_EQ(SaveBoardBox::shortDate("2023-12-31 23:59:00", 2024), "2023-12-31 23:59");
  EXPECT_EQ(SaveBoardBox::shortDate("garbage", 2024), "");
}

}  // namespace
