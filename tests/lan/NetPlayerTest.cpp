#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/table/Board.h"
#include "game/table/GameLayer.h"
#include "lan/NetPlayer.h"
#include "lan/RoomClient.h"
#include "lan/RoomServer.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "tests/game/table/TableFixture.h"
#include "tests/lan/LanTestSupport.h"
#include "tests/lan/WireClient.h"

namespace {

using lantest::waitFor;

// A function, not a copy made before Board::START_FEN exists.
const std::string& startFen() { return Board::START_FEN; }

// Two devices in one room on loopback: "red" and "black", each with the
// NetPlayer that stands for the other one, on a running scene.
class NetPlayerTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    ASSERT_EQ(server.start(), 0);
    red = join("red");
    black = join("black");
    blackOnRed = NetPlayer::create(red.get());
    redOnBlack = NetPlayer::create(black.get());
    ASSERT_TRUE(blackOnRed && redOnBlack);
    bind(blackOnRed, redDevice);
    bind(redOnBlack, blackDevice);
    scene->addChild(blackOnRed);
    scene->addChild(redOnBlack);
    director().step();
  }
  void TearDown() override {
    TableTest::TearDown();
    red.reset();
    black.reset();
  }

  std::unique_ptr<RoomClient> join(const std::string& name) {
    auto client = std::make_unique<RoomClient>(name, "127.0.0.1", server.getPort());
    const size_t before = server.getMembers().size();
    EXPECT_EQ(client->connect(), 0);
    EXPECT_TRUE(waitFor([&] { return server.getMembers().size() == before + 1; }));
    return client;
  }

  // What a table asks of a player, as record lines.
  struct Table {
    PlayerDelegate delegate;
    std::vector<std::string> calls;
  };
  static void bind(NetPlayer* player, Table& table) {
    table.delegate.onMoveRequest = [&table](const std::string& m) { table.calls.push_back("move " + m); };
    table.delegate.onDrawRequest = [&table] { table.calls.push_back("draw"); };
    table.delegate.onRegretRequest = [&table] { table.calls.push_back("regret"); };
    table.delegate.onResignRequest = [&table] { table.calls.push_back("resign"); };
    player->delegate = &table.delegate;
  }

  // Frames without frame time until `done` holds, for packets to travel.
  static bool pumpUntil(const std::function<bool()>& done, double seconds = 10) {
    return waitFor(
        [&] {
          director().step(0);
          return done();
        },
        seconds);
  }
  // Frames without frame time for a while, to see that nothing more comes.
  static void pumpFor(double seconds) {
    waitFor(
        [] {
          director().step(0);
          return false;
        },
        seconds);
  }

  RoomServer server{"127.0.0.1", 0};
  std::unique_ptr<RoomClient> red, black;
  NetPlayer* blackOnRed = nullptr;
  NetPlayer* redOnBlack = nullptr;
  Table redDevice, blackDevice;
  platform::LogCapture log;
};

TEST_F(NetPlayerTest, RelaysTheLastMoveAndStopsSendingAtOk) {
  EXPECT_EQ(blackOnRed->name, "Net");
  redOnBlack->start(startFen());  // black's device waits for red's move
  // Red moved: red's table starts the opponent with the position.
  blackOnRed->start(startFen() + " moves h2e2");
  ASSERT_TRUE(pumpUntil([&] { return !blackDevice.calls.empty(); }));
  EXPECT_EQ(blackDevice.calls, std::vector<std::string>{"move h2e2"});
  // The "ok" ends the sending after the first copy.
  ASSERT_TRUE(pumpUntil([&] { return blackOnRed->getActionByTag(NetPlayer::SEND_ACTION_TAG) == nullptr; }));
  director().runFor(5);
  pumpFor(0.2);
  EXPECT_EQ(blackOnRed->getSendCount(), 1);
  EXPECT_EQ(blackDevice.calls.size(), 1u);
  EXPECT_TRUE(redDevice.calls.empty());
}

