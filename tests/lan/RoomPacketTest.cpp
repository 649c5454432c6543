/*
 * Checks how the text of LAN frames turns into packets and back. A table of inputs goes through
 * the constructor that reads a single frame, while later tests use RoomPacket::parser for whole
 * blocks and RoomPacketReader for a stream that arrives in pieces. Expected packets are built by
 * packetOf through the writable subscript, so they do not depend on the reading code. The reader
 * keeps unfinished bytes between calls to feed, so in its tests the order of the calls is part of
 * the input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lan/RoomPacket.h"
#include "lan/RoomPacketReader.h"
#include "platform/Log.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Assigns the pairs in order, so the last value stays when a key is repeated.
RoomPacket packetOf(const Entries& entries) {
  RoomPacket packet;
  for (const auto& e : entries) packet[e.first] = e.second;
  return packet;
}

struct FrameCase {
  const char* name;
  std::string text;
  // A valid frame without entries and a refused frame both compare equal to a default packet, so
  // this table cannot tell them apart. RefusedFrameIsLogged looks at the log for that, and
  // EachBlockIsParsedByItself counts the packets.
  Entries expected;  // empty: an empty packet
};

class FrameReading : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameReading, ReadsTheFirstFrame) {
  const FrameCase& c = GetParam();
  EXPECT_EQ(RoomPacket(c.text), packetOf(c.expected));
}

// K0 to K32 make 33 entries, one more than a frame may hold. The whole frame must be refused, not
// cut down to its first 32 entries.
const std::string kTooManyEntries = [] {
  std::string text = "^^";
  for (int i = 0; i < 33; ++i) text += "K" + std::to_string(i) + ":v;";
  return text + "$$";
}();
const std::string kMostEntries = [] {
  std::string text = "^^";
  for (int i = 0; i < 32; ++i) text += "K" + std::to_string(i) + ":v;";
  return text + "$$";
}();
// Must give the same pairs, K0 to K31, as the text in kMostEntries; change both loops together.
Entries mostEntries() {
  Entries e;
  for (int i = 0; i < 32; ++i) e.push_back({"K" + std::to_string(i), "v"});
  return e;
}

// ValueWithNul passes its length, 10, by hand: otherwise the string would end at the NUL as
// "^^A:x", and the case would test an unterminated frame instead. The case names become part of
// the test names, so they must differ and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameReading,
    ::testing::Values(
        FrameCase{"NoEntry", "^^$$", {}},
        FrameCase{"TwoEntries", "^^TYPE:ask;FROM:admin;$$", {{"TYPE", "ask"}, {"FROM", "admin"}}},
        FrameCase{"LastEntryWithoutSemicolon", "^^TYPE:ask$$", {{"TYPE", "ask"}}},
        FrameCase{"ColonInValue", "^^CONTENT:reply:draw:accept;$$", {{"CONTENT", "reply:draw:accept"}}},
        FrameCase{"EmptyValue", "^^TO:;$$", {{"TO", ""}}},
        FrameCase{"SemicolonEndsValueRestIgnored", "^^A:x;y;B:z;$$", {{"A", "x"}, {"B", "z"}}},
        FrameCase{"SemicolonEndsValueRestIsEntry", "^^A:x;y:w;$$", {{"A", "x"}, {"y", "w"}}},
        FrameCase{"DuplicateKeyTakesLast", "^^A:1;A:2;$$", {{"A", "2"}}},
        FrameCase{"PieceWithoutColonSkipped", "^^A:1;junk;B:2;$$", {{"A", "1"}, {"B", "2"}}},
        FrameCase{"TextAroundIgnored", "xx^^A:1;$$yy^^B:2;$$", {{"A", "1"}}},
        FrameCase{"Utf8Value", "^^NAME:\xe6\xa3\x8b\xe5\x8f\x8b;$$", {{"NAME", "\xe6\xa3\x8b\xe5\x8f\x8b"}}},
        FrameCase{"ThirtyTwoEntries", kMostEntries, mostEntries()},
        // Not a frame at all.
        FrameCase{"Empty", "", {}}, FrameCase{"OneChar", "^", {}}, FrameCase{"NoStart", "A:1;$$", {}},
        FrameCase{"Unterminated", "^^A:1;", {}}, FrameCase{"EndBeforeStart", "$$^^A:1;", {}},
        // Refused as a whole.
        FrameCase{"EmptyKey", "^^:v;A:1;$$", {}}, FrameCase{"KeyWithBlank", "^^A B:1;$$", {}},
        FrameCase{"KeyWithControl", std::string("^^A\x01:1;$$"), {}}, FrameCase{"KeyNotAscii", "^^\xc3\xa9:1;$$", {}},
        FrameCase{"KeyTooLong", "^^" + std::string(33, 'K') + ":1;$$", {}},
        FrameCase{"ValueWithNul", std::string("^^A:x\0y;$$", 10), {}}, FrameCase{"ValueWithNewline", "^^A:x\ny;$$", {}},
        FrameCase{"ValueBadUtf8", "^^A:\xff\xfe;$$", {}}, FrameCase{"ValueTruncatedUtf8", "^^A:\xe6\xa3;$$", {}},
        FrameCase{"ValueOverlongUtf8", "^^A:\xc0\xaf;$$", {}}, FrameCase{"ValueSurrogate", "^^A:\xed\xa0\x80;$$", {}},
        FrameCase{"StartMarkInsideFrame", "^^A:1;^^B:2;$$", {}}, FrameCase{"TooManyEntries", kTooManyEntries, {}},
        FrameCase{"Oversized", "^^A:" + std::string(RoomPacket::MAX_FRAME, 'x') + ";$$", {}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(RoomPacket, RefusedFrameIsLogged) {
  platform::LogCapture log;
  EXPECT_TRUE(RoomPacket("^^A:\xff;$$").empty());
  EXPECT_TRUE(log.contains("RoomPacket: frame refused: bad value"));
}

TEST(RoomPacket, WritesAndReadsBack) {
  EXPECT_EQ(RoomPacket().toString(), "^^$$");
  // The writer ends the last entry with a semicolon too, although the reader also takes a frame
  // without it.
  EXPECT_EQ(packetOf({{"TYPE", "ask"}}).toString(), "^^TYPE:ask;$$");

  const RoomPacket sent =
      packetOf({{"TYPE", "action"}, {"FROM", "red"}, {"TO", "all"}, {"CONTENT", "position fen 9/9 r moves h2e2"}});
  const std::string text = sent.toString();
  ASSERT_EQ(text.substr(0, 2), "^^");
  ASSERT_EQ(text.substr(text.size() - 2), "$$");
  EXPECT_EQ(RoomPacket(text), sent);
  EXPECT_TRUE(sent.isWritable());
}

// Each packet here would change on the way. "a;b" would read back as "a", with "b" skipped for
// want of a colon; "NA:ME" would split at its first colon into the key "NA"; the "$$" in a value
// would end the frame early. A value of MAX_FRAME bytes leaves no room for its key and the marks.
TEST(RoomPacket, RefusesToWriteWhatCannotReadBack) {
  EXPECT_FALSE(packetOf({{"NAME", "a;b"}}).isWritable());
  EXPECT_FALSE(packetOf({{"NA:ME", "x"}}).isWritable());
  EXPECT_FALSE(packetOf({{"NAME", "x$$"}}).isWritable());
  EXPECT_FALSE(packetOf({{"", "x"}}).isWritable());
  EXPECT_FALSE(packetOf({{"CONTENT", std::string(RoomPacket::MAX_FRAME, 'x')}}).isWritable());
}

TEST(RoomPacket, ConstSubscriptNeverAddsTheKey) {
  // The const matters: it selects the reading subscript. On a packet that is not const, the lookup
  // of "TO" below could go through the overload that packetOf uses to add entries.
  const RoomPacket packet = packetOf({{"TYPE", "ask"}});
  EXPECT_EQ(packet["TYPE"], "ask");
  EXPECT_EQ(packet["TO"], "");
  EXPECT_EQ(packet.size(), 1u);
}

TEST(RoomPacket, BlockGivesEveryFrameInOrder) {
  platform::LogCapture log;
  // Noise before and between frames is skipped, the frame with the control byte is refused without
  // ending the block, and the last frame never ends. That leaves A:1 and A:2.
  const std::vector<RoomPacket> packets = RoomPacket::parser("noise^^A:1;$$^^A:\x01;$$between^^A:2;$$^^A:3;tail cut");
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0]["A"], "1");
  EXPECT_EQ(packets[1]["A"], "2");
  EXPECT_TRUE(log.contains("RoomPacket: frame refused: bad value"));
  // The dropped tail is counted from its start mark: "^^A:3;" is 6 bytes and "tail cut" is 8,
  // which makes 14.
  EXPECT_EQ(log.count("RoomPacket: unterminated frame dropped (14 bytes)"), 1);
}

TEST(RoomPacket, EachBlockIsParsedByItself) {
  // The end of a frame at the start of a block is skipped up to the next
  // start mark.
  const std::vector<RoomPacket> packets = RoomPacket::parser("B:2;$$^^C:3;$$");
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0]["C"], "3");
  EXPECT_TRUE(RoomPacket::parser("").empty());
  EXPECT_TRUE(RoomPacket::parser("^^").empty());
  EXPECT_EQ(RoomPacket::parser("^^$$").size(), 1u);
}

TEST(RoomPacketReader, CompletesFramesAcrossReceives) {
  RoomPacketReader reader;
  EXPECT_TRUE(reader.feed("junk^^TYPE:act").empty());
  EXPECT_TRUE(reader.feed("ion;CONTENT:ok;$").empty());
  // The first "$" joins the one kept from the call before and completes the first frame. The same
  // call also brings the whole second frame and half of a start mark.
  const std::vector<RoomPacket> packets = reader.feed("$^^TYPE:b;$$^");
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0], packetOf({{"TYPE", "action"}, {"CONTENT", "ok"}}));
  EXPECT_EQ(packets[1], packetOf({{"TYPE", "b"}}));
  // The lone "^" may begin the next start mark.
  EXPECT_EQ(reader.pendingSize(), 1u);
  EXPECT_EQ(reader.feed("^A:1;$$").size(), 1u);
  EXPECT_EQ(reader.pendingSize(), 0u);
}

// One byte at a time splits every mark across two calls. The noise and the refused middle frame
// must not disturb the frames around them.
TEST(RoomPacketReader, ByteByByteGivesTheSamePackets) {
  const std::string stream = "^^A:1;B:x:y;$$zz^^A:\x02;$$^^C:3;$$";
  RoomPacketReader reader;
  std::vector<RoomPacket> packets;
  for (char c : stream) {
    for (RoomPacket& p : reader.feed(std::string(1, c))) packets.push_back(std::move(p));
  }
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0], packetOf({{"A", "1"}, {"B", "x:y"}}));
  EXPECT_EQ(packets[1], packetOf({{"C", "3"}}));
}

TEST(RoomPacketReader, UnterminatedFloodStaysBounded) {
  platform::LogCapture log;
  RoomPacketReader reader;
  reader.feed("^^A:");
  for (int i = 0; i < 100; ++i) {
    reader.feed(std::string(1000, 'x'));
    // One block may be added before the reader cuts back, hence the extra 1000 bytes. The same
    // bound must hold in every round, not just at the end.
    EXPECT_LE(reader.pendingSize(), RoomPacket::MAX_FRAME + 1000);
  }
  EXPECT_GE(log.lines().size(), 1u);
  // Garbage without any mark is not kept at all.
  RoomPacketReader garbage;
  garbage.feed(std::string(10000, '\x7f'));
  EXPECT_EQ(garbage.pendingSize(), 0u);
  // After the flood, the stream recovers at the next frame.
  const std::vector<RoomPacket> packets = reader.feed("$$^^A:1;$$");
  // The leading "$$" only closes what is left of the flooded frame and must give no packet of its
  // own.
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0]["A"], "1");
}

struct SplitCase {
  std::string text;
  std::string delimiters;
  std::vector<std::string> pieces;
};

// Each character of the delimiters splits by itself, so "a b;c" with " ;" gives three pieces.
// Neighbouring delimiters keep the empty piece between them.
TEST(RoomPacket, Split) {
  const SplitCase cases[] = {
      {"a;b;c", ";", {"a", "b", "c"}},
      {"a;;b", ";", {"a", "", "b"}},
      {"a;b;", ";", {"a", "b", ""}},
      {"abc", ";", {"abc"}},
      {"", ";", {""}},
      {"a b;c", " ;", {"a", "b", "c"}},
      {"a;b", "", {"a;b"}},
  };
  for (const SplitCase& c : cases) {
    // A piece already in the vector shows that split appends to it and does not clear it.
    std::vector<std::string> pieces{"kept"};
    RoomPacket::split(c.text, pieces, c.delimiters);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(pieces, expected) << c.text << " / " << c.delimiters;
  }
}

}  // namespace
