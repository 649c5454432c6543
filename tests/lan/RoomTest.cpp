/*
 * Runs a real RoomServer on loopback and checks who hears what as members join, talk, leave or
 * misbehave. Received packets are recorded as "TYPE FROM->TO CONTENT", and the tests wait for such
 * lines because they arrive on other threads. Well-behaved members are RoomClients; a
 * RawConnection stands for a peer that writes its own bytes, including a false sender. To show
 * that something was not delivered, tests first wait for a later packet or a log line, and only
 * then look for the unwanted one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "lan/RoomClient.h"
#include "lan/RoomServer.h"
#include "platform/Log.h"
#include "tests/lan/LanTestSupport.h"

namespace {

using lantest::RawConnection;
using lantest::Record;
using lantest::waitFor;

// Only packets of these types are recorded in the fixture, so size() and the negative checks say
// nothing about other types.
const std::vector<std::string> kTypes = {"connect", "disconnect", "error", "game", "ask"};

// A room on loopback with members joined one by one.
class RoomTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(server.start(), 0); }

  RoomClient& join(const std::string& name, Record& record) {
    clients.push_back(std::make_unique<RoomClient>(name, "127.0.0.1", server.getPort()));
    RoomClient& client = *clients.back();
    // The handlers must be in place before connect, since the server's "ask" can arrive as soon as
    // the connection is up.
    lantest::recordPackets(client, record, kTypes);
    const size_t before = server.getMembers().size();
    EXPECT_EQ(client.connect(), 0);
    // Waiting for the member count makes joins happen strictly one after another, which the
    // expected "connect" lines rely on.
    EXPECT_TRUE(waitFor([&] { return server.getMembers().size() == before + 1; })) << name;
    return client;
  }

  // A connection that joins under `name` by hand and may then send anything.
  std::unique_ptr<RawConnection> joinRaw(const std::string& name) {
    auto raw = std::make_unique<RawConnection>("127.0.0.1", server.getPort());
    EXPECT_EQ(raw->connect(), 0);
    // The server speaks first, so the answer is sent only after something has arrived. There is no
    // wait for membership here, because the server may refuse the name; callers wait for the
    // member count or the log.
    EXPECT_TRUE(waitFor([&] { return raw->received.size() > 0; }));
    raw->send("^^TYPE:ack;FROM:" + name + ";TO:admin;$$");
    return raw;
  }

  // Records first: the clients' threads write into them until the clients go.
  Record alice, bob, carol;
  // Port 0 lets the system pick a free port, so clients must ask getPort after start. Declared
  // before the clients, the server is destroyed after them.
  RoomServer server{"127.0.0.1", 0};
  std::vector<std::unique_ptr<RoomClient>> clients;
};

TEST_F(RoomTest, MembersAreToldWhoJoinsAndLeaves) {
  RoomClient& a = join("alice", alice);
  EXPECT_TRUE(alice.waitFor("ask admin->unknown "));
  join("bob", bob);
  EXPECT_TRUE(alice.waitFor("connect admin->alice bob"));
  EXPECT_TRUE(bob.waitFor("connect admin-> alice"));
  EXPECT_EQ(bob.count("connect admin-> alice"), 1u);

  // Leaving sends nothing: the server notices the closed connection and
  // names who left.
  a.disconnect();
  EXPECT_TRUE(bob.waitFor("disconnect admin->bob alice"));
  EXPECT_EQ(server.getMembers().size(), 1u);
}

TEST_F(RoomTest, RelaysByAddressee) {
  RoomClient& a = join("alice", alice);
  join("bob", bob);
  join("carol", carol);
  a.emit("game", "to everyone");
  // No FROM is set, yet carol hears the packet as coming from alice: the sender's name is filled
  // in on the way.
  RoomPacket direct;
  direct["TYPE"] = "game";
  direct["TO"] = "carol";
  direct["CONTENT"] = "to carol";
  a.emitPacket(direct);
  direct["TO"] = "nobody";
  direct["CONTENT"] = "to nobody";
  a.emitPacket(direct);
  // Sent last on the same connection, so once bob and carol have it, a wrongly relayed earlier
  // packet would already be in their records.
  a.emit("game", "done");

  EXPECT_TRUE(bob.waitFor("game alice->all done"));
  EXPECT_TRUE(carol.waitFor("game alice->all done"));
  EXPECT_TRUE(bob.has("game alice->all to everyone"));
  EXPECT_TRUE(carol.has("game alice->all to everyone"));
  EXPECT_TRUE(carol.has("game alice->carol to carol"));
  EXPECT_FALSE(bob.has("game alice->carol to carol"));
  for (const Record* r : {&alice, &bob, &carol}) EXPECT_FALSE(r->has("game alice->nobody to nobody"));
  EXPECT_FALSE(alice.has("game alice->all to everyone"));
}

TEST_F(RoomTest, ForgedSenderDropsTheRestOfWhatArrivedWithIt) {
  join("alice", alice);
  auto mallory = joinRaw("mallory");
  ASSERT_TRUE(waitFor([&] { return server.getMembers().size() == 2; }));
  platform::LogCapture log;
  mallory->send("^^TYPE:game;FROM:alice;TO:all;CONTENT:forged;$$^^TYPE:game;FROM:mallory;TO:all;CONTENT:same block;$$");
  // Wait for the drop before sending more: TCP may join two sends into one block, and "later"
  // would then be dropped along with the forged one.
  ASSERT_TRUE(waitFor([&] { return lantest::countLinesWith(log, "with a forged FROM dropped") == 1; }));
  mallory->send("^^TYPE:game;FROM:mallory;TO:all;CONTENT:later;$$");
  EXPECT_TRUE(alice.waitFor("game mallory->all later"));
  EXPECT_FALSE(alice.has("game alice->all forged"));
  EXPECT_FALSE(alice.has("game mallory->all same block"));
}

TEST_F(RoomTest, NoMemberMaySpeakForTheServerOrAnotherMember) {
  join("alice", alice);
  platform::LogCapture log;
  auto fakeAdmin = joinRaw("admin");
  auto twin = joinRaw("alice");
  ASSERT_TRUE(waitFor([&] { return log.contains("RoomServer: member name \"alice\" is taken"); }));
  EXPECT_TRUE(log.contains("RoomServer: member name \"admin\" refused"));
  EXPECT_EQ(server.getMembers().size(), 1u);
  // Unnamed connections cannot send at all.
  fakeAdmin->send("^^TYPE:disconnect;FROM:admin;TO:all;$$");
  twin->send("^^TYPE:game;FROM:alice;TO:all;CONTENT:impostor;$$");
  // Both connections count here, since neither got a name that its FROM could match, not even the
  // twin using a name that exists in the room.
  ASSERT_TRUE(waitFor([&] { return lantest::countLinesWith(log, "with a forged FROM dropped") == 2; }));
  EXPECT_FALSE(alice.has("disconnect admin->all "));
  EXPECT_FALSE(alice.has("game alice->all impostor"));
}

TEST_F(RoomTest, HostileBytesAreDroppedAndTheRoomGoesOn) {
  join("alice", alice);
  auto mallory = joinRaw("mallory");
  ASSERT_TRUE(waitFor([&] { return server.getMembers().size() == 2; }));
  platform::LogCapture log;
  // The length is explicit because the text begins with a NUL, which would otherwise give an empty
  // string.
  const std::string hostile[] = {
      std::string("\x00\x01\x02\xff garbage", 13),
      "^^TYPE:game;FROM:mallory;TO:all;CONTENT:\x01\x02;$$",
      "^^TYPE:game;FROM:mallory;TO:all;CONTENT:" + std::string(2 * RoomPacket::MAX_FRAME, 'x'),
      "^^" + std::string(40, 'K') + ":v;$$",
      "$$$$^^^^;;;;::::",
  };
  for (const std::string& bytes : hostile) mallory->send(bytes);
  // The leading "$$" closes the frame left open by the start marks in the last hostile text;
  // without it this packet would begin inside that frame.
  mallory->send("$$^^TYPE:game;FROM:mallory;TO:all;CONTENT:still here;$$");
  EXPECT_TRUE(alice.waitFor("game mallory->all still here"));
  EXPECT_TRUE(log.contains("RoomPacket: frame refused: bad value"));
  EXPECT_EQ(alice.size(), 3u);  // ask, connect mallory, still here
}

TEST_F(RoomTest, StoppingTheRoomTellsEveryMember) {
  join("alice", alice);
  join("bob", bob);
  server.stop();
  // Sender and addressee are both the member itself: this is the client's own report of the lost
  // connection, not a packet from the server.
  EXPECT_TRUE(alice.waitFor("error alice->alice select"));
  EXPECT_TRUE(bob.waitFor("error bob->bob select"));
}

TEST(RoomShutdown, DestroyingARoomWhileMembersTalkNeverHangs) {
  Record heard;
  auto room = std::make_unique<RoomServer>("127.0.0.1", 0);
  ASSERT_EQ(room->start(), 0);
  RoomClient a("alice", "127.0.0.1", room->getPort());
  RoomClient b("bob", "127.0.0.1", room->getPort());
  lantest::recordPackets(b, heard, {"game", "error"});
  ASSERT_EQ(a.connect(), 0);
  ASSERT_EQ(b.connect(), 0);
  ASSERT_TRUE(waitFor([&] { return room->getMembers().size() == 2; }));
  std::atomic<bool> talking{true};
  std::thread talker([&] {
    while (talking) a.emit("game", "move");
  });
  // Ten packets heard show that traffic is flowing before the room is destroyed.
  ASSERT_TRUE(heard.waitForSize(10));
  // The talker keeps emitting during and after this, so the destructor has to finish while packets
  // still come in.
  room.reset();
  EXPECT_TRUE(heard.waitFor("error bob->bob select"));
  talking = false;
  talker.join();
}

TEST(RoomClient, HandlersMayRemoveThemselvesAndUnknownTypesAreDropped) {
  // Never connected: fireEvent runs the handlers directly on this thread, so a plain int is enough
  // for the count.
  RoomClient client("alice", "127.0.0.1", 1);
  int calls = 0;
  client.setHandler("once", [&calls](RoomClient& c, const RoomPacket&) {
    ++calls;
    // The handler removes itself while it is still running, so the client must not depend on the
    // map entry surviving the call.
    c.removeHandler("once");
  });
  RoomPacket packet;
  packet["TYPE"] = "once";
  client.fireEvent(packet);
  client.fireEvent(packet);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(client.hasHandler("once"));
  packet["TYPE"] = "unknown";
  client.fireEvent(packet);
  client.clearHandlers();
  // A name that cannot be framed sends nothing.
  RoomClient bad("a;b", "127.0.0.1", 1);
  platform::LogCapture log;
  EXPECT_EQ(bad.emit("game", "x"), -1);
  // An unconnected client could return -1 as well; the log line shows that the framing was the
  // reason.
  EXPECT_TRUE(log.contains("RoomClient: packet of TYPE \"game\" cannot be framed, not sent"));
}

}  // namespace