TEST_F(NetPlayerTest, SendsFiveTimesASecondApartWhileNobodyAnswers) {
  // Black's NetPlayer is not active: every copy is ignored, none answered.
  blackOnRed->start(startFen() + " moves h2e2");
  const std::string ignored = "onAction: NetPlayer is not active, packet ignored";
  for (int sends = 1; sends <= 5; ++sends) {
    director().step(0.01f);
    ASSERT_TRUE(pumpUntil([&] { return log.count(ignored) == sends; })) << sends;
    EXPECT_EQ(blackOnRed->getSendCount(), sends);
    director().runFor(0.9f);
    EXPECT_EQ(blackOnRed->getSendCount(), sends);
    director().runFor(0.09f);
  }
  director().runFor(5);
  pumpFor(0.2);
  EXPECT_EQ(blackOnRed->getSendCount(), 5);
  EXPECT_EQ(log.count(ignored), 5);
  EXPECT_TRUE(blackDevice.calls.empty());
  // Stopping ends a sending under way.
  blackOnRed->start(startFen() + " moves h2e2");
  director().step(0.01f);
  blackOnRed->stop();
  director().runFor(5);
  EXPECT_EQ(blackOnRed->getSendCount(), 1);
}

TEST_F(NetPlayerTest, FirstPositionIsAnsweredButNotPlayed) {
  redOnBlack->start(startFen());
  blackOnRed->start(startFen());
  ASSERT_TRUE(pumpUntil([&] { return log.count("onAction: position without a move") >= 1; }));
  EXPECT_TRUE(blackDevice.calls.empty());
  EXPECT_TRUE(redDevice.calls.empty());
}

// Black's device waits for red's reply to h7e7 while red's device still
// resends an earlier turn's position, or this very one: each copy is
// answered, so its sending ends, and none is played; the reply is.
TEST_F(NetPlayerTest, APositionThatIsNoReplyIsAnsweredButNotPlayed) {
  const std::string sent = startFen() + " moves h2e2 h7e7";
  redOnBlack->start(sent);
  for (const std::string& resent : {startFen() + " moves h2e2", sent}) {
    blackOnRed->start(resent);
    // Without frame time only the "ok" ends the sending.
    ASSERT_TRUE(pumpUntil([&] { return blackOnRed->getActionByTag(NetPlayer::SEND_ACTION_TAG) == nullptr; })) << resent;
  }
  blackOnRed->start(sent + " b0c2");
  ASSERT_TRUE(pumpUntil([&] { return !blackDevice.calls.empty(); }));
  EXPECT_EQ(blackDevice.calls, std::vector<std::string>{"move b0c2"});
}

struct ReplyCase {
  const char* kind;     // request type
  const char* verdict;  // the other device's answer to onReply
  bool expected;
  const char* event;
};

class NetPlayerReplies : public NetPlayerTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(NetPlayerReplies, ReachTheWaitingAnswerThroughTheReplyEvent) {
  const ReplyCase& c = GetParam();
  std::vector<std::string> heard;
  director().getEventDispatcher().addCustomListener(
      "EV_REQUEST_REPLY", [&heard](platform::CustomEvent& e) { heard.push_back(e.text() ? *e.text() : "<none>"); });
  std::vector<bool> answers;
  blackOnRed->onRequest(c.kind, startFen(), [&answers](bool yes) { answers.push_back(yes); });
  ASSERT_TRUE(pumpUntil([&] { return !blackDevice.calls.empty(); }));
  EXPECT_EQ(blackDevice.calls, std::vector<std::string>{c.kind});

