/*
 * Exercises room discovery over UDP on the loopback interface, from opening a room through
 * scanning for it to joining it with the scanned entry. Queries go to the responder port and
 * answers to the scanner port, so a test can play either end with a plain socket or a Broadcast
 * whose two ports are swapped. The tests share the RoomManager singleton, so its network settings
 * are replaced before each test and put back afterwards. Many checks bound elapsed time or counts
 * loosely, because threads and datagrams depend on the machine's load.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "lan/Broadcast.h"
#include "lan/RoomManager.h"
#include "lan/RoomScanner.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/TaskPool.h"
#include "tests/lan/LanTestSupport.h"
#include "tests/support/PlatformTest.h"

namespace {

using lantest::Record;
using lantest::waitFor;
using Clock = std::chrono::steady_clock;

// Sends datagrams from a socket of its own.
class Sender {
 public:
  explicit Sender(int port) : _socket(::socket(AF_INET, SOCK_DGRAM, 0)) {
    _to.sin_family = AF_INET;
    _to.sin_port = htons(static_cast<uint16_t>(port));
    _to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  }
  // One call is one datagram. The length is passed explicitly, so zero bytes travel too. The
  // result is ignored, as a lost datagram is normal here and the tests send many.
  void send(const std::string& bytes) {
    ::sendto(_socket.fd(), bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&_to), sizeof _to);
  }

 private:
  Socket _socket;
  sockaddr_in _to{};
};

class DiscoveryTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    network = lantest::loopbackNetwork();
    manager().setNetwork(network);
  }
  void TearDown() override {
    // The manager outlives the test, so the default network is put back for whatever runs next.
    manager().setNetwork(RoomManager::Network());
    PlatformTest::TearDown();
  }
  static RoomManager& manager() { return *RoomManager::getInstance(); }
  RoomManager::Network network;
};

TEST_F(DiscoveryTest, ScanFindsARoomAndJoinsIt) {
  RoomServer* room = manager().createRoom("Room of red", "free board");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(manager().roomCount(), 1u);

  const auto began = Clock::now();
  // Asks for one room within 30 seconds. Reaching the wanted count ends the scan early, which the
  // 15 second bound checks.
  const std::vector<RoomScanner::RoomInfo> rooms = manager().scanRoom(1, 30);
  // It returns once the one wanted room answered, long before its deadline.
  EXPECT_LT(Clock::now() - began, std::chrono::seconds(15));
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].NAME, "Room of red");
  EXPECT_EQ(rooms[0].DESC, "free board");
  EXPECT_EQ(rooms[0].ADDR, "127.0.0.1");

  // A changed description is what the next scan sees.
  room->setDescription("slot 2");
  EXPECT_EQ(manager().scanRoom(1, 30).at(0).DESC, "slot 2");

  RoomClient* red = manager().joinRoom("red", rooms[0]);
  ASSERT_NE(red, nullptr);
  RoomClient* black = manager().joinRoom("black", rooms[0]);
  ASSERT_NE(black, nullptr);
  Record heard;
  lantest::recordPackets(*red, heard, {"connect", "disconnect"});
  // Joining returns before the server need have listed the member, so both are awaited before
  // black leaves; red must then hear of it from the server.
  ASSERT_TRUE(waitFor([&] { return room->getMembers().size() == 2; }));
  manager().leaveRoom(black);
  EXPECT_TRUE(heard.waitFor("disconnect admin->red black"));
  manager().leaveRoom(red);
  manager().destroyRoom(room);
  EXPECT_EQ(manager().roomCount(), 0u);
  // Leaving and destroying must both accept null.
  manager().leaveRoom(nullptr);
  manager().destroyRoom(nullptr);
}

TEST_F(DiscoveryTest, ScanWithoutRoomsEndsAtItsDeadline) {
  // Capturing starts before the scan, so the start lines are included. Both thread exits must be
  // logged by the time scanRoom returns, so the scan leaves no thread behind.
  platform::LogCapture log;
  const auto began = Clock::now();
  EXPECT_TRUE(manager().scanRoom(1, 1).empty());
  EXPECT_GE(Clock::now() - began, std::chrono::seconds(1));
  EXPECT_TRUE(log.contains("# Starting..."));
  EXPECT_TRUE(log.contains("# Stopped..."));
  EXPECT_TRUE(log.contains("readThread exit"));
  EXPECT_TRUE(log.contains("sendThread exit"));
}

TEST_F(DiscoveryTest, QueriesGoOutAtOnceAndEveryHalfSecond) {
  Record queries;
  Broadcast::Config listen;
  // The ports are swapped against the scanner's: this endpoint listens where a room would and
  // counts the queries that reach it.
  listen.port = network.responderPort;
  listen.sendPort = network.scannerPort;
  listen.destinations = {"127.0.0.1"};
  Broadcast room([&](Broadcast&, const RoomPacket& p) { queries.add(lantest::describe(p)); }, listen);
  ASSERT_TRUE(room.start());
  EXPECT_TRUE(manager().scanRoom(1, 1).empty());
  // 0, 0.5 and 1 s; a fourth may slip in at the edge.
  EXPECT_GE(queries.count("scan scanner-> Where are you ?"), 2u);
  EXPECT_LE(queries.count("scan scanner-> Where are you ?"), 4u);
}

TEST_F(DiscoveryTest, ListsEachAddressOnceAndOnlyRoomAnswers) {
  // Plays rooms and other scanners at the scanner's port, all from 127.0.0.1.
  Sender toScanner(network.scannerPort);
  std::atomic<bool> sending{true};
  // Repeats the last answer until the scan is over, because datagrams sent before the scanner has
  // opened its port are lost. The query from another scanner, the garbage and the answer from
  // "evil" must not be listed. "first" may be, but "second" comes from the same address and
  // replaces it.
  std::thread fake([&] {
    toScanner.send("^^TYPE:scan;FROM:scanner;CONTENT:Where are you ?;$$");
    // The length of 10 is given because the text begins with a zero byte and would otherwise be an
    // empty string.
    toScanner.send(std::string("\x00\xff garbage", 10));
    toScanner.send("^^TYPE:scan;FROM:evil;NAME:fake;$$");
    toScanner.send("^^TYPE:scan;FROM:manager;NAME:first;DESC:a;$$");
    while (sending) {
      toScanner.send("^^TYPE:scan;FROM:manager;CONTENT:I am here.;NAME:second;DESC:b;ADDR:10.0.0.9;$$");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  // Wanting two rooms keeps the scan going to its one second deadline; with one wanted it could
  // stop at "first".
  const std::vector<RoomScanner::RoomInfo> rooms = manager().scanRoom(2, 1);
  // The thread is joined before any assertion: a failed ASSERT returns from the test, and
  // destroying a running std::thread ends the program.
  sending = false;
  fake.join();
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].NAME, "second");
  EXPECT_EQ(rooms[0].DESC, "b");
  EXPECT_EQ(rooms[0].ADDR, "127.0.0.1");  // the sender's own address, never what it claims
}

TEST_F(DiscoveryTest, ATakenRoomPortOpensNoRoom) {
  RoomServer* first = manager().createRoom("first", "");
  ASSERT_NE(first, nullptr);
  // The same ports again: the room port is taken.
  EXPECT_EQ(manager().createRoom("second", ""), nullptr);
  EXPECT_EQ(manager().roomCount(), 1u);
  const std::vector<RoomScanner::RoomInfo> rooms = manager().scanRoom(2, 1);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].NAME, "first");
  manager().destroyRoom(first);
}

TEST_F(DiscoveryTest, AQueryFloodGetsFewAnswers) {
  RoomServer* room = manager().createRoom("busy", "");
  ASSERT_NE(room, nullptr);
  Record answers;
  Broadcast::Config listen;
  listen.port = network.scannerPort;
  listen.sendPort = network.responderPort;
  listen.destinations = {"127.0.0.1"};
  Broadcast scanner([&](Broadcast&, const RoomPacket& p) { answers.add(p["NAME"]); }, listen);
  ASSERT_TRUE(scanner.start());
  Sender toRoom(network.responderPort);
  const auto began = Clock::now();
  for (int i = 0; i < 3000; ++i) toRoom.send(RoomScanner::queryPacket().toString());
  // Gives the last answers time to arrive, and counts towards the elapsed time that sets the
  // limit.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count();
  scanner.tearDown();
  EXPECT_GE(answers.count("busy"), 1u);
  // Allows about ten answers a second plus two to spare: 400 ms gives 400 / 100 + 2 = 6, however
  // many of the 3000 queries arrived.
  EXPECT_LE(answers.size(), static_cast<size_t>(elapsed / 100 + 2));
  manager().destroyRoom(room);
}

TEST_F(DiscoveryTest, ForgedAnswersNeitherStandInForTheOwnRoomNorFillTheLog) {
  platform::LogCapture log;
  lantest::Forger forger(network.scannerPort, "4321");
  ASSERT_TRUE(forger.bound());
  // The forged answers must already be flowing when the real room opens, so that the own-room
  // search has to pick between them.
  ASSERT_TRUE(waitFor([&] { return forger.sent > 100; }));
  RoomServer* room = manager().createRoom("4321", "");
  ASSERT_NE(room, nullptr);
  RoomScanner::RoomInfo own;
  ASSERT_TRUE(manager().findOwnRoom("4321", 3, own));
  EXPECT_EQ(own.ADDR, "127.0.0.1");
  EXPECT_FALSE(Broadcast::isLocalAddress("127.0.0.2"));
  EXPECT_TRUE(Broadcast::isLocalAddress("127.0.0.1"));
  // A friend's scan still lists the real room beside the forger's. The
  // friend scans again until the flood has come: the forger's pace falls
  // with the machine's load.
  unsigned scans = 0;
  do {
    // Twenty wanted rooms keep the scan from ending on the forger's answer before the real room is
    // heard.
    const std::vector<RoomScanner::RoomInfo> seen = manager().scanRoom(20, 1);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                            [](const RoomScanner::RoomInfo& r) { return r.NAME == "4321" && r.ADDR == "127.0.0.1"; }));
  } while (++scans < 30 && forger.sent.load() <= 500);
  manager().destroyRoom(room);
  // Each forged datagram would write lines of its own; a few a second stay.
  EXPECT_GT(forger.sent.load(), 500);
  // The limit grows with the number of one-second scans: three scans allow fewer than 180 lines,
  // against more than 500 forged datagrams.
  EXPECT_LT(lantest::countLinesWith(log, "127.0.0.2"), 60u * scans);
}

TEST_F(DiscoveryTest, ShutDownWakesEveryThreadMidScan) {
  // A cancelled scan returns at once with what it found.
  auto scan = std::async(std::launch::async, [] { return manager().scanRoom(1, 120); });
  // Lets the scan get under way first, so that the cancel meets it in the middle.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  manager().cancelScans();
  ASSERT_EQ(scan.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_TRUE(scan.get().empty());

  // A room destroyed while a scan hears it, and endpoints torn down
  // while they read and send.
  RoomServer* room = manager().createRoom("going", "");
  ASSERT_NE(room, nullptr);
  auto second = std::async(std::launch::async, [] { return manager().scanRoom(5, 2); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  manager().destroyRoom(room);
  ASSERT_EQ(second.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  const auto found = second.get();
  // The room may or may not have answered before it was destroyed, so both none and one are right.
  ASSERT_LE(found.size(), 1u);
  {
    Broadcast::Config config;
    config.port = network.scannerPort;
    config.sendPort = network.responderPort;
    config.destinations = {"127.0.0.1"};
    // This form also sends the query packet. The block ends without a tearDown, so stopping the
    // reading and sending threads is left to the destructor.
    Broadcast endpoint([](Broadcast&, const RoomPacket&) {}, RoomScanner::queryPacket(), config);
    ASSERT_TRUE(endpoint.start());
  }
}

TEST_F(DiscoveryTest, AsyncFormsCompleteOnTheMainThread) {
  platform::Director& director = platform::Director::getInstance();
  RoomServer* room = nullptr;
  bool created = false;
  manager().createRoomAsync("async", "d", [&](RoomServer* made) {
    room = made;
    created = true;
  });
  std::vector<RoomScanner::RoomInfo> rooms;
  bool scanned = false;
  manager().scanRoomAsync(1, 30, [&](std::vector<RoomScanner::RoomInfo> found) {
    rooms = std::move(found);
    scanned = true;
  });
  // The pool has finished both tasks here, yet their callbacks run only inside step on this
  // thread. That is why plain locals can be captured by reference and written without locks.
  platform::TaskPool::getInstance().waitUntilIdle();
  EXPECT_FALSE(created);  // completions wait for a frame
  director.step();
  ASSERT_TRUE(created && scanned);
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(rooms.size(), 1u);
  RoomClient* client = nullptr;
  manager().joinRoomAsync("red", rooms[0], [&](RoomClient* joined) { client = joined; });
  platform::TaskPool::getInstance().waitUntilIdle();
  director.step();
  EXPECT_NE(client, nullptr);
  manager().leaveRoom(client);
  manager().destroyRoom(room);
}

// Uses no fixture, so it sets the IPv6 network itself and puts the default back at the end.
// Machines without an IPv6 loopback skip it.
TEST(Discovery, WorksOverIPv6) {
  if (!lantest::ipv6LoopbackWorks()) GTEST_SKIP() << "no IPv6 loopback here";
  RoomManager& manager = *RoomManager::getInstance();
  manager.setNetwork(lantest::loopbackNetwork("::1"));
  RoomServer* room = manager.createRoom("six", "");
  ASSERT_NE(room, nullptr);
  const auto rooms = manager.scanRoom(1, 30);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].ADDR, "::1");
  RoomClient* client = manager.joinRoom("red", rooms[0]);
  EXPECT_NE(client, nullptr);
  manager.leaveRoom(client);
  manager.destroyRoom(room);
  manager.setNetwork(RoomManager::Network());
}

}  // namespace
