// The chessbook command line.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/records/XqfWriter.h"
#include "tests/support/TempDir.h"
#include "tools/chessbook/Chessbook.h"

namespace {

std::string fixture(const char* name) { return std::string(XQ_SOURCE_DIR) + "/tests/records/fixtures/" + name; }

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = Chessbook::run(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(ChessbookTest, MovesOfEachKind) {
  TempDir dir;
  XqfWriter w;
  w.version = 18;
  w.start.children = {XqfWriter::move("h2e2")};
  w.start.children[0].children = {XqfWriter::move("h9g7")};
  struct Case {
    std::string path;
    const char* moves;
  } cases[] = {
      {fixture("chinese_gb18030.pgn"), "h2e2\nh9g7\nh0g2\ni9h9\ni0h0\nb9c7\n"},
      {fixture("iccs.pgn"), "h2e2\nh9g7\nh0g2\ni9h9\ni0h0\nb9c7\nc3c4\ng6g5\n"},
      {fixture("digit_squares.json"), "h2e2\nh9g7\n"},
      {dir.write("game.XQF", w.bytes()), "h2e2\nh9g7\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = run({"moves", c.path});
    EXPECT_EQ(r.status, 0) << c.path << r.err;
    EXPECT_EQ(r.out, c.moves) << c.path;
  }
}

TEST(ChessbookTest, ConvertAndDump) {
  TempDir dir;
  const std::string json = dir.path() + "out.json";
  const std::string pgn = dir.path() + "out.pgn";
  ASSERT_EQ(run({"convert", fixture("wxf.pgn"), json}).status, 0);
  ASSERT_EQ(run({"convert", json, pgn}).status, 0);
  EXPECT_EQ(run({"moves", pgn}).out, run({"moves", fixture("wxf.pgn")}).out);
  const Outcome dump = run({"dump", pgn});
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.out.substr(0, 5), "FEN: ");
  // b9c7's alternative g6g5 is listed after b9c7's whole line.
  const std::string end = "\n    <i0h0>\n     <b9c7>\n      <c3c4>\n";
  EXPECT_NE(dump.out.find(end), std::string::npos) << dump.out;
  EXPECT_EQ(dump.out.substr(dump.out.size() - 30), "           <i7i8>\n     <g6g5>\n");
}

// A collection as exporters write it (GB18030, CRLF, "1. ..." continuations
// in nested variations, three games): the first game's main line, and the
// error stream says how many games there are.
TEST(ChessbookTest, MovesOfAnExportedCollection) {
  const Outcome r = run({"moves", fixture("export_collection.pgn")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "h2e2\nh9g7\nh0g2\ni9h9\ni0h0\nb9c7\nc3c4\n");
  EXPECT_NE(r.err.find("holds 3 games; read the first"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("read up to"), std::string::npos) << r.err;
}

// A move that cannot be played: the moves before it, and a notice naming
// the move as the file writes it.
TEST(ChessbookTest, PartlyReadFileGivesItsMovesAndANotice) {
  TempDir dir;
  const Outcome r =
      run({"moves", dir.write("bad.pgn", "[Game \"Chinese Chess\"]\n1. 炮二平五 马８进７ 2. 马三进二\n")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "h2e2\nh9g7\n");
  EXPECT_NE(r.err.find("read up to move 2: the move \"马三进二\" cannot be played"), std::string::npos) << r.err;
}

TEST(ChessbookTest, FailuresExplainThemselves) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{}, 2, "usage"},
      {{"play", "x.pgn"}, 2, "usage"},
      {{"moves"}, 2, "usage"},
      {{"moves", dir.path() + "missing.pgn"}, 1, "cannot read"},
      {{"moves", dir.write("x.txt", "")}, 1, "unknown chessbook kind"},
      {{"convert", fixture("iccs.pgn"), dir.path() + "out.xqf"}, 1, "can only write"},
      {{"convert", fixture("iccs.pgn"), dir.path() + "no/such/dir/out.pgn"}, 1, "cannot write"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
