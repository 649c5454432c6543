// The XQF reader, against files written by XqfWriter from the format's
// public description: every generation of the scrambling, the step tree,
// and files that end early or lie about their lengths.
#include <gtest/gtest.h>

#include "game/model/Fen.h"
#include "platform/Log.h"
#include "records/XQFFile.h"
#include "tests/records/XqfWriter.h"
#include "tests/support/TempDir.h"

namespace {

const char* const kStartW = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

class XQFFileTest : public ::testing::Test {
 protected:
  bool read(XQFFile& record, const std::string& bytes) { return record.load(dir.write("game.xqf", bytes)); }

  // A game with a comment at the start, two moves with comments, and an
  // alternative reply with a line of its own.
  static XqfWriter game(int version) {
    XqfWriter w;
    w.version = version;
    w.keyMask = 0x5A;
    const uint8_t keys[8] = {0x11, 0x22, 0x33, 0x44, 0x01, 0x07, 0xC3, 0x9E};
    std::copy(keys, keys + 8, w.keys);
    w.texts[0] = "\xb2\xe2\xca\xd4";  // 测试 in GB2312
    w.texts[1] = "\xf1\x52";          // 馬, which only GB18030 (GBK) has
    w.start.comment = "start";
    XqfWriter::Step e2 = XqfWriter::move("h2e2", "\xd6\xd0\xc5\xda");  // 中炮
    XqfWriter::Step g7 = XqfWriter::move("h9g7");
    g7.children.push_back(XqfWriter::move("h0g2"));
    XqfWriter::Step c7 = XqfWriter::move("b9c7", "alt");
    c7.children.push_back(XqfWriter::move("b0c2"));
    e2.children = {g7, c7};
    w.start.children = {e2};
    return w;
  }

  TempDir dir;
  platform::LogCapture log;
};

TEST_F(XQFFileTest, ReadsEveryGeneration) {
  for (int version : {10, 11, 12, 18}) {
    XQFFile record;
    ASSERT_TRUE(read(record, game(version).bytes())) << version << ": " << record.getError();
    const std::vector<XQNode*> line = record.mainLine();
    ASSERT_EQ(line.size(), 4u) << version;
    EXPECT_EQ(line[0]->move, "");
    EXPECT_EQ(line[0]->comment, "start");
    EXPECT_EQ(line[1]->move, "h2e2");
    EXPECT_EQ(line[1]->comment, "中炮");
    EXPECT_EQ(line[2]->move, "h9g7");
    EXPECT_EQ(line[3]->move, "h0g2");
    XQNode* c7 = line[2]->nextAlt;
    ASSERT_NE(c7, nullptr) << version;
    EXPECT_EQ(c7->move, "b9c7");
    EXPECT_EQ(c7->comment, "alt");
    EXPECT_EQ(c7->parent, line[1]);
    ASSERT_NE(c7->firstChild, nullptr);
    EXPECT_EQ(c7->firstChild->move, "b0c2");
    EXPECT_EQ(record.getHeader().texts[0], "测试");
    EXPECT_EQ(record.getHeader().texts[1], "馬");
    EXPECT_EQ(record.getInitFen(), kStartW) << version;
  }
}

TEST_F(XQFFileTest, KeyOffsetsFollowTheFormula) {
  XqfWriter w = game(11);
  w.keys[5] = 1;  // B13
  XQFFile record;
  ASSERT_TRUE(read(record, w.bytes()));
  EXPECT_EQ(record.pieceOffset, 19);  // 1 * (1 * 1 * 54 + 221) mod 256
  EXPECT_TRUE(log.contains("pieceOffset: 19"));
  EXPECT_EQ(record.commentOffset, (0x01 * 256 + 1) % 32000 + 767);
  EXPECT_EQ(record.getInitFen(), kStartW);
}

TEST_F(XQFFileTest, PieceSquaresAndSide) {
  XqfWriter w;
  w.version = 10;
  for (int& s : w.squares) s = 255;
  w.squares[4] = XqfWriter::square("e0");   // red general
  w.squares[20] = XqfWriter::square("d9");  // black general
  w.squares[0] = 90;                        // off the board
  w.side = 1;
  XQFFile record;
  ASSERT_TRUE(read(record, w.bytes()));
  EXPECT_EQ(record.getInitFen(), "3k5/9/9/9/9/9/9/9/9/4K4 b");
  // Version 11: a square byte below the offset wraps around (5 - 19 = 242,
  // off the board).
  XqfWriter v11;
  v11.version = 11;
  v11.keys[5] = 1;
  std::string bytes = v11.bytes();
  bytes[16] = 5;  // the first red chariot
  XQFFile wrapped;
  ASSERT_TRUE(read(wrapped, bytes));
  EXPECT_EQ(wrapped.getInitFen(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABNR w");
}

TEST_F(XQFFileTest, Version10TagsAndPlainSquares) {
  XqfWriter w;
  w.version = 10;
  w.start.children.push_back(XqfWriter::move("a0a0"));
  const std::string bytes = w.bytes();
  EXPECT_EQ(static_cast<unsigned char>(bytes[1024 + 8]), 24);  // origin byte of a0
  EXPECT_EQ(static_cast<unsigned char>(bytes[1024 + 9]), 32);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1024 + 2]), 0xF0);  // the child flag
  XQFFile record;
  ASSERT_TRUE(read(record, bytes));
  // The start record is not a move; the one after it reads as a0a0, which
  // no piece can play.
  EXPECT_TRUE(record.mainLine().empty());
  EXPECT_EQ(record.cutAtMove(), 1);
  EXPECT_EQ(record.cutReason(), "the move \"a0a0\" cannot be played");
}

