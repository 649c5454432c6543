// Single-move notation conversions, against positions set up by FEN and
// moves worked out by hand from the rules of the notation.
#include <gtest/gtest.h>

#include "game/model/Fen.h"
#include "game/model/PositionStruct.h"
#include "records/MoveNotation.h"
#include "records/XQPgnFile.h"

namespace {

using SimplePosition::PositionStruct;

const char* const kAfterCannon = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b";

PositionStruct at(const char* fen) {
  PositionStruct position;
  EXPECT_TRUE(position.FromFen(fen)) << fen;
  return position;
}

struct Case {
  const char* fen;
  const char* iccs;
  const char* wxf;  // as written
  const char* chinese;
};

// Each row: ICCS -> WXF -> Chinese when writing, and Chinese -> WXF -> ICCS
// when reading, from the same position.
const Case kCases[] = {
    {Fen::START, "H2-E2", "C2.5", "炮二平五"},
    {kAfterCannon, "H9-G7", "N8+7", "马８进７"},
    {kAfterCannon, "H7-E7", "C8.5", "炮８平５"},
    {"3k5/9/9/9/9/9/9/9/9/4KA3 r", "F0-E1", "A4+5", "仕四进五"},
    {"3k5/9/9/9/9/9/4R4/9/4R4/5K3 r", "E3-E5", "R++2", "前车进二"},
    {"3k5/9/9/9/9/9/4R4/9/4R4/5K3 r", "E1-E2", "R-+1", "后车进一"},
    {"3k5/9/9/9/9/9/4R4/9/4R4/5K3 r", "E3-A3", "R+.9", "前车平九"},
    {"5k3/9/9/9/9/4p4/4p4/4p4/9/4K4 b", "E3-D3", "P..4", "中卒平４"},
    {"3k5/9/9/9/9/9/9/9/9/4K4 r", "E0-E1", "K5+1", "帅五进一"},
    {"4k4/9/9/9/9/9/9/9/9/5K3 b", "E9-D9", "K5.4", "将５平４"},
};

TEST(MoveNotationTest, WritesICCSAsWXFAndChinese) {
  for (const Case& c : kCases) {
    PositionStruct position = at(c.fen);
    const int side = position.side;
    EXPECT_EQ(MoveNotation::iccsToWXF(position, c.iccs), c.wxf) << c.fen << " " << c.iccs;
    EXPECT_EQ(MoveNotation::wxfToChinese(c.wxf, side), c.chinese) << c.wxf;
  }
}

TEST(MoveNotationTest, ReadsChineseThroughWXF) {
  for (const Case& c : kCases) {
    PositionStruct position = at(c.fen);
    const std::string wxf = MoveNotation::chineseToWXF(c.chinese);
    EXPECT_EQ(wxf, c.wxf) << c.chinese;
    EXPECT_EQ(MoveNotation::wxfToICCS(position, wxf), c.iccs) << c.fen << " " << c.chinese;
  }
}

TEST(MoveNotationTest, ReaderAcceptsVariantForms) {
  struct Variant {
    const char* fen;
    const char* text;
    const char* iccs;
  } variants[] = {
      {Fen::START, "c2.5", "H2-E2"},  // lower case
      {Fen::START, "62.5", "H2-E2"},  // piece digit 6 is the cannon
      {Fen::START, "砲二平五", "H2-E2"},   {Fen::START, "炮2平5", "H2-E2"},
      {kAfterCannon, "H8+7", "H9-G7"},  // H for the horse
      {kAfterCannon, "馬８進７", "H9-G7"}, {kAfterCannon, "馬8進7", "H9-G7"},
      {Fen::START, "E3+5", "G0-E2"},  // E for the elephant
      {Fen::START, "相三进五", "G0-E2"},   {Fen::START, "俥一进一", "I0-I1"},
  };
  for (const Variant& v : variants) {
    PositionStruct position = at(v.fen);
    std::string text = v.text;
    if (static_cast<unsigned char>(text[0]) >= 0x80) text = MoveNotation::chineseToWXF(text);
    EXPECT_EQ(MoveNotation::wxfToICCS(position, text), v.iccs) << v.text;
  }
}

// Of two advisors on one file only the rear one can go forward.
TEST(MoveNotationTest, DoubledAdvisorsAreToldByDirection) {
  const char* fen = "3k5/9/9/9/9/9/9/5A3/9/4KA3 r";
  PositionStruct position = at(fen);
  EXPECT_EQ(MoveNotation::wxfToICCS(position, "A4+5"), "F0-E1");
  position = at(fen);
  EXPECT_EQ(MoveNotation::wxfToICCS(position, "A4-5"), "F2-E1");
  position = at(fen);
  EXPECT_EQ(MoveNotation::iccsToWXF(position, "F2-E1"), "A4-5");
}

// Two files each holding two red soldiers: the writer and the reader list
// the four the same way (files from red's right, each front first), so every
// soldier written reads back as itself.
TEST(MoveNotationTest, DoubledSoldiersOnTwoFilesRoundTrip) {
  const char* fen = "3k5/9/9/2P1P4/2P1P4/9/9/9/9/4K4 r";
  struct Soldier {
    const char* iccs;
    const char* wxf;
  } soldiers[] = {{"E6-E7", "Pa+1"}, {"E5-F5", "Pb.4"}, {"C6-C7", "Pc+1"}, {"C5-B5", "Pd.8"}};
  for (const Soldier& s : soldiers) {
    PositionStruct writer = at(fen);
    EXPECT_EQ(MoveNotation::iccsToWXF(writer, s.iccs), s.wxf);
    PositionStruct reader = at(fen);
    EXPECT_EQ(MoveNotation::wxfToICCS(reader, s.wxf), s.iccs);
    PositionStruct chinese = at(fen);
    EXPECT_EQ(MoveNotation::wxfToICCS(chinese, MoveNotation::chineseToWXF(MoveNotation::wxfToChinese(s.wxf, 0))),
              s.iccs);
  }
}

TEST(MoveNotationTest, FailuresGiveEmptyTextAndAMessage) {
  struct Failure {
    const char* fen;
    const char* wxf;
    const char* message;
  } failures[] = {
      {Fen::START, "C2.", "ERROR: C2.(length != 4)\n"},
      {Fen::START, "Q2.5", "ERROR: -1(type < 0)\n"},
      {Fen::START, "C3.5", "ERROR: 2 0\n"},                          // no cannon on red's file 3
      {Fen::START, "C+.5", "ERROR: 3\n"},                            // no two cannons on a file
      {Fen::START, "R1-1", "ERROR: LegalMove 0\n"},                  // beyond the board
      {Fen::START, "C2+6", "ERROR: LegalMove 19114\n"},              // h2 to h8 over the cannon on h7
      {"3k5/9/9/9/9/9/9/9/3R5/3K5 r", "R6.5", "ERROR: MakeMove\n"},  // opens the generals' file
  };
  for (const Failure& f : failures) {
    PositionStruct position = at(f.fen);
    testing::internal::CaptureStdout();
    EXPECT_EQ(MoveNotation::wxfToICCS(position, f.wxf), "") << f.wxf;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), f.message) << f.wxf;
  }
  testing::internal::CaptureStdout();
  EXPECT_EQ(MoveNotation::chineseToWXF("炮二平五五"), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Move Length: 5\n");
  EXPECT_EQ(MoveNotation::chineseToWXF("炮二走五"), "C2X5");
  PositionStruct position = at(Fen::START);
  EXPECT_EQ(MoveNotation::iccsToWXF(position, "E5-E6"), "");  // no piece there
  EXPECT_EQ(MoveNotation::iccsToWXF(position, "H2E2"), "");
}

