// Two LAN games in one process over a loopback room, as the handshake leaves
// them, and a room member written against the wire format alone: requests
// that cross on the wire, replies nobody asked for.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/table/Board.h"
#include "game/table/GameLayer.h"
#include "game/table/UIPlayer.h"
#include "lan/LANFightScene.h"
#include "lan/NetPlayer.h"
#include "lan/RoomManager.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/TaskPool.h"
#include "tests/lan/LanTestSupport.h"
#include "tests/lan/WireClient.h"
#include "tests/scenes/match/MatchTest.h"

namespace {

using lantest::waitFor;
using platform::RefPtr;

// What a device's player was shown: "DIALOG <key>" or "MESSAGE <key>".
struct Shown {
  std::vector<std::string> lines;
  std::vector<UIPlayer::Prompt> prompts;
  size_t count(const std::string& line) const {
    size_t n = 0;
    for (const std::string& l : lines) n += l == line;
    return n;
  }
};

void recordPrompts(UIPlayer* player, Shown& shown) {
  player->setPresenter([&shown](const UIPlayer::Prompt& prompt) {
    shown.lines.push_back((prompt.kind == UIPlayer::Prompt::DIALOG ? "DIALOG " : "MESSAGE ") + prompt.message);
    shown.prompts.push_back(prompt);
  });
}

// A loopback room "1234": the host's device plays black, its friend "77" red.
class LanRoomTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    RoomManager::getInstance()->setNetwork(lantest::loopbackNetwork());
    server = RoomManager::getInstance()->createRoom("1234", "");
    ASSERT_NE(server, nullptr);
    hostClient = RoomManager::getInstance()->joinRoom("1234", {"1234", "", "127.0.0.1"});
    ASSERT_NE(hostClient, nullptr);
  }
  void TearDown() override {
    director().popToRootScene();
    director().runFrames(3);
    platform::TaskPool::getInstance().waitUntilIdle();
    RoomManager::getInstance()->setNetwork(RoomManager::Network());
    MatchTest::TearDown();
  }
  // Frames of 50 ms until `done` holds, for packets to travel and moves to land.
  static bool pumpUntil(const std::function<bool()>& done, double seconds = 15) {
    return waitFor(
        [&] {
          director().step(0.05f);
          return done();
        },
        seconds);
  }
  // What the local player's menu asks.
  static void ask(LANFightScene* game, const std::string& kind) {
    PlayerDelegate* asks = game->getLocalPlayer()->delegate;
    if (kind == "draw") {
      asks->onDrawRequest();
    } else {
      asks->onRegretRequest();
    }
  }
  static bool hasMove(LANFightScene* game, size_t plies) {
    return game->getBoard()->getHistory().size() == plies && !game->getGameLayer()->isMoveInFlight();
  }

  RoomServer* server = nullptr;
  RoomClient* hostClient = nullptr;
};

class TwoTablesTest : public LanRoomTest {
 protected:
  void SetUp() override {
    LanRoomTest::SetUp();
    RoomClient* joinerClient = RoomManager::getInstance()->joinRoom("77", {"1234", "", "127.0.0.1"});
    ASSERT_NE(joinerClient, nullptr);
    ASSERT_TRUE(waitFor([&] { return server->getMembers().size() == 2; }));
    host = LANFightScene::create(Board::START_FEN, Piece::BLACK, server, hostClient, "");
    joiner = LANFightScene::create(Board::START_FEN, Piece::WHITE, nullptr, joinerClient, "");
    ASSERT_TRUE(host && joiner);
    host->setPeerName("77");
    joiner->setPeerName("1234");
    recordPrompts(host->getLocalPlayer(), hostShown);
    recordPrompts(joiner->getLocalPlayer(), joinerShown);
    // Both devices' scenes on stage: the joiner's inside the host's.
    director().pushScene(host.get());
    host->addChild(joiner.get());
    director().step(0);
  }
  void TearDown() override {
    if (joiner && joiner->getParent() != nullptr) joiner->removeFromParent();
    joiner.reset();
    host.reset();
    LanRoomTest::TearDown();
  }

  RefPtr<LANFightScene> host, joiner;
  Shown hostShown, joinerShown;
};

// Each pair of requests, crossing in the same frame in both orders, and one
// made while the other's question is already shown: every requester hears
// its answer, and the side to move plays on, on both boards.
TEST_F(TwoTablesTest, CrossingRequestsAreAllAnsweredAndTheGameGoesOn) {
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
        hostShown = Shown();
        joinerShown = Shown();
        switch (timing) {
          case SAME_FRAME_HOST_FIRST:
            ask(host.get(), hostKind);
            ask(joiner.get(), joinerKind);
            break;
          case SAME_FRAME_JOINER_FIRST:
            ask(joiner.get(), joinerKind);
            ask(host.get(), hostKind);
            break;
          case JOINER_WHILE_ASKED:
            ask(host.get(), hostKind);
            ASSERT_TRUE(pumpUntil([&] { return joinerShown.count(question(hostKind)) == 1; })) << label;
            ask(joiner.get(), joinerKind);
            joinerShown.prompts[0].answer(false);
            break;
          case HOST_WHILE_ASKED:
            ask(joiner.get(), joinerKind);
            ASSERT_TRUE(pumpUntil([&] { return hostShown.count(question(joinerKind)) == 1; })) << label;
            ask(host.get(), hostKind);
            hostShown.prompts[0].answer(false);
            break;
        }
        ASSERT_TRUE(pumpUntil([&] {
          return hostShown.count(refused(hostKind)) == 1 && joinerShown.count(refused(joinerKind)) == 1;
        })) << label;

        // The side to move plays; the move reaches the other board.
        LANFightScene* mover = plies % 2 == 0 ? joiner.get() : host.get();
        mover->getLocalPlayer()->delegate->onMoveRequest(moves[plies]);
        ++plies;
        ASSERT_TRUE(pumpUntil([&] { return hasMove(host.get(), plies) && hasMove(joiner.get(), plies); })) << label;
        EXPECT_EQ(host->getBoard()->getFenWithMove(), joiner->getBoard()->getFenWithMove()) << label;

        // Exactly one answer each, and no question when they crossed.
        std::vector<std::string> hostExpected{refused(hostKind)}, joinerExpected{refused(joinerKind)};
        if (timing == JOINER_WHILE_ASKED) joinerExpected.insert(joinerExpected.begin(), question(hostKind));
        if (timing == HOST_WHILE_ASKED) hostExpected.insert(hostExpected.begin(), question(joinerKind));
        EXPECT_EQ(hostShown.lines, hostExpected) << label;
        EXPECT_EQ(joinerShown.lines, joinerExpected) << label;
        EXPECT_FALSE(host->getGameLayer()->isGameOver()) << label;
        EXPECT_FALSE(joiner->getGameLayer()->isGameOver()) << label;
      }
    }
  }
}