TEST_F(XQFFileTest, OffBoardSquaresGiveNoMove) {
  XqfWriter w = game(12);
  // The step without a move makes none: the step after it is black's.
  w.start.children[0].children[0].from = 95;
  w.start.children[0].children[0].children[0] = XqfWriter::move("b9a7");
  XQFFile record;
  ASSERT_TRUE(read(record, w.bytes()));
  EXPECT_EQ(record.mainLine()[2]->move, "");
  EXPECT_EQ(record.mainLine()[3]->move, "b9a7");
  EXPECT_EQ(record.cutAtMove(), 0) << record.cutReason();
}

// A file cut short keeps its header, its position and every step read
// whole before the cut, and says where it stopped.
TEST_F(XQFFileTest, CutShortKeepsWhatCameBefore) {
  for (int version : {10, 12}) {
    SCOPED_TRACE(version);
    const std::string good = game(version).bytes();
    XQFFile whole;
    ASSERT_TRUE(read(whole, good));
    ASSERT_EQ(whole.cutAtMove(), 0);
    const std::string fen = whole.getInitFen();
    struct Case {
      const char* name;
      size_t size;
      const char* mainLine;
      const char* alternative;  // the step after h2e2's first child, or ""
      int cutAt;
    } cases[] = {
        {"header only", 1024, "", "", 1},
        {"inside the start record", 1027, "", "", 1},
        {"inside the last record", good.size() - 3, "{start} h2e2 h9g7 h0g2", "b9c7", 2},
    };
    for (const Case& c : cases) {
      XQFFile record;
      ASSERT_TRUE(read(record, good.substr(0, c.size))) << c.name << ": " << record.getError();
      EXPECT_EQ(record.getInitFen(), fen) << c.name;
      EXPECT_EQ(record.getHeader().texts[0], whole.getHeader().texts[0]) << c.name;
      std::string line;
      for (const XQNode* n : record.mainLine())
        line += (line.empty() ? "" : " ") + (n->move.empty() ? "{" + n->comment + "}" : n->move);
      EXPECT_EQ(line, c.mainLine) << c.name;
      if (*c.alternative != '\0') {
        const XQNode* alt = record.mainLine()[2]->nextAlt;
        ASSERT_NE(alt, nullptr) << c.name;
        EXPECT_EQ(alt->move, c.alternative) << c.name;
        EXPECT_EQ(alt->firstChild, nullptr) << c.name;
      }
      EXPECT_EQ(record.cutAtMove(), c.cutAt) << c.name;
      EXPECT_NE(record.cutReason().find("ends inside a step record"), std::string::npos) << c.name;
    }
    // Every cut keeps a part of the whole tree, more the later it falls.
    size_t kept = 0;
    for (size_t size = 1024; size < good.size(); ++size) {
      XQFFile record;
      ASSERT_TRUE(read(record, good.substr(0, size))) << size;
      EXPECT_GT(record.cutAtMove(), 0) << size;
      size_t steps = 0;
      record.enumerateNodes([&](XQNode*) { return ++steps, true; });
      EXPECT_GE(steps, kept) << size;
      kept = steps;
      const std::vector<XQNode*> line = record.mainLine(), full = whole.mainLine();
      ASSERT_LE(line.size(), full.size()) << size;
      for (size_t i = 0; i < line.size(); ++i) EXPECT_EQ(line[i]->move, full[i]->move) << size;
    }
  }
}

