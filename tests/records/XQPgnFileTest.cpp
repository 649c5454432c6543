// PGN chessbooks: reading each notation and encoding, the token rules, the
// writer's layout, and that bad files fail cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/model/Fen.h"
#include "game/model/PositionStruct.h"
#include "platform/Log.h"
#include "platform/TextEncoding.h"
#include "records/XQJsonFile.h"
#include "records/XQPgnFile.h"
#include "tests/records/TreeShape.h"
#include "tests/support/TempDir.h"

namespace {

std::string fixture(const char* name) { return std::string(XQ_SOURCE_DIR) + "/tests/records/fixtures/" + name; }

std::string line(const XQFile& record) {
  std::string text;
  for (const XQNode* n : record.mainLine())
    text += (text.empty() ? "" : " ") + (n->move.empty() ? "{" + n->comment + "}" : n->move);
  return text;
}

std::string altsAfter(XQFile& record, size_t index) {
  XQNode* at = record.mainLine()[index];
  record.setCurStep(at);
  std::string text;
  for (XQNode* c : record.getNextAlts()) text += (text.empty() ? "" : " ") + c->move;
  return text;
}

class XQPgnFileTest : public ::testing::Test {
 protected:
  // Reads PGN text (UTF-8 unless given as bytes) through a file.
  bool read(XQPgnFile& record, const std::string& bytes) {
    testing::internal::CaptureStdout();
    const bool ok = record.load(dir.write("game.pgn", bytes));
    stdoutText = testing::internal::GetCapturedStdout();
    return ok;
  }
  std::string utf8(const std::string& gbBytes) {
    std::string out;
    EXPECT_TRUE(platform::TextEncoding::convert(gbBytes, "GB18030", "UTF-8", out));
    return out;
  }
  TempDir dir;
  platform::LogCapture quiet;
  std::string stdoutText;
};

TEST_F(XQPgnFileTest, ChineseUtf8WithNestedVariationsAndComments) {
  XQPgnFile record;
  ASSERT_TRUE(record.load(fixture("chinese_utf8.pgn"))) << record.getError();
  EXPECT_EQ(line(record), "{开局} h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 c3c4 {先挺七兵 :)} g6g5 h0h6 h7i7 h6g6 i7i8");
  EXPECT_EQ(altsAfter(record, 1), "h9g7 b9c7");
  // Inside the variation: b9c7, then h0g2 with the alternative c3c4, then a9b9.
  XQNode* c7 = record.mainLine()[1]->firstChild->nextAlt;
  ASSERT_NE(c7->firstChild, nullptr);
  EXPECT_EQ(c7->firstChild->move, "h0g2");
  ASSERT_NE(c7->firstChild->nextAlt, nullptr);
  EXPECT_EQ(c7->firstChild->nextAlt->move, "c3c4");
  ASSERT_NE(c7->firstChild->firstChild, nullptr);
  EXPECT_EQ(c7->firstChild->firstChild->move, "a9b9");
  const XQHeader& header = record.getHeader();
  EXPECT_EQ(header.texts[XQHeader::TITLE], "Chinese Chess");
  EXPECT_EQ(header.texts[XQHeader::EVENT], "Fixture game");
  EXPECT_EQ(header.texts[XQHeader::RESULT], "1-0");
  EXPECT_EQ(header.texts[XQHeader::FEN], Fen::START);
  EXPECT_EQ(header.format, XQPgnFile::FORMAT_CHINESE);
}

TEST_F(XQPgnFileTest, EachNotationAndEncoding) {
  struct Case {
    const char* file;
    int format;
    const char* line;
    const char* event;
  } cases[] = {
      {"chinese_utf8_noeol.pgn", XQPgnFile::FORMAT_CHINESE, "h2e2 h9g7 h0g2 i9h9", "无结尾"},
      {"chinese_gb2312.pgn", XQPgnFile::FORMAT_CHINESE, "h2e2 h9g7 h0g2 i9h9 {注释}", "简体"},
      {"chinese_gb18030.pgn", XQPgnFile::FORMAT_CHINESE, "h2e2 h9g7 h0g2 i9h9 {將軍} i0h0 b9c7", "傳統字"},
      {"wxf.pgn", XQPgnFile::FORMAT_WXF, "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 c3c4 g6g5 h0h6 h7i7 h6g6 i7i8", ""},
      {"iccs.pgn", XQPgnFile::FORMAT_ICCS, "h2e2 h9g7 h0g2 i9h9 {mixed forms} i0h0 b9c7 c3c4 g6g5", ""},
  };
  for (const Case& c : cases) {
    XQPgnFile record;
    ASSERT_TRUE(record.load(fixture(c.file))) << c.file << ": " << record.getError();
    EXPECT_EQ(record.getHeader().format, c.format) << c.file;
    EXPECT_EQ(line(record), c.line) << c.file;
    EXPECT_EQ(record.getHeader().texts[XQHeader::EVENT], c.event) << c.file;
  }
  XQPgnFile wxf;
  ASSERT_TRUE(wxf.load(fixture("wxf.pgn")));
  EXPECT_EQ(altsAfter(wxf, 4), "b9c7 g6g5");
}

// The traditional characters of a real file are not GB2312: decoding the
// file as GB2312 would lose them (and the moves after them).
TEST_F(XQPgnFileTest, Gb18030FileIsNotGb2312) {
  std::ifstream in(fixture("chinese_gb18030.pgn"), std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out;
  EXPECT_FALSE(platform::TextEncoding::gb2312ToUtf8(raw, out));
}

TEST_F(XQPgnFileTest, TagRules) {
  XQPgnFile record;
  ASSERT_TRUE(read(record,
                   "[game \"Western\"]\n[Game \"Chinese Chess\"]\n[fen \"4k4/9/9/9/9/9/9/9/9/3K5 b\"]\n"
                   "[Site \"\"]\n[Format \"WXF\"]\n1.          K5.6\n"))
      << record.getError();
  EXPECT_EQ(record.getHeader().texts[XQHeader::TITLE], "Chinese Chess");  // the later value counts
  EXPECT_EQ(line(record), "e9f9");
  EXPECT_EQ(record.props["SITE"], "");
  // A tag after the moves is not a tag: the moves before it stay.
  XQPgnFile late;
  ASSERT_TRUE(read(late, "[Game \"Chinese Chess\"]\n1. 炮二平五 马８进７\n{[Event \"x\"]}\n2. 马二进三\n"));
  EXPECT_EQ(line(late), "h2e2 h9g7 {[Event \"x\"]} h0g2");
  EXPECT_EQ(late.getHeader().texts[XQHeader::EVENT], "");
}

TEST_F(XQPgnFileTest, ResultTokens) {
  XQPgnFile stops;
  ASSERT_TRUE(read(stops, "[Game \"Chinese Chess\"]\n1. 炮二平五 * 马８进７\n"));
  EXPECT_EQ(line(stops), "h2e2");  // "*" is no result here: reading stops
  XQPgnFile star;
  ASSERT_TRUE(read(star, "[Game \"Chinese Chess\"]\n[Result \"*\"]\n1. 炮二平五 马８进７ *\n2. 马二进三\n"));
  EXPECT_EQ(line(star), "h2e2 h9g7");
  XQPgnFile draw;
  ASSERT_TRUE(read(draw, "[Game \"Chinese Chess\"]\n1. 炮二平五 1/2-1/2 2. 马二进三\n"));
  EXPECT_EQ(line(draw), "h2e2");
}

TEST_F(XQPgnFileTest, MoveNumberRules) {
  struct Case {
    const char* moves;
    const char* line;
  } cases[] = {
      {"1. 炮二平五 马８进７ 炮八平五", "h2e2 h9g7"},   // a third move ends the reading
      {"1.炮二平五 马８进７", "h2e2 h9g7"},             // no blank after the number
      {"1. 炮二平五 {好} 马８进７", "h2e2 {好} h9g7"},  // a comment between the two moves
      {"炮二平五", ""},                                 // a move needs its number
      {"1. 炮二平五\n1...  马８进７", "h2e2 h9g7"},
  };
  for (const Case& c : cases) {
    XQPgnFile record;
    ASSERT_TRUE(read(record, std::string("[Game \"Chinese Chess\"]\n") + c.moves)) << c.moves;
    EXPECT_EQ(line(record), c.line) << c.moves;
  }
  XQPgnFile wxf;
  ASSERT_TRUE(read(wxf, "[Game \"Chinese Chess\"]\n[Format \"WXF\"]\n1. 62.5 48+7\n"));
  EXPECT_EQ(line(wxf), "h2e2 h9g7");  // digit pieces are moves, not numbers
}

TEST_F(XQPgnFileTest, VariationsAttachToTheMoveBeforeThem) {
  // After a comment, before the first move, and several in a row.
  XQPgnFile record;
  ASSERT_TRUE(read(record,
                   "[Game \"Chinese Chess\"]\n(1. 兵七进一)\n1. 炮二平五 {中炮} (1. 炮八平五) (1. 马二进三)\n"
                   "1.          马８进７\n"));
  EXPECT_EQ(line(record), "h2e2 {中炮} h9g7");
  record.reset();
  std::string first;
  for (XQNode* c : record.getNextAlts()) first += c->move + " ";
  EXPECT_EQ(first, "h2e2 c3c4 b2e2 h0g2 ");
}

TEST_F(XQPgnFileTest, DeepAndUnbalancedVariations) {
  // A variation holding c3c4 and then ten or eleven nested ones: eleven
  // levels read as written; at twelve the outer group is not a variation,
  // the reader takes the group inside and skips c3c4 before it.
  for (int levels : {11, 12}) {
    std::string text = "[Game \"Chinese Chess\"]\n1. 炮二平五 (1. 兵七进一 ";
    for (int i = 1; i < levels; ++i) text += "(1. 炮八平五 ";
    text += std::string(static_cast<size_t>(levels), ')');
    XQPgnFile record;
    ASSERT_TRUE(read(record, text));
    record.reset();
    std::string first;
    for (XQNode* c : record.getNextAlts()) first += c->move + " ";
    EXPECT_EQ(first.find("c3c4") != std::string::npos, levels == 11) << first;
  }
  // Parentheses inside comments do not count.
  XQPgnFile commented;
  ASSERT_TRUE(read(commented, "[Game \"Chinese Chess\"]\n1. 炮二平五 {1) 开局} (1. 炮八平五 {(}) 1. 马８进７\n"));
  EXPECT_EQ(line(commented), "h2e2 {1) 开局} h9g7");
}

// Long comments and variations: a backtracking matcher overflows its stack
// on these; the scanners are linear.
TEST_F(XQPgnFileTest, LongCommentsAndVariations) {
  std::string text = "[Game \"Chinese Chess\"]\n1. 炮二平五 {" + std::string(1 << 20, 'c') + "} (";
  for (int i = 0; i < 20000; ++i) text += "{x} ";
  text += "1. 炮八平五)\n1.          马８进７\n";
  XQPgnFile record;
  ASSERT_TRUE(read(record, text)) << record.getError();
  EXPECT_EQ(record.mainLine().size(), 3u);
}

TEST_F(XQPgnFileTest, BadFilesFailAndKeepNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* stdoutText;
  } cases[] = {
      {"no GAME tag", "[Event \"x\"]\n1. 炮二平五\n", ""},
      {"other game", "[Game \"Chess\"]\n1. e4\n", ""},
      {"bad FEN", "[Game \"Chinese Chess\"]\n[FEN \"rnbakabnr/9 r\"]\n1. 炮二平五\n", ""},
      {"binary", std::string("\x81\x30\xff\xfe\x80garbage", 12), ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    XQPgnFile record;
    EXPECT_FALSE(read(record, c.bytes)) << c.name;
    EXPECT_FALSE(record.getError().empty()) << c.name;
    EXPECT_TRUE(record.mainLine().empty()) << c.name;
    EXPECT_EQ(record.getInitFen(), "") << c.name;
    EXPECT_EQ(stdoutText, c.stdoutText) << c.name;
  }
  XQPgnFile missing;
  EXPECT_FALSE(missing.load(dir.path() + "none.pgn"));
}

TEST_F(XQPgnFileTest, WriterLayout) {
  XQPgnFile record;
  record.getHeader().texts[XQHeader::FEN] = Fen::START;
  record.addStep(new XQNode("h2e2", ""));
  record.addStep(new XQNode("h9g7", "屏风马 {好}"));
  record.addAltStep(new XQNode("b9c7", ""));
  record.addStep(new XQNode("h0g2", ""));
  const std::string text = utf8(record.save());
  EXPECT_EQ(text, "[Game \"Chinese Chess\"]\r\n[Result \"*\"]\r\n[FEN \"" + std::string(Fen::START) +
                      "\"]\r\n"
                      "  1. 炮二平五 马８进７\r\n(\r\n  1.          马２进３\r\n)\r\n{屏风马 ｛好｝}\r\n"
                      "  2. 马二进三 *\r\n");
  // A result that is no result token stays in its tag only.
  record.getHeader().texts[XQHeader::RESULT] = "红胜";
  const std::string won = utf8(record.save());
  EXPECT_NE(won.find("[Result \"红胜\"]\r\n"), std::string::npos);
  EXPECT_EQ(won.substr(won.size() - 21), "  2. 马二进三 *\r\n");
  record.getHeader().texts[XQHeader::RESULT] = "";
  // Writing leaves the record as it was.
  EXPECT_EQ(line(record), "h2e2 h9g7 h0g2");
  EXPECT_EQ(record.getHeader().texts[XQHeader::RESULT], "");
}

TEST_F(XQPgnFileTest, WriterStartsWithBlackAndCountsToHundred) {
  XQPgnFile black;
  black.getHeader().texts[XQHeader::FEN] = "4k4/9/9/9/9/9/9/9/9/3K5 b";
  black.addStep(new XQNode("e9f9", ""));
  EXPECT_NE(utf8(black.save()).find("\r\n  1.          将５平６\r\n *\r\n"), std::string::npos);

  XQPgnFile longGame;
  longGame.getHeader().texts[XQHeader::FEN] = Fen::START;
  const char* shuttle[4] = {"h0g2", "h9g7", "g2h0", "g7h9"};
  for (int i = 0; i < 200; ++i) longGame.addStep(new XQNode(shuttle[i % 4], ""));
  const std::string text = utf8(longGame.save());
  EXPECT_NE(text.find("\r\n 99. "), std::string::npos);
  EXPECT_NE(text.find("\r\n100. 马三退二 马７退８\r\n"), std::string::npos);
}

TEST_F(XQPgnFileTest, SaveFailsOnMovesItCannotWrite) {
  XQPgnFile record;
  record.getHeader().texts[XQHeader::FEN] = Fen::START;
  record.addStep(new XQNode("h2e2", ""));
  record.addStep(new XQNode("h2e2", ""));  // no piece of black's on h2
  testing::internal::CaptureStdout();
  EXPECT_EQ(record.save(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: convertICCSToWXF\n");
  EXPECT_FALSE(record.saveToFile(dir.path() + "out.pgn"));
  EXPECT_FALSE(std::ifstream(dir.path() + "out.pgn").good());
  EXPECT_EQ(line(record), "h2e2 h2e2");
}

// A step's alternatives are written side by side, so many of them nest no
// deeper; alternatives inside alternatives nest one level each, and a
// record nested deeper than the reader reads back is not written.
TEST_F(XQPgnFileTest, AlternativesAndNestingLimit) {
  const char* firsts[] = {"h2e2", "b2e2", "c3c4", "g3g4", "a3a4", "i3i4", "e3e4",
                          "h0g2", "b0c2", "h0i2", "b0a2", "i0i1", "a0a1", "g0e2"};
  XQPgnFile wide;
  wide.getHeader().texts[XQHeader::FEN] = Fen::START;
  for (const char* m : firsts) wide.addAltStep(new XQNode(m, ""));
  ASSERT_TRUE(wide.saveToFile(dir.path() + "wide.pgn"));
  XQPgnFile wideBack;
  ASSERT_TRUE(wideBack.load(dir.path() + "wide.pgn")) << wideBack.getError();
  wideBack.reset();
  ASSERT_EQ(wideBack.getNextAlts().size(), 14u);
  for (size_t i = 0; i < 14; ++i) EXPECT_EQ(wideBack.getNextAlts()[i]->move, firsts[i]);

  for (int levels : {11, 12}) {
    XQPgnFile deep;
    deep.getHeader().texts[XQHeader::FEN] = Fen::START;
    SimplePosition::PositionStruct position;
    ASSERT_TRUE(position.FromFen(Fen::START));
    for (int level = 0; level <= levels; ++level) {
      // Two legal moves here: the first continues nothing, the second
      // carries the next level.
      int mvs[SimplePosition::MAX_GEN_MOVES];
      const int count = position.GenerateMoves(mvs);
      std::vector<int> legal;
      for (int i = 0; i < count && legal.size() < 2; ++i) {
        if (!position.MakeMove(mvs[i])) continue;
        position.UndoMakeMove();
        legal.push_back(mvs[i]);
      }
      ASSERT_EQ(legal.size(), 2u);
      deep.addStep(new XQNode(SimplePosition::PositionStruct::MoveText(legal[0]), ""));
      if (level == levels) break;
      XQNode* alt = new XQNode(SimplePosition::PositionStruct::MoveText(legal[1]), "");
      deep.addAltStep(alt);
      deep.setCurAlt(alt);
      position.MakeMove(legal[1]);
    }
    testing::internal::CaptureStdout();
    const std::string text = deep.save();
    const std::string said = testing::internal::GetCapturedStdout();
    if (levels == 11) {
      ASSERT_FALSE(text.empty());
      XQPgnFile back;
      ASSERT_TRUE(read(back, text)) << back.getError();
      XQJsonFile a, b;
      a.copyFrom(&deep);
      b.copyFrom(&back);
      EXPECT_EQ(a.dump(), b.dump());
    } else {
      EXPECT_EQ(text, "");
      EXPECT_EQ(said, "ERROR: variations nest deeper than 11 levels\n");
    }
  }
}

}  // namespace

namespace {

// One game as an exporter writes it: a black alternative starts its
// variation with "1. ..." (or "1..."), at any depth. The same game in each
// notation; every form must give the same tree.
const char* const kContinuations[] = {
    // Chinese, with a byte order mark, CRLF line ends and full-width digits.
    "\xEF\xBB\xBF[Game \"Chinese Chess\"]\r\n[Event \"continuations\"]\r\n"
    "1. 炮二平五 马８进７\r\n"
    "   ( 1. ... 马２进３ 2. 马二进三 ( 2. 马八进七 2... 马８进７ ) 2. ... 马８进７ )\r\n"
    "2. 马二进三 车９平８\r\n"
    "   ( 2. ... 马２进３ 3. 车一平二 ( 3. 兵七进一 3. ... 车９平８ ) )\r\n"
    "3. 车一平二 马２进３ *\r\n",
    // WXF.
    "[Game \"Chinese Chess\"]\n[Format \"WXF\"]\n"
    "1. C2.5 N8+7 (1... N2+3 2. N2+3 (2. N8+7 2... N8+7) 2... N8+7)\n"
    "2. N2+3 R9.8 (2. ... N2+3 3. R1.2 (3. P7+1 3. ... R9.8))\n"
    "3. R1.2 N2+3\n",
    // ICCS, in both of its written forms, with the ellipsis character.
    "[Game \"Chinese Chess\"]\n[Format \"ICCS\"]\n"
    "1. H2-E2 H9-G7 (1. … B9-C7 2. h0g2 (2. b0c2 2… h9g7) 2. ... h9g7)\n"
    "2. h0g2 i9h9 (2. ... b9c7 3. i0h0 (3. c3c4 3. ... i9h9))\n"
    "3. i0h0 b9c7\n",
};

}  // namespace

TEST_F(XQPgnFileTest, BlackContinuationsInVariationsInEachNotation) {
  std::string shape;
  for (const char* text : kContinuations) {
    XQPgnFile record;
    ASSERT_TRUE(read(record, text)) << record.getError();
    EXPECT_EQ(record.cutAtMove(), 0) << record.cutReason();
    EXPECT_EQ(line(record), "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7") << text;
    EXPECT_EQ(altsAfter(record, 0), "h9g7 b9c7") << text;
    EXPECT_EQ(altsAfter(record, 2), "i9h9 b9c7") << text;
    // Inside the first variation: b9c7, h0g2 with the alternative b0c2,
    // each answered by h9g7.
    XQNode* c7 = record.mainLine()[1]->nextAlt;
    ASSERT_NE(c7, nullptr);
    ASSERT_NE(c7->firstChild, nullptr);
    EXPECT_EQ(c7->firstChild->move, "h0g2");
    ASSERT_NE(c7->firstChild->nextAlt, nullptr);
    EXPECT_EQ(c7->firstChild->nextAlt->move, "b0c2");
    ASSERT_NE(c7->firstChild->nextAlt->firstChild, nullptr);
    EXPECT_EQ(c7->firstChild->nextAlt->firstChild->move, "h9g7");
    // Inside the second: b9c7, i0h0 with the alternative c3c4 answered by i9h9.
    XQNode* inner = record.mainLine()[3]->nextAlt;
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->firstChild, nullptr);
    ASSERT_NE(inner->firstChild->nextAlt, nullptr);
    EXPECT_EQ(inner->firstChild->nextAlt->move, "c3c4");
    ASSERT_NE(inner->firstChild->nextAlt->firstChild, nullptr);
    EXPECT_EQ(inner->firstChild->nextAlt->firstChild->move, "i9h9");
    if (shape.empty()) shape = treeShape(record);
    EXPECT_EQ(treeShape(record), shape) << text;
  }
}

// Many games in one file, as exporters write a collection: the first game
// is read with its own tags, the next game's tags end its moves.
TEST_F(XQPgnFileTest, ManyGamesInOneFile) {
  struct Case {
    const char* name;
    std::string text;
    int games;
    const char* moves;
    const char* event;
    int cutAt = 0;
  } cases[] = {
      {"first game ends on an odd ply without a result",
       "[Game \"Chinese Chess\"]\r\n[Event \"one\"]\r\n1. 炮二平五\r\n\r\n"
       "[Game \"Chinese Chess\"]\r\n[Event \"two\"]\r\n1. 兵七进一 马２进３ 1-0\r\n",
       2, "h2e2", "one"},
      {"each game has its own start position",
       "[Game \"Chinese Chess\"]\n[Event \"one\"]\n1. 炮二平五 马８进７ *\n"
       "[Game \"Chinese Chess\"]\n[FEN \"4k4/9/9/9/9/9/9/9/9/4K4 r\"]\n1. 帅五平四\n"
       "[Game \"Chinese Chess\"]\n[Event \"three\"]\n1. 兵三进一\n",
       3, "h2e2 h9g7", "one"},
      {"a comment before the tags and one before the first move",
       "\xEF\xBB\xBF{exported collection}\r\n[Game \"Chinese Chess\"]\r\n{game note}\r\n[Event \"one\"]\r\n"
       "{before the first move}\r\n1. 炮二平五 马８进７\r\n[Game \"Chinese Chess\"]\r\n1. 兵七进一\r\n",
       2, "{before the first move} h2e2 h9g7", "one"},
      // Left open there, so its move is not read, and the record says so.
      {"a variation of the first game stays in it",
       "[Game \"Chinese Chess\"]\n1. 炮二平五 (1. 兵七进一\n[Game \"Chinese Chess\"]\n1. 马二进三 (1. 兵三进一) *\n", 2,
       "h2e2", "", 1},
  };
  for (const Case& c : cases) {
    XQPgnFile record;
    ASSERT_TRUE(read(record, c.text)) << c.name << ": " << record.getError();
    EXPECT_EQ(record.gameCount(), c.games) << c.name;
    EXPECT_EQ(line(record), c.moves) << c.name;
    EXPECT_EQ(record.getHeader().texts[XQHeader::EVENT], c.event) << c.name;
    EXPECT_EQ(record.getInitFen(), Fen::START) << c.name;
    EXPECT_EQ(record.cutAtMove(), c.cutAt) << c.name << ": " << record.cutReason();
  }
  // The GAME tag is the first game's own: a later game's does not count.
  XQPgnFile untagged;
  EXPECT_FALSE(read(untagged, "[Event \"one\"]\n1. 炮二平五\n[Game \"Chinese Chess\"]\n1. 兵七进一\n"));
}

// A move that cannot be read or played ends its line: what came before it
// is kept, and the record says where it stopped, naming the move as the
// file writes it and whether it was no move of the notation at all or a
// move the rules refuse.
TEST_F(XQPgnFileTest, BadMoveEndsItsLine) {
  const char* const kRead = "could not be read";
  const char* const kPlayed = "cannot be played";
  struct Case {
    const char* name;
    std::string text;
    const char* kept;
    int cutAt;
    const char* named;
    const char* why;
  } cases[] = {
      {"illegal Chinese move", "[Game \"Chinese Chess\"]\n1. 炮二平五 马８进７ 2. 炮五进七 马２进３ 3. 兵七进一\n",
       "h2e2 h9g7", 2, "炮五进七", kPlayed},
      {"no such piece on the file", "[Game \"Chinese Chess\"]\n1. 炮二平五 马８进７ 2. 马三进二\n", "h2e2 h9g7", 2,
       "马三进二", kPlayed},
      {"unknown piece", "[Game \"Chinese Chess\"]\n1. 跑二平五\n", "", 1, "跑二平五", kRead},
      {"five characters", "[Game \"Chinese Chess\"]\n1. 炮二平五 马８进７ 2. 马二进三三\n", "h2e2 h9g7", 2,
       "马二进三三", kRead},
      {"black's move from a black start",
       "[Game \"Chinese Chess\"]\n[FEN \"" +
           std::string(Fen::START).replace(std::string(Fen::START).size() - 1, 1, "b") +
           "\"]\n1. ... 马８进７ 2. 炮二平五 炮８进九\n",
       "h9g7 h2e2", 2, "炮８进九", kPlayed},
      {"WXF text of five bytes", "[Game \"Chinese Chess\"]\n[Format \"WXF\"]\n1. C2.5 H2+C1\n", "h2e2", 1, "H2+C1",
       kRead},
      {"WXF direction unknown", "[Game \"Chinese Chess\"]\n[Format \"WXF\"]\n1. C2.5 H8x7\n", "h2e2", 1, "H8x7", kRead},
      {"WXF move of no piece there", "[Game \"Chinese Chess\"]\n[Format \"WXF\"]\n1. C2.5 R5+1\n", "h2e2", 1, "R5+1",
       kPlayed},
      {"ICCS off the board", "[Game \"Chinese Chess\"]\n[Format \"ICCS\"]\n1. h2e2 z9z9\n", "h2e2", 1, "z9z9", kRead},
      // ICCS moves are played, not taken as written.
      {"ICCS move through a piece", "[Game \"Chinese Chess\"]\n[Format \"ICCS\"]\n1. a0a9 e9e0\n", "", 1, "a0a9",
       kPlayed},
      {"ICCS move of the wrong side", "[Game \"Chinese Chess\"]\n[Format \"ICCS\"]\n1. h2e2 h2e2\n", "h2e2", 1, "h2e2",
       kPlayed},
  };
  for (const Case& c : cases) {
    XQPgnFile record;
    ASSERT_TRUE(read(record, c.text)) << c.name << ": " << record.getError();
    EXPECT_EQ(line(record), c.kept) << c.name;
    EXPECT_EQ(record.cutAtMove(), c.cutAt) << c.name;
    EXPECT_EQ(record.cutReason(), std::string("the move \"") + c.named + "\" " + c.why) << c.name;
    // What was kept is a game the writer writes and the reader reads back whole.
    if (!record.mainLine().empty()) {
      const std::string written = record.save();
      ASSERT_FALSE(written.empty()) << c.name;
      XQPgnFile again;
      ASSERT_TRUE(read(again, written)) << c.name;
      EXPECT_EQ(line(again), c.kept) << c.name;
      EXPECT_EQ(again.cutAtMove(), 0) << c.name;
    }
  }
}

// A bad move inside a variation drops that variation's rest only; the
// main line stays whole and the moves after the variation still follow.
TEST_F(XQPgnFileTest, BadMoveInAVariationKeepsTheMainLine) {
  XQPgnFile record;
  ASSERT_TRUE(read(record,
                   "[Game \"Chinese Chess\"]\n1. 炮二平五 马８进７ (1. ... 马２进３ 2. 车一进九 2. ... 车９进一) "
                   "2. 马二进三 车９平８\n"));
  EXPECT_EQ(line(record), "h2e2 h9g7 h0g2 i9h9");
  EXPECT_EQ(altsAfter(record, 0), "h9g7 b9c7");
  EXPECT_EQ(record.mainLine()[1]->nextAlt->firstChild, nullptr);
  EXPECT_EQ(record.cutAtMove(), 2);
  EXPECT_NE(record.cutReason().find("车一进九"), std::string::npos);
}

// The reading stops at a token it cannot read, and a variation search
// passes over the text before the group it finds: whenever that leaves a
// move unread, the record says where and why. A stop that leaves no move
// unread (a result the tags do not allow, a closing comment) says nothing.
TEST_F(XQPgnFileTest, StopsThatLeaveMovesUnreadAreTold) {
  std::string deep = "1. 炮二平五 (1. 兵七进一 ";
  for (int i = 1; i < 12; ++i) deep += "(1. 炮八平五 ";
  deep += std::string(12, ')') + " 1. ... 马８进７";
  struct Case {
    const char* name;
    std::string moves;
    const char* kept;
    int cutAt;
    const char* why;
  } cases[] = {
      {"a comment holding a brace", "1. 炮二平五 {好 {妙} 棋} 马８进７ 2. 马二进三", "h2e2", 1,
       "a comment holds a \"{\""},
      {"an unclosed comment", "1. 炮二平五 马８进７ {先手 2. 马二进三 车９平８", "h2e2 h9g7", 2,
       "a comment is not closed"},
      {"a stray closing brace", "1. 炮二平五 } 马８进７", "h2e2", 1, "a \"}\" closes no comment"},
      {"an unclosed variation", "1. 炮二平五 马８进７ (1. ... 马２进３ 2. 马二进三 车９平８", "h2e2 h9g7", 2,
       "a variation is not closed"},
      {"a stray closing parenthesis", "1. 炮二平五 马８进７ ) 2. 马二进三", "h2e2 h9g7", 2,
       "a \")\" closes no variation"},
      // The search takes the group inside, and the outer ")" stops the reading.
      {"variations nested twelve deep", deep, "h2e2", 1, "variations nest deeper than 11 levels"},
      {"moves without numbers", "炮二平五 马８进７", "", 1, "the move \"炮二平五\" has no move number of its own"},
      {"three moves after one number", "1. 炮二平五 马８进７ 马二进三 车９平８", "h2e2 h9g7", 2,
       "the move \"马二进三\" has no move number of its own"},
      {"a third move passed over for a variation", "1. 炮二平五 马８进７ 马二进三 (1. ... 马２进３) 2. 马二进三",
       "h2e2 h9g7 h0g2", 2, "the move \"马二进三\" has no move number of its own"},
      {"a result the tags do not allow", "1. 炮二平五 马８进７ *", "h2e2 h9g7", 0, ""},
      {"a comment after the result", "1. 炮二平五 马８进７ 1-0 {红胜}", "h2e2 h9g7", 0, ""},
  };
  for (const Case& c : cases) {
    XQPgnFile record;
    ASSERT_TRUE(read(record, "[Game \"Chinese Chess\"]\n" + c.moves + "\n")) << c.name << ": " << record.getError();
    EXPECT_EQ(line(record), c.kept) << c.name;
    EXPECT_EQ(record.cutAtMove(), c.cutAt) << c.name;
    EXPECT_EQ(record.cutReason(), c.why) << c.name;
  }
  // A cut inside a variation is told too; one on the main line comes first.
  XQPgnFile inVariation;
  ASSERT_TRUE(
      read(inVariation, "[Game \"Chinese Chess\"]\n1. 炮二平五 马８进７ (1. ... 马２进３ 马二进三) 2. 马二进三\n"));
  EXPECT_EQ(line(inVariation), "h2e2 h9g7 h0g2");
  EXPECT_EQ(inVariation.cutAtMove(), 2);
  EXPECT_EQ(inVariation.cutReason(), "the move \"马二进三\" has no move number of its own");
  XQPgnFile both;
  ASSERT_TRUE(
      read(both, "[Game \"Chinese Chess\"]\n1. 炮二平五 马８进７ (1. ... 马２进３ 马二进三) 2. 马二进三 } 车９平８\n"));
  EXPECT_EQ(both.cutAtMove(), 2);
  EXPECT_EQ(both.cutReason(), "a \"}\" closes no comment");
}

// The reader's limit: a file of exactly MAX_FILE_BYTES is read, one byte
// more is refused as too large.
TEST_F(XQPgnFileTest, ReadsUpToItsLimitAndNotAByteMore) {
  const std::string head = "[Game \"Chinese Chess\"]\n1. 炮二平五 {";
  const std::string tail = "} 马８进７\n";
  for (size_t size : {XQPgnFile::MAX_FILE_BYTES, XQPgnFile::MAX_FILE_BYTES + 1}) {
    const std::string text = head + std::string(size - head.size() - tail.size(), 'c') + tail;
    ASSERT_EQ(text.size(), size);
    XQPgnFile record;
    const bool readWhole = read(record, text);
    EXPECT_EQ(readWhole, size == XQPgnFile::MAX_FILE_BYTES) << size;
    if (readWhole) {
      EXPECT_EQ(record.mainLine().size(), 3u);
      EXPECT_EQ(record.cutAtMove(), 0) << record.cutReason();
    } else {
      EXPECT_EQ(record.getErrorKind(), XQFile::LoadError::TOO_LARGE) << record.getError();
      EXPECT_TRUE(record.mainLine().empty());
    }
  }
}

// A UTF-8 byte order mark in front of GB18030 text, as some editors save a
// file exported in GBK: the mark says nothing about the text after it.
TEST_F(XQPgnFileTest, AByteOrderMarkBeforeGbText) {
  std::ifstream in(fixture("bom_gbk.pgn"), std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(raw.compare(0, 3, "\xEF\xBB\xBF"), 0);
  ASSERT_FALSE(platform::TextEncoding::isValidUtf8(raw.substr(3)));
  XQPgnFile record;
  ASSERT_TRUE(record.load(fixture("bom_gbk.pgn"))) << record.getError();
  EXPECT_EQ(line(record), "h2e2 h9g7 h0g2 i9h9 {屏风马}");
  EXPECT_EQ(record.getHeader().texts[XQHeader::EVENT], "象棋比赛");
  EXPECT_EQ(record.cutAtMove(), 0) << record.cutReason();
}

// A line that ends in a comment step with an alternative (as a JSON or XQF
// record may): PGN has no variation for it after the comment (it would read
// as an alternative to the move before), so the alternative continues the
// line, from the same position.
TEST_F(XQPgnFileTest, AnAlternativeToATrailingCommentIsWrittenWhereItIsPlayed) {
  XQPgnFile record;
  record.getHeader().texts[XQHeader::FEN] = Fen::START;
  record.addStep(new XQNode("h2e2", ""));
  record.addStep(new XQNode("", "中炮"));
  XQNode* reply = new XQNode("h9g7", "");
  record.addAltStep(reply);
  record.setCurAlt(reply);
  record.addStep(new XQNode("h0g2", ""));
  const std::string text = record.save();
  ASSERT_FALSE(text.empty());
  XQPgnFile back;
  ASSERT_TRUE(read(back, text)) << back.getError();
  EXPECT_EQ(back.cutAtMove(), 0) << back.cutReason();
  EXPECT_EQ(line(back), "h2e2 {中炮} h9g7 h0g2");
}