  redOnBlack->onReply(c.kind, c.verdict);
  ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<bool>{c.expected});
  EXPECT_EQ(heard, std::vector<std::string>{c.event});
  // The player's waiting answer went with the reply; only the test's own listener stays.
  EXPECT_EQ(director().getEventDispatcher().countCustomListeners("EV_REQUEST_REPLY"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NetPlayerReplies,
                         ::testing::Values(ReplyCase{"draw", "accept", true, "REPLY:DRAW:ACCEPT"},
                                           ReplyCase{"draw", "deny", false, "REPLY:DRAW:DENY"},
                                           ReplyCase{"regret", "accept", true, "REPLY:REGRET:ACCEPT"},
                                           ReplyCase{"regret", "maybe", false, "REPLY:REGRET:DENY"}),
                         [](const ::testing::TestParamInfo<ReplyCase>& info) {
                           return std::string(info.param.kind) + "_" + info.param.verdict;
                         });

TEST_F(NetPlayerTest, AReplyOfAnotherKindRemovesTheListenerUnanswered) {
  bool answered = false;
  blackOnRed->onRequest("draw", startFen(), [&answered](bool) { answered = true; });
  redOnBlack->onReply("regret", "accept");
  ASSERT_TRUE(pumpUntil([&] { return log.contains("onControl: REPLY:REGRET:ACCEPT"); }));
  EXPECT_FALSE(answered);
  EXPECT_EQ(director().getEventDispatcher().countCustomListeners("EV_REQUEST_REPLY"), 0u);
}

TEST_F(NetPlayerTest, ResignationIsAnsweredAtOnceAndAnnounced) {
  bool answered = false;
  blackOnRed->onRequest("resign", "", [&answered](bool yes) { answered = yes; });
  EXPECT_TRUE(answered);
  ASSERT_TRUE(pumpUntil([&] { return !blackDevice.calls.empty(); }));
  EXPECT_EQ(blackDevice.calls, std::vector<std::string>{"resign"});
  // Other types send nothing.
  blackOnRed->onRequest("move", "h2e2", [](bool) { FAIL(); });
  blackOnRed->onReply("resign", "accept");
}

TEST_F(NetPlayerTest, TakesMovesOnlyFromThePeerAndOnlyMoveTexts) {
  redOnBlack->setPeerName("red");
  redOnBlack->start(startFen());
  auto mallory = join("mallory");
  RoomPacket intruder;
  intruder["TYPE"] = "action";
  intruder["TO"] = "black";
  intruder["CONTENT"] = "position fen " + startFen() + " moves b0c2";
  mallory->emitPacket(intruder);
  red->emit("action", "position fen " + startFen() + " moves zz99");
  red->emit("action", "position fen " + startFen() + " moves ");
  red->emit("action", "position fen " + startFen() + " moves h2e2");
  ASSERT_TRUE(pumpUntil([&] { return !blackDevice.calls.empty(); }));
  EXPECT_EQ(blackDevice.calls, std::vector<std::string>{"move h2e2"});
  // Mallory's packet comes over another connection: it may arrive later.
  EXPECT_TRUE(pumpUntil(
      [&] { return log.contains("onAction: packet from \"mallory\", who is not the peer \"red\", refused"); }));
  EXPECT_EQ(blackDevice.calls, std::vector<std::string>{"move h2e2"});
  EXPECT_TRUE(log.contains("onAction: position with a bad last move \"zz99\" refused"));
  EXPECT_TRUE(log.contains("onAction: position with a bad last move \"\" refused"));
  // Without a peer named, the first member heard from (black's positions
  // or its request) is the peer.
  black->emit("control", "request:regret");
  ASSERT_TRUE(pumpUntil([&] { return !redDevice.calls.empty(); }));
  EXPECT_EQ(blackOnRed->getPeerName(), "black");
  mallory->emit("control", "request:draw");
  ASSERT_TRUE(pumpUntil(
      [&] { return log.contains("onControl: packet from \"mallory\", who is not the peer \"black\", refused"); }));
  EXPECT_EQ(redDevice.calls, std::vector<std::string>{"regret"});
}

TEST_F(NetPlayerTest, AFloodWaitsAtMostAFewPackets) {
  redOnBlack->start(startFen());
  for (int i = 0; i < 500; ++i) red->emit("action", "position fen " + startFen() + " moves h2e2");
  ASSERT_TRUE(waitFor([&] { return lantest::countLinesWith(log, "NetPlayer: too many action packets waiting") > 0; }));
  EXPECT_LE(director().getScheduler().pendingPostCount(), NetPlayer::MAX_PENDING);
  ASSERT_TRUE(pumpUntil([&] { return !blackDevice.calls.empty(); }));
}

TEST_F(NetPlayerTest, ADestroyedPlayerDropsWhatWasPostedForIt) {
  redOnBlack->start(startFen());
  blackOnRed->start(startFen() + " moves h2e2");  // sending under way
  director().step(0.01f);
  ASSERT_TRUE(waitFor([&] { return director().getScheduler().pendingPostCount() > 0; }));
  scene->removeChild(redOnBlack);
  scene->removeChild(blackOnRed);
  EXPECT_TRUE(log.contains("~NetPlayer"));
  red->emit("control", "request:draw");
  ASSERT_TRUE(pumpUntil([&] {
    return log.contains("onAction: NetPlayer instance was destroyed!") &&
           log.contains("onControl: NetPlayer instance was destroyed!");
  }));
  director().runFor(5);
  EXPECT_TRUE(blackDevice.calls.empty());
}

// Both devices' whole tables: a move made on red's board is played on
// black's, and black's draw offer is accepted on red's.
TEST_F(NetPlayerTest, TwoTablesPlayEachOther) {
  scene->removeChild(redOnBlack);
  scene->removeChild(blackOnRed);
  red->clearHandlers();
  black->clearHandlers();
  ScriptedPlayer* localRed = ScriptedPlayer::create();
  ScriptedPlayer* localBlack = ScriptedPlayer::create();
  NetPlayer* remoteBlack = NetPlayer::create(red.get());
  NetPlayer* remoteRed = NetPlayer::create(black.get());
  Board* redBoard = Board::createWithFen(startFen(), PieceType::SHADOW);
  Board* blackBoard = Board::createWithFen(startFen(), PieceType::SHADOW);
  GameLayer* redTable = GameLayer::create(localRed, remoteBlack, redBoard);
  GameLayer* blackTable = GameLayer::create(remoteRed, localBlack, blackBoard);
  for (GameLayer* table : {redTable, blackTable}) table->setEffectPlayer([](const std::string&) {});
  recordEvents();
  scene->addChild(redTable);
  scene->addChild(blackTable);
  director().step();
  ASSERT_TRUE(localRed->running);
  ASSERT_TRUE(remoteRed->isActive());

  localRed->move("h2e2");
  letMoveLand();
  ASSERT_TRUE(remoteBlack->isActive());
  ASSERT_TRUE(pumpUntil([&] { return blackBoard->getHistory().size() == 1; }));
  letMoveLand();
  ASSERT_TRUE(localBlack->running);
  EXPECT_EQ(localBlack->lastPosition, startFen() + " moves h2e2");

  localBlack->delegate->onDrawRequest();
  ASSERT_TRUE(pumpUntil([&] { return eventsNamed("EV_GAMEOVER").size() == 2; }));
  EXPECT_EQ(localRed->requests, std::vector<std::string>{"draw"});
  EXPECT_EQ(eventsNamed("EV_GAMEOVER"), (std::vector<std::string>{"EV_GAMEOVER:DRAW:", "EV_GAMEOVER:DRAW:"}));
}

}  // namespace