TEST_F(XQFFileTest, RefusesTruncatedAndLyingFiles) {
  const std::string good = game(12).bytes();
  std::string longComment = game(10).bytes();
  longComment[1024 + 4] = '\x7f';  // start record's comment length: far past the end
  std::string negative = game(10).bytes();
  for (int i = 4; i < 8; ++i) negative[1024 + i] = '\xff';  // -1: no comment, then the rest is misread
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not XQF", "PK" + good.substr(2)},
      {"short header", good.substr(0, 500)},
  };
  for (const Case& c : cases) {
    XQFFile record;
    EXPECT_FALSE(read(record, c.bytes)) << c.name;
    EXPECT_FALSE(record.getError().empty()) << c.name;
    EXPECT_TRUE(record.mainLine().empty()) << c.name;
    EXPECT_EQ(record.getInitFen(), "") << c.name;
  }
  // A comment length past the end is a cut: nothing beyond the data is read.
  XQFFile lying;
  EXPECT_TRUE(read(lying, longComment));
  EXPECT_TRUE(lying.mainLine().empty());
  EXPECT_EQ(lying.cutAtMove(), 1);
  XQFFile misread;
  read(misread, negative);  // whatever it reads, it stays inside the data
  XQFFile missing;
  EXPECT_FALSE(missing.load(dir.path() + "none.xqf"));
}

TEST_F(XQFFileTest, VeryLongLineAndDeepAlternatives) {
  XqfWriter w;
  w.version = 11;
  XQFFile record;
  platform::LogCapture quiet;
  ASSERT_TRUE(read(record, w.longLine(200000)));
  EXPECT_EQ(record.mainLine().size(), 200000u);
  // Every step of a long line has an alternative, which comes after the
  // whole rest of the line: the reader keeps 100000 steps waiting for their
  // alternatives.
  std::string bytes = w.header();
  XqfWriter::Step none;
  w.appendRecord(bytes, none, true, false);
  // The line shuttles a horse of each side; each step's alternative is the
  // other horse of the same side.
  const char* shuttle[4] = {"h0g2", "h9g7", "g2h0", "g7h9"};
  for (int i = 0; i < 100000; ++i) w.appendRecord(bytes, XqfWriter::move(shuttle[i % 4]), true, true);
  w.appendRecord(bytes, XqfWriter::move("h0g2"), false, false);
  for (int i = 100000; i-- > 0;) w.appendRecord(bytes, XqfWriter::move(i % 2 ? "b9c7" : "b0c2"), false, false);
  for (size_t p = 1024; p < bytes.size(); ++p)
    bytes[p] = static_cast<char>((static_cast<unsigned char>(bytes[p]) + w.key(p)) % 256);
  XQFFile deep;
  ASSERT_TRUE(read(deep, bytes)) << deep.getError();
  const std::vector<XQNode*> line = deep.mainLine();
  ASSERT_EQ(line.size(), 100001u);
  ASSERT_NE(line[0]->nextAlt, nullptr);
  EXPECT_EQ(line[0]->nextAlt->move, "b0c2");
  EXPECT_EQ(line[99999]->nextAlt->move, "b9c7");
  EXPECT_EQ(deep.cutAtMove(), 0) << deep.cutReason();
}

