// A room on loopback with the devices a real network brings: a member that
// never reads, connections that never say who they are, a third device,
// frames of long games, and peers that go silent without closing.
#include <gtest/gtest.h>

#include <net/if.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "lan/KeepAlive.h"
#include "lan/RoomClient.h"
#include "lan/RoomServer.h"
#include "platform/Log.h"
#include "tests/lan/LanTestSupport.h"
#include "tests/lan/WireClient.h"

namespace {

using lantest::Record;
using lantest::waitFor;
using lantest::WireClient;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kTypes = {"connect", "disconnect", "error", "game"};

class HostileRoomTest : public ::testing::Test {
 protected:
  void start() { ASSERT_EQ(server.start(), 0); }
  RoomClient& join(const std::string& name, Record& record) {
    clients.push_back(std::make_unique<RoomClient>(name, "127.0.0.1", server.getPort()));
    RoomClient& client = *clients.back();
    lantest::recordPackets(client, record, kTypes);
    const size_t before = server.getMembers().size();
    EXPECT_EQ(client.connect(), 0);
    EXPECT_TRUE(waitFor([&] { return server.getMembers().size() == before + 1; }, 5)) << name;
    return client;
  }

  Record alice, bob;
  RoomServer server{"127.0.0.1", 0};
  std::vector<std::unique_ptr<RoomClient>> clients;
};

TEST_F(HostileRoomTest, AMemberThatNeverReadsIsDroppedAndTheOthersPlayOn) {
  server.setSendQueueLimit(64 * 1024);
  start();
  RoomClient& a = join("alice", alice);
  join("bob", bob);
  WireClient mallory;
  ASSERT_TRUE(mallory.connect(server.getPort()));
  ASSERT_TRUE(mallory.join("mallory"));
  ASSERT_TRUE(waitFor([&] { return server.getMembers().size() == 3; }, 5));

  std::atomic<size_t> received{0};
  clients.back()->setHandler("game", [&received](RoomClient&, const RoomPacket&) { ++received; });

  // Far more than the system's buffers hold for a reader that never reads;
  // each piece reaches bob before the next goes.
  const std::string chunk(16 * 1024, 'x');
  for (size_t i = 1; i <= 600; ++i) {
    ASSERT_GT(a.emit("game", chunk), 0);
    ASSERT_TRUE(waitFor([&] { return received.load() == i; }, 5)) << "the room stalled at piece " << i;
  }
  EXPECT_TRUE(alice.waitFor("disconnect admin->alice mallory", 5));
  EXPECT_TRUE(waitFor([&] { return server.getMembers().size() == 2; }, 5));
}

TEST_F(HostileRoomTest, IdleConnectionsDoNotLockAFriendOut) {
  server.setJoinTimeoutMs(500);
  start();
  std::vector<std::unique_ptr<WireClient>> idle;
  for (size_t i = 0; i < SocketServer::MAX_CONNECTIONS; ++i) {
    idle.push_back(std::make_unique<WireClient>());
    ASSERT_TRUE(idle.back()->connect(server.getPort()));
  }
  ASSERT_TRUE(waitFor([&] { return server.connectionCount() == SocketServer::MAX_CONNECTIONS; }, 5));
  join("friend", alice);
  EXPECT_EQ(server.getMembers().size(), 1u);
  // The strangers go once their time to join is up; the friend stays.
  for (auto& stranger : idle) EXPECT_TRUE(stranger->waitForEnd(3));
  EXPECT_TRUE(waitFor([&] { return server.connectionCount() == 1; }, 3));
  EXPECT_FALSE(alice.has("error friend->friend select"));
}

TEST_F(HostileRoomTest, AThirdDeviceLeavingIsNamedAndLongGamesFitAFrame) {
  start();
  RoomClient& a = join("alice", alice);
  join("bob", bob);
  {
    WireClient third;
    ASSERT_TRUE(third.connect(server.getPort()));
    ASSERT_TRUE(third.join("mallory"));
    ASSERT_TRUE(waitFor([&] { return server.getMembers().size() == 3; }, 5));
  }
  EXPECT_TRUE(alice.waitFor("disconnect admin->alice mallory", 5));
  EXPECT_TRUE(bob.waitFor("disconnect admin->bob mallory", 5));

  // A position with some 8,000 plies: "h2e2 " five bytes each.
  std::string moves;
  for (int i = 0; i < 8000; ++i) moves += "h2e2 ";
  ASSERT_GT(a.emit("game", moves), 4096);
  EXPECT_TRUE(bob.waitFor("game alice->all " + moves, 5));
}

// ---- a peer that goes silent ----

// Runs `body` with a network of its own: a private loopback that can be
// taken down, as a dropped wireless link would be, while both ends live on.
// The test runs itself again inside new user and network namespaces (made
// by the system's unshare tool, so that this process, which may have
// threads of its own, need not make them) and reports its exit code; 77
// when this system gives no private network.
int inPrivateNetwork(const std::function<int()>& body, int seconds) {
  if (std::getenv("XQ_PRIVATE_NETWORK") != nullptr) {
    ifreq lo{};
    std::strncpy(lo.ifr_name, "lo", IFNAMSIZ - 1);
    Socket control(::socket(AF_INET, SOCK_DGRAM, 0));
    if (::ioctl(control.fd(), SIOCGIFFLAGS, &lo) != 0) ::_exit(77);
    lo.ifr_flags |= IFF_UP;
    if (::ioctl(control.fd(), SIOCSIFFLAGS, &lo) != 0) ::_exit(77);
    ::_exit(body());
  }
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 77;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("XQ_PRIVATE_NETWORK", "1", 1);
    ::execlp("unshare", "unshare", "--user", "--map-root-user", "--net", self, filter.c_str(),
             static_cast<char*>(nullptr));
    ::_exit(77);
  }
  if (child < 0) return 77;
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return 124;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // unshare itself fails with 1 when namespaces are refused.
  if (!WIFEXITED(status)) return 125;
  return WEXITSTATUS(status) == 1 ? 77 : WEXITSTATUS(status);
}