namespace {

TEST_F(NetPlayerTest, ALongGameFitsAFrameAndOneThatCannotBeSentEndsTheConnection) {
  lantest::Record ended;
  red->setHandler("error", [&ended](RoomClient&, const RoomPacket& p) { ended.add(p["CONTENT"]); });
  const auto game = [](int plies) {
    std::string text = startFen() + " moves";
    for (int i = 0; i < plies; ++i) text += i % 2 == 0 ? " h2e2" : " h7e7";
    return text;
  };
  // Some 1,000 plies: more than the 4 KiB that once capped a frame.
  redOnBlack->start(startFen());
  blackOnRed->start(game(1001));
  ASSERT_TRUE(pumpUntil([&] { return !blackDevice.calls.empty(); }));
  EXPECT_EQ(blackDevice.calls, std::vector<std::string>{"move h2e2"});
  // Its "ok" must not stop the next sending instead.
  ASSERT_TRUE(pumpUntil([&] { return blackOnRed->getActionByTag(NetPlayer::SEND_ACTION_TAG) == nullptr; }));

  // 14,000 plies no frame holds: rather than a game that waits for ever,
  // the connection ends, which the scenes take for the opponent leaving.
  blackOnRed->start(game(14001));
  EXPECT_TRUE(pumpUntil([&] { return ended.has("select"); }, 5));
  EXPECT_EQ(blackOnRed->getActionByTag(NetPlayer::SEND_ACTION_TAG), nullptr);
  EXPECT_TRUE(log.contains("NetPlayer: position not sent (1), the connection is given up"));
}

// A third member floods the room with "action" packets, some 100,000 a
// second, while red's device sends its move as the product does: a copy at
// once and then one a second, five at most, in frames of 1/60 s. The move
// arrives every time, and the flood writes to the log no more than the
// limiter lets through: five lines a second for each of the two players.
TEST_F(NetPlayerTest, AThirdMembersFloodNeverCrowdsOutThePeersMove) {
  redOnBlack->setPeerName("red");
  blackOnRed->setPeerName("black");
  lantest::WireClient mallory;
  ASSERT_TRUE(mallory.connect(server.getPort()));
  ASSERT_TRUE(mallory.join("mallory"));
  ASSERT_TRUE(waitFor([&] { return server.getMembers().size() == 3; }));
  std::atomic<bool> flooding{true};
  std::atomic<size_t> flooded{0};
  std::thread flood([&] {
    const std::string frame = "^^TYPE:action;FROM:mallory;TO:all;CONTENT:position fen " + startFen() + " moves b0c2;$$";
    std::string block;
    for (int i = 0; i < 1000; ++i) block += frame;
    while (flooding && mallory.sendRaw(block)) {
      flooded += 1000;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  const auto start = std::chrono::steady_clock::now();
  // Frames as the product's: 1/60 s each, about as far apart in real time.
  const auto frames = [](const std::function<bool()>& done) {
    return waitFor([&] {
      director().step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(14));
      return done();
    });
  };
  redOnBlack->start(startFen());  // black's device waits for red's moves
  const char* const moves[] = {"h2e2", "b0c2", "a0a1", "i0i1", "c3c4"};
  for (size_t round = 0; round < 5; ++round) {
    blackOnRed->start(startFen() + " moves " + moves[round]);
    ASSERT_TRUE(frames([&] { return blackDevice.calls.size() > round; }))
        << "round " << round << ", " << flooded << " packets flooded";
    EXPECT_EQ(blackDevice.calls.back(), std::string("move ") + moves[round]);
    // Its "ok" ends the sending, as before the next move in a game.
    ASSERT_TRUE(frames([&] { return blackOnRed->getActionByTag(NetPlayer::SEND_ACTION_TAG) == nullptr; }));
  }
  flooding = false;
  ::shutdown(mallory.fd(), SHUT_RDWR);
  flood.join();
  EXPECT_EQ(blackDevice.calls.size(), 5u);
  EXPECT_TRUE(redDevice.calls.empty());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  size_t floodLines = 0;
  for (const std::string& line : log.lines())
    floodLines += line.find("mallory") != std::string::npos || line.find("packets waiting") != std::string::npos;
  EXPECT_LE(floodLines, 2 * 5 * (static_cast<size_t>(seconds) + 2)) << flooded << " packets flooded";
}

}  // namespace
