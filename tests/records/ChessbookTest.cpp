// The chessbook command line.
#include <gtest/gtest.h>

#include <sstream>

#include "records/XQJsonFile.h"
#include "records/XQPgnFile.h"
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

// Files shaped like what editors and exporters write, each read with the
// notice the player sees: the moves read, where the reading stopped and
// why; and a non-zero status when no move of a file with moves was read.
TEST(ChessbookTest, FilesReadInPartSayWhereAndWhy) {
  TempDir dir;
  XqfWriter illegal;
  illegal.start.children = {XqfWriter::move("a0a9")};
  illegal.start.children[0].children = {XqfWriter::move("e9e0")};
  XqfWriter late;
  late.start.children = {XqfWriter::move("h2e2")};
  late.start.children[0].children = {XqfWriter::move("h9g7")};
  late.start.children[0].children[0].children = {XqfWriter::move("h2e2")};
  struct Case {
    std::string path;
    int status;
    const char* moves;
    const char* notice;  // "" for none
  } cases[] = {
      {fixture("nested_braces.pgn"), 0, "h2e2\nh9g7\n", "read up to move 2: a comment holds a \"{\""},
      {fixture("stray_parenthesis.pgn"), 0, "h2e2\nh9g7\nh0g2\ni9h9\n",
       "read up to move 3: a \")\" closes no variation"},
      {fixture("illegal_move.json"), 1, "", "read up to move 1: the move \"a0a9\" cannot be played"},
      {dir.write("illegal.xqf", illegal.bytes()), 1, "", "read up to move 1: the move \"a0a9\" cannot be played"},
      {dir.write("late.xqf", late.bytes()), 0, "h2e2\nh9g7\n", "read up to move 2: the move \"h2e2\" cannot be played"},
      {dir.write("wxf.pgn", "[Game \"Chinese Chess\"]\n[Format \"WXF\"]\n1. C2.5 N8+7 2. H2?3\n"), 0, "h2e2\nh9g7\n",
       "read up to move 2: the move \"H2?3\" could not be read"},
      {dir.write("nothing.pgn", "[Game \"Chinese Chess\"]\n1. 跑二平五\n"), 1, "",
       "read up to move 1: the move \"跑二平五\" could not be read"},
      {fixture("bom_gbk.pgn"), 0, "h2e2\nh9g7\nh0g2\ni9h9\n", ""},
  };
  for (const Case& c : cases) {
    const Outcome r = run({"moves", c.path});
    EXPECT_EQ(r.status, c.status) << c.path << ": " << r.err;
    EXPECT_EQ(r.out, c.moves) << c.path;
    if (*c.notice == '\0') {
      EXPECT_EQ(r.err, "") << c.path;
    } else {
      EXPECT_NE(r.err.find(c.notice), std::string::npos) << c.path << ": " << r.err;
    }
    EXPECT_EQ(r.err.find("no move of the file could be read") != std::string::npos, c.status != 0) << r.err;
  }
}

// Each refusal names its own cause.
TEST(ChessbookTest, RefusalsNameTheirCause) {
  TempDir dir;
  // Twelve levels of alternatives inside alternatives, every move legal:
  // one level more than the reader reads back. Each level's alternative
  // moves a horse out or back, its first move the other horse.
  XQJsonFile nested;
  const char* const shuttle[4] = {"h0g2", "h9g7", "g2h0", "g7h9"};
  for (int level = 0; level <= 12; ++level) {
    nested.addStep(new XQNode(level % 2 == 0 ? "b0c2" : "b9c7", ""));
    if (level == 12) break;
    XQNode* alt = new XQNode(shuttle[level % 4], "");
    nested.addAltStep(alt);
    nested.setCurAlt(alt);
  }
  const std::string deep = nested.save();
  std::string wide = "{\"fen\":\"\",\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e2\",\"comment\":\"" +
                     std::string(XQPgnFile::MAX_FILE_BYTES / 2 + 1, '{') + "\"}],\"submovelist\":{}}}";
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"moves", dir.write("empty.pgn", "")}, "empty.pgn: the file is empty"},
      {{"moves", dir.write("empty.xqf", "")}, "empty.xqf: the file is empty"},
      {{"moves", dir.write("empty.json", "")}, "empty.json: the file is empty"},
      {{"convert", dir.write("deep.json", deep), dir.path() + "deep.pgn"}, "variations nest deeper than 11 levels"},
      {{"convert", dir.write("wide.json", wide), dir.path() + "wide.pgn"}, "too large for a chessbook file"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.args[1];
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("cannot read the file"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("a move that cannot be written"), std::string::npos) << r.err;
  }
}

}  // namespace