// The friend's device is a member written against the wire format alone.
class WirePeerTest : public LanRoomTest {
 protected:
  void SetUp() override {
    LanRoomTest::SetUp();
    ASSERT_TRUE(peer.connect(RoomManager::getInstance()->getNetwork().roomPort));
    ASSERT_TRUE(peer.join("77"));
    ASSERT_TRUE(waitFor([&] { return server->getMembers().size() == 2; }));
    host = LANFightScene::create(Board::START_FEN, Piece::BLACK, server, hostClient, "");
    ASSERT_TRUE(host);
    host->setPeerName("77");
    recordPrompts(host->getLocalPlayer(), shown);
    director().pushScene(host.get());
    director().step(0);
  }
  void TearDown() override {
    host.reset();
    LanRoomTest::TearDown();
  }
  // Sends the replies and waits until the host's device has read them all.
  void reply(const std::vector<std::string>& replies) {
    const auto handled = [](const std::string& r) {
      const std::string kind = r.find("draw") != std::string::npos ? "DRAW" : "REGRET";
      return "onControl: REPLY:" + kind + (r.find("accept") != std::string::npos ? ":ACCEPT" : ":DENY");
    };
    std::map<std::string, int> wanted;
    for (const std::string& r : replies) wanted[handled(r)] = log.count(handled(r));
    for (const std::string& r : replies) {
      ++wanted[handled(r)];
      ASSERT_TRUE(peer.say("control", r));
    }
    ASSERT_TRUE(pumpUntil([&] {
      for (const auto& w : wanted)
        if (log.count(w.first) < w.second) return false;
      return true;
    }));
  }
  void expectRequest(const std::string& content) {
    lantest::WireClient::Frame frame;
    while (peer.waitFor("control", 10, &frame))
      if (frame["CONTENT"] == content) return;
    ADD_FAILURE() << "no " << content;
  }
  bool blackPlays() const { return host->getGameLayer()->getBlack() == host->getLocalPlayer(); }

  lantest::WireClient peer;
  RefPtr<LANFightScene> host;
  Shown shown;
  platform::LogCapture log;
};

TEST_F(WirePeerTest, RepliesOutOfTurnOrTwiceChangeNothing) {
  ASSERT_TRUE(blackPlays());
  const std::vector<std::string> every = {"reply:draw:accept", "reply:regret:accept", "reply:draw:deny",
                                          "reply:regret:deny"};
  // Nobody asked: none of them does anything.
  std::vector<std::string> twice = every;
  twice.insert(twice.end(), every.begin(), every.end());
  reply(twice);
  ASSERT_TRUE(peer.say("action", "position fen " + Board::START_FEN + " moves h2e2"));
  ASSERT_TRUE(pumpUntil([&] { return hasMove(host.get(), 1); }));
  EXPECT_TRUE(shown.lines.empty());
  EXPECT_FALSE(host->getGameLayer()->isGameOver());

  // A draw offer refused twice: one answer, and black (to move) plays on.
  ask(host.get(), "draw");
  expectRequest("request:draw");
  reply({"reply:draw:deny", "reply:draw:deny", "reply:draw:accept"});
  EXPECT_EQ(shown.lines, std::vector<std::string>{"MESSAGE Opponent refuse to draw"});
  EXPECT_FALSE(host->getGameLayer()->isGameOver());
  host->getLocalPlayer()->delegate->onMoveRequest("h7e7");
  ASSERT_TRUE(pumpUntil([&] { return hasMove(host.get(), 2); }));

  // A take-back granted twice takes back black's one move, once.
  ask(host.get(), "regret");
  expectRequest("request:regret");
  reply({"reply:regret:accept", "reply:regret:accept", "reply:regret:deny"});
  EXPECT_EQ(host->getBoard()->getFenWithMove(), Board::START_FEN + " moves h2e2");
  EXPECT_EQ(shown.lines, std::vector<std::string>{"MESSAGE Opponent refuse to draw"});
  host->getLocalPlayer()->delegate->onMoveRequest("b9c7");
  ASSERT_TRUE(pumpUntil([&] { return hasMove(host.get(), 2); }));
  EXPECT_EQ(host->getBoard()->getFenWithMove(), Board::START_FEN + " moves h2e2 b9c7");
}

}  // namespace