// Every move is played from the file's own position: one the rules refuse
// ends its line, its alternatives stay, and the record says where.
TEST_F(XQFFileTest, AMoveTheRulesRefuseEndsItsLine) {
  XqfWriter w = game(12);
  // h2e2, h9g7 (refused: a0a9 runs through red's own soldier), then h0g2;
  // the alternative b9c7 with b0c2 stays.
  XqfWriter::Step& g7 = w.start.children[0].children[0];
  g7.children[0] = XqfWriter::move("a0a9");
  g7.children[0].children.push_back(XqfWriter::move("e9e8"));
  XQFFile record;
  ASSERT_TRUE(read(record, w.bytes())) << record.getError();
  std::string line;
  for (const XQNode* n : record.mainLine()) line += (line.empty() ? "" : " ") + (n->move.empty() ? "{}" : n->move);
  EXPECT_EQ(line, "{} h2e2 h9g7");
  ASSERT_NE(record.mainLine()[2]->nextAlt, nullptr);
  EXPECT_EQ(record.mainLine()[2]->nextAlt->move, "b9c7");
  ASSERT_NE(record.mainLine()[2]->nextAlt->firstChild, nullptr);
  EXPECT_EQ(record.mainLine()[2]->nextAlt->firstChild->move, "b0c2");
  EXPECT_EQ(record.cutAtMove(), 2);
  EXPECT_EQ(record.cutReason(), "the move \"a0a9\" cannot be played");
  // The side to move comes from the file: black's move from a red start.
  XqfWriter black;
  black.start.children.push_back(XqfWriter::move("h9g7"));
  XQFFile wrongSide;
  ASSERT_TRUE(read(wrongSide, black.bytes()));
  EXPECT_TRUE(wrongSide.mainLine().empty());
  EXPECT_EQ(wrongSide.cutAtMove(), 1);
  black.side = 1;
  XQFFile rightSide;
  ASSERT_TRUE(read(rightSide, black.bytes()));
  EXPECT_EQ(rightSide.mainLine().size(), 1u);
  EXPECT_EQ(rightSide.cutAtMove(), 0);
}

// The reader's limit: a file of exactly MAX_FILE_BYTES is read, one byte
// more is refused as too large.
TEST_F(XQFFileTest, ReadsUpToItsLimitAndNotAByteMore) {
  for (size_t size : {XQFFile::MAX_FILE_BYTES, XQFFile::MAX_FILE_BYTES + 1}) {
    XqfWriter w;
    w.version = 10;
    // A start record of four bytes, its comment length and the comment.
    w.start.comment = std::string(size - XQFFile::HEADER_BYTES - 8, 'c');
    const std::string bytes = w.bytes();
    ASSERT_EQ(bytes.size(), size);
    XQFFile record;
    const bool readWhole = read(record, bytes);
    EXPECT_EQ(readWhole, size == XQFFile::MAX_FILE_BYTES) << size;
    if (readWhole) {
      ASSERT_EQ(record.mainLine().size(), 1u);
      EXPECT_EQ(record.mainLine()[0]->comment.size(), size - XQFFile::HEADER_BYTES - 8);
      EXPECT_EQ(record.cutAtMove(), 0) << record.cutReason();
    } else {
      EXPECT_EQ(record.getErrorKind(), XQFFile::LoadError::TOO_LARGE) << record.getError();
      EXPECT_TRUE(record.mainLine().empty());
    }
  }
}

}  // namespace