// Two members in a room, then the link goes: no end of the connection is
// ever sent. 0 when the member's client and the room both noticed within
// `limit` seconds, and the room's log says why it dropped the members: the
// kernel gave up on the link (ETIMEDOUT, tcp(7)).
int silentLinkIsNoticed(const KeepAlive& keepAlive, double limit) {
  platform::LogCapture log;
  RoomServer server("127.0.0.1", 0);
  server.setKeepAlive(keepAlive);
  if (server.start() != 0) return 2;
  Record heard;
  RoomClient alice("alice", "127.0.0.1", server.getPort());
  RoomClient bob("bob", "127.0.0.1", server.getPort());
  alice.setKeepAlive(keepAlive);
  bob.setKeepAlive(keepAlive);
  lantest::recordPackets(alice, heard, kTypes);
  if (alice.connect() != 0 || bob.connect() != 0) return 3;
  if (!waitFor([&] { return server.getMembers().size() == 2; }, 5)) return 4;
  ifreq lo{};
  std::strncpy(lo.ifr_name, "lo", IFNAMSIZ - 1);
  Socket control(::socket(AF_INET, SOCK_DGRAM, 0));
  ::ioctl(control.fd(), SIOCGIFFLAGS, &lo);
  lo.ifr_flags &= ~IFF_UP;
  if (::ioctl(control.fd(), SIOCSIFFLAGS, &lo) != 0) return 5;
  const auto gone = Clock::now();
  if (!heard.waitFor("error alice->alice select", limit)) return 6;
  if (!waitFor([&] { return server.getMembers().empty(); },
               limit - std::chrono::duration<double>(Clock::now() - gone).count()))
    return 7;
  // "receive failed: …" or, had something waited to go, "send failed: …".
  const std::string reason = std::string(": ") + std::strerror(ETIMEDOUT);
  size_t named = 0;
  for (const std::string& line : log.lines()) {
    const bool drop = line.rfind("SocketServer: connection ", 0) == 0 && line.find(" dropped: ") != std::string::npos;
    named +=
        drop && line.size() > reason.size() && line.compare(line.size() - reason.size(), reason.size(), reason) == 0;
  }
  return named == 2 ? 0 : 8;
}