TEST(MoveNotationTest, InnerAndICCS) {
  EXPECT_EQ(MoveNotation::innerToICCS("h2e2"), "H2-E2");
  EXPECT_EQ(MoveNotation::iccsToInner("H2-E2"), "h2e2");
  EXPECT_EQ(MoveNotation::iccsToInner("h2e2"), "h2e2");
  EXPECT_EQ(MoveNotation::innerToICCS(""), "");
  EXPECT_EQ(MoveNotation::iccsToInner(""), "");
}

}  // namespace

// The record's converters under their own names, and the walks that carry
// the position through a tree: a comment step between two moves takes
// nothing back, and every alternative converts from its own position.
TEST(XQPgnFileNotation, SingleMovesAndWalks) {
  PositionStruct position = at(Fen::START);
  EXPECT_EQ(XQPgnFile::ChineseToWXF("炮二平五"), "C2.5");
  EXPECT_EQ(XQPgnFile::WXFToICCS(position, "C2.5"), "H2-E2");
  EXPECT_EQ(XQPgnFile::ICCSToWXF(position, "H9-G7"), "N8+7");

  XQPgnFile record;
  record.getHeader().texts[XQHeader::FEN] = Fen::START;
  record.addStep(new XQNode("C2.5", ""));
  record.addStep(new XQNode("", "a comment"));
  auto* horse = new XQNode("N8+7", "");
  record.addStep(horse);
  auto* other = new XQNode("N2+3", "");
  record.addAltStep(other);
  record.setCurStep(horse);
  record.addStep(new XQNode("N2+3", ""));
  ASSERT_TRUE(record.convertWXFToICCS());
  std::string iccs;
  record.enumerateNodes([&](XQNode* n) { return iccs += "[" + n->move + "]", true; });
  EXPECT_EQ(iccs, "[H2-E2][][H9-G7][H0-G2][B9-C7]");
  ASSERT_TRUE(record.convertICCSToWXF());
  record.convertWXFToChinese();
  std::string chinese;
  record.enumerateNodes([&](XQNode* n) { return chinese += "[" + n->move + "]", true; });
  EXPECT_EQ(chinese, "[炮二平五][][马８进７][马二进三][马２进３]");
  EXPECT_EQ(record.curStep(), nullptr);

  // A move that cannot be played stops the walk there, its move emptied.
  XQPgnFile bad;
  bad.getHeader().texts[XQHeader::FEN] = Fen::START;
  bad.addStep(new XQNode("C2.5", ""));
  bad.addStep(new XQNode("R1+9", ""));
  EXPECT_FALSE(bad.convertWXFToICCS());
  ASSERT_NE(bad.curStep(), nullptr);
  EXPECT_EQ(bad.curStep()->move, "");
  EXPECT_EQ(bad.mainLine()[0]->move, "H2-E2");
}
