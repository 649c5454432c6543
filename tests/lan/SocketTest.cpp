/*
 * Tests the socket layer below the rooms with a small echo server and client that turn their
 * callbacks into recorded events. Callbacks can run on the sockets' own threads, so the tests wait
 * for an event before reading state that it announces. The cases go from a plain round trip to
 * refused starts and connections, a flood against a blocked message thread, and ends destroyed in
 * the middle of a stream. Servers are mostly started on port 0 and asked for the real port
 * afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "lan/SocketClient.h"
#include "lan/SocketServer.h"
#include "platform/Log.h"
#include "tests/lan/LanTestSupport.h"
#include "tests/lan/WireClient.h"

namespace {

using lantest::Record;
using lantest::waitFor;

// Records every event as "connect N", "message N data", "disconnect N" and
// echoes each message back with "echo:" in front.
class EchoServer : public SocketServer {
 public:
  using SocketServer::SocketServer;
  // Stopping here, and not only in the base class, ends the callbacks while the members they use
  // and the overrides still exist.
  ~EchoServer() override { stop(); }
  void onConnect(int s) override {
    if (join) markJoined(s);
    // Set before the event is added, so a test that has waited for "connect" can read the right
    // socket.
    last = s;
    events.add("connect");
  }
  void onDisconnect(int s) override { events.add(s == last ? "disconnect" : "disconnect other"); }
  void onMessage(int s, const std::string& data) override {
    // Runs before the event is recorded, so a hook that blocks keeps this message and those behind
    // it from being handed on.
    if (hold) hold();
    events.add("message " + data);
    if (echo) sendTo(s, "echo:" + data);
  }
  Record events;
  std::atomic<int> last{-1};
  // This flag, join and hold are plain members read by the server's threads, so set them before
  // start.
  bool echo = true;
  bool join = false;  // mark every connection joined at once
  std::function<void()> hold;
};

class Client : public SocketClient {
 public:
  using SocketClient::SocketClient;
  // As in EchoServer, the connection must end before events is destroyed.
  ~Client() override { disconnect(); }
  int send(const std::string& text) { return sendText(text); }
  void onConnect() override { events.add("connect"); }
  void onClose() override { events.add("close"); }
  void onError(const std::string& text) override { events.add("error " + text); }
  void onMessage(const std::string& data) override { events.add("message " + data); }
  Record events;
};

class SocketRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(SocketRoundTrip, ConnectSendReceiveDisconnect) {
  const std::string host = GetParam();
  if (host == "::1" && !lantest::ipv6LoopbackWorks()) GTEST_SKIP() << "no IPv6 loopback here";
  EchoServer server(host, 0);
  ASSERT_EQ(server.start(), 0);
  ASSERT_GT(server.getPort(), 0);

  Client client(host, server.getPort());
  ASSERT_EQ(client.connect(), 0);
  EXPECT_EQ(client.events.lines(), std::vector<std::string>{"connect"});  // on the caller's thread, at once
  ASSERT_TRUE(server.events.waitFor("connect"));
  EXPECT_EQ(server.connectionCount(), 1u);

  EXPECT_EQ(client.send("hello"), 5);
  ASSERT_TRUE(server.events.waitFor("message hello"));
  ASSERT_TRUE(client.events.waitFor("message echo:hello"));

  // Kept in a local so that the number can still be used after the connection is gone.
  const int socket = server.last;
  client.disconnect();
  ASSERT_TRUE(server.events.waitFor("disconnect"));
  EXPECT_EQ(server.connectionCount(), 0u);
  // The two ends report a lost connection differently: sendTo gives 0 for a socket the server no
  // longer has, while the client's send gives -1.
  EXPECT_EQ(server.sendTo(socket, "late"), 0);
  EXPECT_EQ(client.send("late"), -1);
}

INSTANTIATE_TEST_SUITE_P(Loopback, SocketRoundTrip, ::testing::Values("127.0.0.1", "::1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // The address itself cannot be a test name because of its dots and
                           // colons, so its first character picks one.
                           return std::string(info.param[0] == ':' ? "IPv6" : "IPv4");
                         });

TEST(SocketServer, EveryLocalAddressServesBothFamilies) {
  EchoServer server("", 0);
  ASSERT_EQ(server.start(), 0);
  Client four("127.0.0.1", server.getPort());
  EXPECT_EQ(four.connect(), 0);
  // The IPv4 client stays connected while the IPv6 one joins, so both families are served at the
  // same time.
  if (lantest::ipv6LoopbackWorks()) {
    Client six("::1", server.getPort());
    EXPECT_EQ(six.connect(), 0);
  }
}

TEST(SocketClient, PeerClosingGivesCloseThenErrorInOrder) {
  auto server = std::make_unique<EchoServer>("127.0.0.1", 0);
  ASSERT_EQ(server->start(), 0);
  Client client("127.0.0.1", server->getPort());
  ASSERT_EQ(client.connect(), 0);
  ASSERT_TRUE(server->events.waitFor("connect"));
  // Stopping closes the remaining connections, so the member sees the end.
  server->stop();
  ASSERT_TRUE(client.events.waitFor("error select"));
  // The whole list is compared, so a repeated or swapped close or error fails too.
  EXPECT_EQ(client.events.lines(), (std::vector<std::string>{"connect", "close", "error select"}));
  // The first send may still reach the system's buffer; later ones fail,
  // and none raises a signal that would end the process.
  ASSERT_TRUE(waitFor([&] { return client.send("x") < 0; }));
}

TEST(SocketClient, RefusesNamesAndUnreachablePorts) {
  platform::LogCapture log;
  // Only numeric addresses are accepted; a host name fails even when it could be resolved.
  Client named("localhost", 6000);
  EXPECT_EQ(named.connect(), -1);
  EXPECT_FALSE(named.isConnected());
  const int port = lantest::freePort(SOCK_STREAM);
  Client nobody("127.0.0.1", port);
  EXPECT_EQ(nobody.connect(), -1);
  EXPECT_TRUE(log.contains("Could not connect"));
  // A connection that never came up calls no handler at all; the return value and the log are the
  // only signs.
  EXPECT_TRUE(nobody.events.lines().empty());
}

TEST(SocketServer, StartFailsOnATakenPortAndStopIsIdempotent) {
  platform::LogCapture log;
  EchoServer first("127.0.0.1", 0);
  ASSERT_EQ(first.start(), 0);
  EchoServer second("127.0.0.1", first.getPort());
  EXPECT_EQ(second.start(), -1);
  EXPECT_TRUE(log.contains("Could not bind"));
  // Stopping a server that never started must do nothing, just like the second stop of the first
  // one.
  second.stop();
  first.stop();
  first.stop();
  EchoServer bad("not-an-address", 0);
  EXPECT_EQ(bad.start(), -1);
}

TEST(SocketServer, RefusesConnectionsBeyondItsLimitWhenAllHaveJoined) {
  platform::LogCapture log;
  EchoServer server("127.0.0.1", 0);
  server.echo = false;
  // With every connection marked joined, none is left unjoined when the extra one arrives, and
  // that is the case in which the newcomer is turned away.
  server.join = true;
  ASSERT_EQ(server.start(), 0);
  std::vector<std::unique_ptr<Client>> clients;
  for (size_t i = 0; i < SocketServer::MAX_CONNECTIONS; ++i) {
    clients.push_back(std::make_unique<Client>("127.0.0.1", server.getPort()));
    ASSERT_EQ(clients.back()->connect(), 0);
  }
  // Each is marked joined by its onConnect, on the message thread.
  ASSERT_TRUE(waitFor([&] { return server.events.count("connect") == SocketServer::MAX_CONNECTIONS; }));
  Client extra("127.0.0.1", server.getPort());
  ASSERT_EQ(extra.connect(), 0);  // the system accepts before the server looks
  // The refusal reaches the client as a closed connection after a successful connect.
  ASSERT_TRUE(extra.events.waitFor("error select"));
  EXPECT_TRUE(log.contains("too much"));
  EXPECT_EQ(server.connectionCount(), SocketServer::MAX_CONNECTIONS);
}

TEST(SocketServer, AFloodWaitsInItsOwnConnectionAndNothingIsLost) {
  platform::LogCapture log;
  EchoServer server("127.0.0.1", 0);
  server.echo = false;
  std::mutex gate;
  std::unique_lock<std::mutex> closed(gate);
  // The first message holds the message thread while the flood arrives.
  std::atomic<bool> held{false};
  server.hold = [&] {
    // The exchange returns false only for the first message, which then waits for the gate held by
    // the test; later messages pass straight through.
    if (held.exchange(true)) return;
    std::lock_guard<std::mutex> wait(gate);
  };
  ASSERT_EQ(server.start(), 0);
  lantest::WireClient flooder;
  ASSERT_TRUE(flooder.connect(server.getPort()));
  ASSERT_TRUE(flooder.sendRaw("first"));
  // The flood may start only once the message thread is stuck, or messages would be handed on
  // while the queue fills.
  ASSERT_TRUE(waitFor([&] { return held.load(); }));
  // As much as the system takes without waiting: its buffers fill, since
  // the server stops reading this connection.
  const std::string block(SocketServer::RECEIVE_BLOCK, 'x');
  size_t sent = 0;
  for (int i = 0; i < 100000; ++i) {
    // MSG_DONTWAIT makes a full buffer return an error, which ends the loop, and MSG_NOSIGNAL
    // keeps a closed peer from raising SIGPIPE. A send may take part of a block, so the returned
    // count is added.
    const ssize_t n = ::send(flooder.fd(), block.data(), block.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  // More was sent than a full queue of whole blocks can hold, so the limit is really put to the
  // test.
  ASSERT_GT(sent, SocketServer::MAX_QUEUED_PER_CONNECTION * block.size());
  // Gives the server time to read past its limit, if it were going to.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LE(server.queuedMessages(), SocketServer::MAX_QUEUED_PER_CONNECTION);
  closed.unlock();
  // Every byte is handed on in the end; none was dropped.
  const auto received = [&] {
    // Bytes are summed because TCP may cut or join the blocks. "message " is 8 characters, so
    // size() - 8 is the data; "message first" does not match the prefix and is left out.
    size_t total = 0;
    for (const std::string& line : server.events.lines())
      if (line.rfind("message x", 0) == 0) total += line.size() - 8;
    return total;
  };
  EXPECT_TRUE(waitFor([&] { return received() == sent; }));
  EXPECT_FALSE(log.contains("dropping messages"));
}

TEST(SocketShutdown, DestroyingEachEndMidStreamNeverHangs) {
  // Server destroyed while a client streams to it and it echoes back.
  {
    auto server = std::make_unique<EchoServer>("127.0.0.1", 0);
    ASSERT_EQ(server->start(), 0);
    Client client("127.0.0.1", server->getPort());
    ASSERT_EQ(client.connect(), 0);
    std::atomic<bool> streaming{true};
    std::thread writer([&] {
      while (streaming) client.send("^^TYPE:x;$$");
    });
    // Five events are the "connect" and at least four messages, so the stream is running in both
    // directions when the server goes.
    ASSERT_TRUE(server->events.waitForSize(5));
    // The writer still sends during this and stops only after the client has seen the end.
    server.reset();
    ASSERT_TRUE(client.events.waitFor("error select"));
    streaming = false;
    writer.join();
  }
  // Client destroyed while the server streams to it.
  {
    EchoServer server("127.0.0.1", 0);
    // Without the echo, the traffic comes only from the writer below.
    server.echo = false;
    ASSERT_EQ(server.start(), 0);
    auto client = std::make_unique<Client>("127.0.0.1", server.getPort());
    ASSERT_EQ(client->connect(), 0);
    ASSERT_TRUE(server.events.waitFor("connect"));
    std::atomic<bool> streaming{true};
    const int socket = server.last;
    std::thread writer([&] {
      while (streaming) server.sendTo(socket, std::string(1000, 'y'));
    });
    ASSERT_TRUE(client->events.waitForSize(5));
    // The writer goes on calling sendTo for a socket that is closing, and the server must take
    // that until it reports the disconnect. The writer is joined before the server leaves scope,
    // since it uses it by reference.
    client.reset();
    ASSERT_TRUE(server.events.waitFor("disconnect"));
    streaming = false;
    writer.join();
  }
}

}  // namespace
