// Conversions between the formats keep the tree: moves, comments and
// alternatives, for fixtures in every notation, both encodings and both XQF
// generations.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "records/XQFFile.h"
#include "records/XQJsonFile.h"
#include "records/XQPgnFile.h"
#include "tests/records/TreeShape.h"
#include "tests/records/XqfWriter.h"
#include "tests/support/TempDir.h"

namespace {

std::string fixture(const char* name) { return std::string(XQ_SOURCE_DIR) + "/tests/records/fixtures/" + name; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string shape(XQFile& record) { return treeShape(record); }

class RoundTripTest : public ::testing::Test {
 protected:
  // record -> PGN file -> new PGN record -> new JSON record.
  std::unique_ptr<XQJsonFile> throughPgn(XQFile& record) {
    XQPgnFile out;
    EXPECT_TRUE(out.copyFrom(&record));
    const std::string path = dir.path() + "trip.pgn";
    EXPECT_TRUE(out.saveToFile(path));
    XQPgnFile in;
    EXPECT_TRUE(in.load(path)) << in.getError();
    auto json = std::make_unique<XQJsonFile>();
    EXPECT_TRUE(json->load(XQJsonFile().copyFrom(&in) ? saveAsJson(in) : std::string()));
    return json;
  }
  static std::string saveAsJson(XQFile& record) {
    XQJsonFile json;
    json.copyFrom(&record);
    return json.save();
  }
  TempDir dir;
  platform::LogCapture quiet;
};

// Trees in the shape the PGN reader makes (comments on steps of their own)
// come back identical.
TEST_F(RoundTripTest, JsonThroughPgnKeepsTheTree) {
  for (const char* name : {"nested.json", "digit_squares.json"}) {
    XQJsonFile json;
    ASSERT_TRUE(json.load(readFile(fixture(name)))) << name << ": " << json.getError();
    EXPECT_EQ(shape(*throughPgn(json)), shape(json)) << name;
  }
}

// Comments on moves (from the board and XQF files) come back as comment
// steps right after their moves; from then on the tree is stable.
TEST_F(RoundTripTest, MoveCommentsBecomeCommentSteps) {
  XQJsonFile json;
  ASSERT_TRUE(json.load(readFile(fixture("move_comments.json"))));
  std::unique_ptr<XQJsonFile> once = throughPgn(json);
  EXPECT_EQ(shape(*once), json.getInitFen() +
                              "\n<h2e2|>\n <|中炮>\n  <h9g7|>\n   <|屏风马>\n    <h0g2|>\n  <b9c7|>\n   <|另一匹马>\n");
  EXPECT_EQ(shape(*throughPgn(*once)), shape(*once));
}

TEST_F(RoundTripTest, PgnFixturesThroughJsonAndBack) {
  for (const char* name : {"chinese_utf8.pgn", "chinese_utf8_noeol.pgn", "chinese_gb2312.pgn", "chinese_gb18030.pgn",
                           "wxf.pgn", "iccs.pgn"}) {
    XQPgnFile pgn;
    ASSERT_TRUE(pgn.load(fixture(name))) << name;
    XQJsonFile json;
    ASSERT_TRUE(json.load(saveAsJson(pgn))) << name;
    EXPECT_EQ(shape(json), shape(pgn)) << name;
    EXPECT_EQ(shape(*throughPgn(json)), shape(pgn)) << name;
  }
}

TEST_F(RoundTripTest, XqfThroughJsonAndPgn) {
  for (int version : {10, 12}) {
    XqfWriter w;
    w.version = version;
    w.keys[5] = 3;
    w.keyMask = 0xFF;
    XqfWriter::Step e2 = XqfWriter::move("h2e2", "\xd6\xd0\xc5\xda");  // 中炮 in GB2312
    XqfWriter::Step g7 = XqfWriter::move("h9g7");
    g7.children.push_back(XqfWriter::move("h0g2"));
    e2.children = {g7, XqfWriter::move("b9c7")};
    w.start.children = {e2};
    XQFFile xqf;
    ASSERT_TRUE(xqf.load(dir.write("g.xqf", w.bytes()))) << xqf.getError();
    XQJsonFile json;
    ASSERT_TRUE(json.load(saveAsJson(xqf)));
    EXPECT_EQ(shape(json), shape(xqf));
    std::unique_ptr<XQJsonFile> back = throughPgn(json);
    EXPECT_EQ(shape(*back), xqf.getInitFen() + "\n<h2e2|>\n <|中炮>\n  <h9g7|>\n   <h0g2|>\n  <b9c7|>\n");
  }
}

}  // namespace