TEST(SilentPeer, IsNoticedByBothEndsWithShortTimings) {
  KeepAlive quick;
  quick.idleSeconds = 1;
  quick.intervalSeconds = 1;
  quick.probes = 2;
  quick.userTimeoutMs = 3000;
  const int result = inPrivateNetwork([&] { return silentLinkIsNoticed(quick, 6); }, 20);
  if (result == 77) GTEST_SKIP() << "no private network here";
  EXPECT_EQ(result, 0);
}

TEST(SilentPeer, IsNoticedWithin15SecondsByDefault) {
  const int result = inPrivateNetwork([] { return silentLinkIsNoticed(KeepAlive(), 15); }, 30);
  if (result == 77) GTEST_SKIP() << "no private network here";
  EXPECT_EQ(result, 0);
}

TEST(SilentPeer, KeepAliveOptionsAreSetOnTheSocket) {
  Socket socket(::socket(AF_INET, SOCK_STREAM, 0));
  KeepAlive options;
  options.idleSeconds = 3;
  ASSERT_TRUE(options.applyTo(socket.fd()));
  const auto read = [&](int level, int name) {
    int value = -1;
    socklen_t length = sizeof value;
    ::getsockopt(socket.fd(), level, name, &value, &length);
    return value;
  };
  EXPECT_EQ(read(SOL_SOCKET, SO_KEEPALIVE), 1);
  EXPECT_EQ(read(IPPROTO_TCP, TCP_KEEPIDLE), 3);
  EXPECT_EQ(read(IPPROTO_TCP, TCP_KEEPINTVL), options.intervalSeconds);
  EXPECT_EQ(read(IPPROTO_TCP, TCP_KEEPCNT), options.probes);
  EXPECT_EQ(read(IPPROTO_TCP, TCP_USER_TIMEOUT), options.userTimeoutMs);
  EXPECT_EQ(read(IPPROTO_TCP, TCP_NODELAY), 1);
  // The default notices a silent peer within 15 s.
  const KeepAlive standard;
  EXPECT_LE(standard.idleSeconds + standard.probes * standard.intervalSeconds, 15);
  EXPECT_LE(standard.userTimeoutMs, 15000);
}

}  // namespace

namespace {

TEST_F(HostileRoomTest, AFloodingMemberCostsTheOthersNothing) {
  start();
  RoomClient& a = join("alice", alice);
  join("bob", bob);
  std::atomic<size_t> received{0};
  clients.back()->setHandler("game", [&received](RoomClient&, const RoomPacket&) { ++received; });
  WireClient mallory;
  ASSERT_TRUE(mallory.connect(server.getPort()));
  ASSERT_TRUE(mallory.join("mallory"));
  ASSERT_TRUE(waitFor([&] { return server.getMembers().size() == 3; }, 5));
  std::atomic<bool> flooding{true};
  std::thread flood([&] {
    const std::string frame = "^^TYPE:game;FROM:mallory;TO:nobody;CONTENT:" + std::string(3000, 'z') + ";$$";
    std::string block;
    while (block.size() < 60000) block += frame;
    while (flooding && mallory.sendRaw(block)) {}
  });
  for (size_t i = 1; i <= 300; ++i) {
    ASSERT_GT(a.emit("game", "move " + std::to_string(i)), 0);
    ASSERT_TRUE(waitFor([&] { return received.load() == i; }, 2)) << "move " << i << " was lost";
  }
  flooding = false;
  ::shutdown(mallory.fd(), SHUT_RDWR);
  flood.join();
}

}  // namespace
