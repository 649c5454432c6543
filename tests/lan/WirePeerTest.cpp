// A LAN game whose opponent is a room member written against the wire format
// alone: replies nobody asked for, and replies sent twice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/table/Board.h"
#include "game/table/GameLayer.h"
#include "lan/LANFightScene.h"
#include "lan/RoomManager.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/TaskPool.h"
#include "tests/lan/LanTestSupport.h"
#include "tests/lan/PromptRecord.h"
#include "tests/lan/WireClient.h"
#include "tests/scenes/match/MatchTest.h"

namespace {

using lantest::waitFor;
using platform::RefPtr;

// A loopback room "1234" whose host's device plays black against the
// friend's, "77", a member written against the wire format alone.
class WirePeerTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    RoomManager* rooms = RoomManager::getInstance();
    rooms->setNetwork(lantest::loopbackNetwork());
    RoomServer* server = rooms->createRoom("1234", "");
    ASSERT_NE(server, nullptr);
    RoomClient* client = rooms->joinRoom("1234", {"1234", "", "127.0.0.1"});
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(peer.connect(rooms->getNetwork().roomPort));
    ASSERT_TRUE(peer.join("77"));
    ASSERT_TRUE(waitFor([&] { return server->getMembers().size() == 2; }));
    host = LANFightScene::create(Board::START_FEN, Piece::BLACK, server, client, "");
    ASSERT_TRUE(host);
    host->setPeerName("77");
    lantest::recordPrompts(host->getLocalPlayer(), shown);
    director().pushScene(host.get());
    director().step(0);
  }
  void TearDown() override {
    director().popToRootScene();
    director().runFrames(3);
    host.reset();
    platform::TaskPool::getInstance().waitUntilIdle();
    RoomManager::getInstance()->setNetwork(RoomManager::Network());
    MatchTest::TearDown();
  }
  // Frames of 50 ms until `done` holds, for packets to travel and moves to land.
  static bool pumpUntil(const std::function<bool()>& done) {
    return waitFor([&] {
      director().step(0.05f);
      return done();
    });
  }
  bool landed(size_t plies) const {
    return host->getBoard()->getHistory().size() == plies && !host->getGameLayer()->isMoveInFlight();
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
  lantest::WireClient peer;
  RefPtr<LANFightScene> host;
  lantest::Shown shown;
  platform::LogCapture log;
};

TEST_F(WirePeerTest, RepliesOutOfTurnOrTwiceChangeNothing) {
  ASSERT_EQ(host->getGameLayer()->getBlack(), host->getLocalPlayer());
  const std::vector<std::string> every = {"reply:draw:accept", "reply:regret:accept", "reply:draw:deny",
                                          "reply:regret:deny"};
  // Nobody asked: none of them does anything.
  std::vector<std::string> twice = every;
  twice.insert(twice.end(), every.begin(), every.end());
  reply(twice);
  ASSERT_TRUE(peer.say("action", "position fen " + Board::START_FEN + " moves h2e2"));
  ASSERT_TRUE(pumpUntil([&] { return landed(1); }));
  EXPECT_TRUE(shown.lines.empty());
  EXPECT_FALSE(host->getGameLayer()->isGameOver());

  // A draw offer refused twice: one answer, and black (to move) plays on.
  lantest::ask(host->getLocalPlayer(), "draw");
  expectRequest("request:draw");
  reply({"reply:draw:deny", "reply:draw:deny", "reply:draw:accept"});
  EXPECT_EQ(shown.lines, std::vector<std::string>{"MESSAGE Opponent refuse to draw"});
  EXPECT_FALSE(host->getGameLayer()->isGameOver());
  host->getLocalPlayer()->delegate->onMoveRequest("h7e7");
  ASSERT_TRUE(pumpUntil([&] { return landed(2); }));

  // A take-back granted twice takes back black's one move, once.
  lantest::ask(host->getLocalPlayer(), "regret");
  expectRequest("request:regret");
  reply({"reply:regret:accept", "reply:regret:accept", "reply:regret:deny"});
  EXPECT_EQ(host->getBoard()->getFenWithMove(), Board::START_FEN + " moves h2e2");
  EXPECT_EQ(shown.lines, std::vector<std::string>{"MESSAGE Opponent refuse to draw"});
  host->getLocalPlayer()->delegate->onMoveRequest("b9c7");
  ASSERT_TRUE(pumpUntil([&] { return landed(2); }));
  EXPECT_EQ(host->getBoard()->getFenWithMove(), Board::START_FEN + " moves h2e2 b9c7");
}

}  // namespace
