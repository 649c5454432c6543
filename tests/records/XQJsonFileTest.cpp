// The chessbook JSON text: what is written, what is read, and that a text
// that is not a chessbook is refused whole without harm.
#include <gtest/gtest.h>

#include "game/model/Fen.h"

#include "platform/Log.h"
#include "records/XQJsonFile.h"

namespace {

const std::string kFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r";

std::string children(XQFile& record, XQNode* at) {
  record.setCurStep(at);
  std::string text;
  for (XQNode* c : record.getNextAlts()) text += (text.empty() ? "" : " ") + c->move;
  return text;
}

TEST(XQJsonFileTest, EmptyRecord) {
  XQJsonFile record;
  record.getHeader().texts[XQHeader::FEN] = kFen;
  EXPECT_EQ(record.save(),
            "{\"SubTitle\":\"\",\"fen\":\"" + kFen + "\",\"move\":{\"movelist\":[],\"submovelist\":{}}}");
}

TEST(XQJsonFileTest, OneAlternativeWritesAndReadsBack) {
  XQJsonFile record;
  record.getHeader().texts[XQHeader::TITLE] = "t";
  record.addStep(new XQNode("h2e2", ""));
  record.addStep(new XQNode("h9g7", ""));
  record.addAltStep(new XQNode("b9c7", ""));
  const std::string text =
      "{\"SubTitle\":\"t\",\"fen\":\"\",\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e2\"},"
      "{\"src\":\"h9\",\"dst\":\"g7\",\"sub\":[\"0\"]}],\"submovelist\":{\"0\":[{\"src\":\"b9\",\"dst\":\"c7\"}]}}}";
  EXPECT_EQ(record.save(), text);

  XQJsonFile read;
  ASSERT_TRUE(read.load(text));
  read.reset();
  XQNode* e2 = read.nextStep();
  ASSERT_NE(e2, nullptr);
  EXPECT_EQ(e2->move, "h2e2");
  EXPECT_EQ(children(read, e2), "h9g7 b9c7");
  EXPECT_EQ(e2->selectedChild, e2->firstChild);
  EXPECT_EQ(read.getHeader().texts[XQHeader::TITLE], "t");
  EXPECT_EQ(read.save(), text);
}

// Lines are named in the order they are finished: a line with an
// alternative inside is numbered after it.
TEST(XQJsonFileTest, NestedAlternativesAreNamedInFinishingOrder) {
  XQJsonFile record;
  record.addStep(new XQNode("h2e2", ""));
  XQNode* g7 = new XQNode("h9g7", "");
  record.addStep(g7);
  XQNode* c7 = new XQNode("b9c7", "");
  record.addAltStep(c7);
  record.addAltStep(new XQNode("b7b0", ""));
  record.setCurAlt(c7);
  record.addStep(new XQNode("h0g2", ""));
  record.addAltStep(new XQNode("b0c2", ""));
  const std::string text = record.save();
  EXPECT_NE(text.find("{\"src\":\"h9\",\"dst\":\"g7\",\"sub\":[\"1\",\"2\"]}"), std::string::npos) << text;
  EXPECT_NE(text.find("\"submovelist\":{\"0\":[{\"src\":\"b0\",\"dst\":\"c2\"}],\"1\":[{\"src\":\"b9\",\"dst\":\"c7\"},"
                      "{\"src\":\"h0\",\"dst\":\"g2\",\"sub\":[\"0\"]}],\"2\":[{\"src\":\"b7\",\"dst\":\"b0\"}]}"),
            std::string::npos)
      << text;
  XQJsonFile read;
  ASSERT_TRUE(read.load(text));
  EXPECT_EQ(read.dump(), record.dump());
  EXPECT_EQ(read.save(), text);
}

TEST(XQJsonFileTest, CommentStepsAndOptionalKeys) {
  XQJsonFile record;
  record.addStep(new XQNode("h2e2", ""));
  record.addStep(new XQNode("", "only a comment"));
  const std::string text = record.save();
  EXPECT_NE(text.find("[{\"src\":\"h2\",\"dst\":\"e2\"},{\"comment\":\"only a comment\"}]"), std::string::npos);
  XQJsonFile read;
  ASSERT_TRUE(read.load(text));
  const std::vector<XQNode*> line = read.mainLine();
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[1]->move, "");
  EXPECT_EQ(line[1]->comment, "only a comment");
}

TEST(XQJsonFileTest, SquareForms) {
  struct Case {
    const char* fen;
    const char* src;
    const char* dst;
    const char* move;
  } cases[] = {
      {"4k4/9/9/9/9/9/9/9/9/R2K5 r", "a0", "a9", "a0a9"},
      {"4k4/9/9/9/7p1/9/9/9/9/3K5 b", "74", "75", "h5h4"},  // file 7, rows 4 and 5 from black's side
      {"4k4/9/9/9/9/9/9/9/9/R2K5 r", "09", "00", "a0a9"},
  };
  for (const Case& c : cases) {
    XQJsonFile record;
    ASSERT_TRUE(record.load(std::string("{\"fen\":\"") + c.fen + "\",\"move\":{\"movelist\":[{\"src\":\"" + c.src +
                            "\",\"dst\":\"" + c.dst + "\"}]}}"))
        << c.src;
    ASSERT_EQ(record.mainLine().size(), 1u) << c.src << ": " << record.cutReason();
    EXPECT_EQ(record.mainLine()[0]->move, c.move);
  }
}

TEST(XQJsonFileTest, MissingMembersGiveEmptyParts) {
  XQJsonFile record;
  ASSERT_TRUE(record.load("{\"move\":{\"movelist\":[{\"src\":\"h2\"},{\"comment\":\"c\"}]}}"));
  EXPECT_EQ(record.getInitFen(), "");
  ASSERT_EQ(record.mainLine().size(), 2u);
  EXPECT_EQ(record.mainLine()[0]->move, "");  // src without dst
  XQJsonFile bare;
  EXPECT_TRUE(bare.load("{}"));
  EXPECT_TRUE(bare.mainLine().empty());
}

// Texts that are not chessbooks: refused as a whole, nothing kept.
TEST(XQJsonFileTest, RefusesMalformedTexts) {
  const char* texts[] = {
      "",
      "not json",
      "[1,2]",
      "{\"SubTitle\":5}",
      "{\"fen\":null}",
      "{\"move\":[]}",
      "{\"move\":{\"movelist\":{}}}",
      "{\"move\":{\"movelist\":[1]}}",
      "{\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e2\"},{\"src\":\"j2\",\"dst\":\"e2\"}]}}",
      "{\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e\"}]}}",
      "{\"move\":{\"movelist\":[{\"src\":\"h\",\"dst\":\"e2\"}]}}",
      "{\"move\":{\"movelist\":[{\"src\":\"94\",\"dst\":\"95\"}]}}",
      "{\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"75\"}]}}",
      "{\"move\":{\"movelist\":[{\"src\":1,\"dst\":\"e2\"}]}}",
      "{\"move\":{\"movelist\":[{\"comment\":7}]}}",
      "{\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e2\",\"sub\":\"0\"}],\"submovelist\":{}}}",
      "{\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e2\",\"sub\":[0]}],\"submovelist\":{}}}",
      "{\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e2\",\"sub\":[\"0\"]}],\"submovelist\":{\"0\":{}}}}",
      "{\"move\":{\"movelist\":[],\"submovelist\":[]}}",
      "{\"SubTitle\":\"\xff\"}",
      "{\"move\":{\"movelist\":[{\"comment\":\"\\udddd\"}]}}",  // a lone surrogate
  };
  platform::LogCapture quiet;
  for (const char* text : texts) {
    XQJsonFile record;
    EXPECT_FALSE(record.load(text)) << text;
    EXPECT_FALSE(record.getError().empty()) << text;
    EXPECT_TRUE(record.mainLine().empty()) << text;
    EXPECT_EQ(record.getInitFen(), "") << text;
  }
}

// The start position is checked when the chessbook is read, and refused
// with the position reader's own reason.
TEST(XQJsonFileTest, RefusesAStartPositionTheReaderRefuses) {
  struct Case {
    const char* fen;
    Fen::Error error;
  } cases[] = {
      {"rnbakabnr/9 r", Fen::Error::TOO_FEW_RANKS},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/9 r", Fen::Error::TOO_MANY_RANKS},
      {"rnbakabnrr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r", Fen::Error::RANK_TOO_LONG},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKXBNR r", Fen::Error::UNKNOWN_CHARACTER},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r moves h2e", Fen::Error::BAD_MOVE},
  };
  platform::LogCapture quiet;
  for (const Case& c : cases) {
    const std::string text = std::string("{\"SubTitle\":\"t\",\"fen\":\"") + c.fen +
                             "\",\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e2\"}],\"submovelist\":{}}}";
    XQJsonFile record;
    EXPECT_FALSE(record.load(text)) << c.fen;
    EXPECT_NE(record.getError().find(Fen::errorText(c.error)), std::string::npos) << c.fen << ": " << record.getError();
    EXPECT_TRUE(record.mainLine().empty()) << c.fen;
    EXPECT_EQ(record.getInitFen(), "") << c.fen;
  }
  // A good position, and none at all, read as before.
  for (const char* fen : {Fen::START, ""}) {
    XQJsonFile record;
    EXPECT_TRUE(record.load(std::string("{\"fen\":\"") + fen + "\"}")) << record.getError();
    EXPECT_EQ(record.getInitFen(), fen);
  }
}

// A "sub" name that leads back to a line being read, or a line named twice,
// adds nothing more: the reading ends and every line is read once.
TEST(XQJsonFileTest, SubCyclesAndRepeatsAreReadOnce) {
  const std::string text =
      "{\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e2\",\"sub\":[\"0\",\"0\",\"1\"]}],"
      "\"submovelist\":{\"0\":[{\"src\":\"b2\",\"dst\":\"e2\",\"sub\":[\"1\"]},{\"src\":\"h9\",\"dst\":\"g7\"}],"
      "\"1\":[{\"src\":\"c3\",\"dst\":\"c4\",\"sub\":[\"0\",\"1\"]}]}}}";
  XQJsonFile record;
  platform::LogCapture quiet;
  ASSERT_TRUE(record.load(text));
  // h2e2, then line 0 (b2e2, whose own "sub" brings line 1: c3c4); the
  // repeated and cyclic names add nothing.
  record.reset();
  std::string alts;
  for (XQNode* c : record.getNextAlts()) alts += c->move + " ";
  EXPECT_EQ(alts, "h2e2 b2e2 c3c4 ");
}

// A "sub" on the first item of a line that is itself named in "sub": the
// writer never makes it; reading it keeps every step, appended in order.
TEST(XQJsonFileTest, SubOnFirstItemOfSubLineKeepsAllSteps) {
  const std::string text =
      "{\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e2\",\"sub\":[\"0\",\"1\"]}],"
      "\"submovelist\":{\"0\":[{\"src\":\"b2\",\"dst\":\"e2\",\"sub\":[\"2\"]}],"
      "\"1\":[{\"src\":\"c3\",\"dst\":\"c4\"}],\"2\":[{\"src\":\"g3\",\"dst\":\"g4\"}]}}}";
  XQJsonFile record;
  platform::LogCapture quiet;
  ASSERT_TRUE(record.load(text));
  record.reset();
  std::string alts;
  for (XQNode* c : record.getNextAlts()) {
    alts += c->move + " ";
    EXPECT_EQ(c->parent, record.getNextAlts()[0]->parent);
  }
  EXPECT_EQ(alts, "h2e2 b2e2 g3g4 c3c4 ");
}

TEST(XQJsonFileTest, LogsWhatItReads) {
  platform::LogCapture log;
  XQJsonFile record;
  const std::string text =
      "{\"move\":{\"movelist\":[{\"src\":\"h2\",\"dst\":\"e2\",\"comment\":\"c\",\"sub\":[\"9\"]}]}}";
  ASSERT_TRUE(record.load(text));
  EXPECT_TRUE(log.contains("JSON: " + text));
  EXPECT_TRUE(log.contains("mv: h2e2"));
  EXPECT_TRUE(log.contains("comment: c"));
  EXPECT_TRUE(log.contains("sub: 9"));
}

// Alternatives nested inside alternatives, far deeper than a recursive
// writer or reader could go.
TEST(XQJsonFileTest, DeeplyNestedAlternativesRoundTrip) {
  constexpr int kDepth = 50000;
  XQJsonFile record;
  // Both horses of each side go out and back: every move can be played.
  const char* moves[4] = {"h0g2", "h9g7", "g2h0", "g7h9"};
  for (int i = 0; i < kDepth; ++i) {
    XQNode* main = new XQNode(moves[i % 4], "");
    record.addStep(main);
    XQNode* alt = new XQNode(moves[i % 4], "alt");
    record.addAltStep(alt);
    record.setCurAlt(alt);  // the next level hangs from the alternative
  }
  const std::string text = record.save();
  XQJsonFile read;
  platform::LogCapture quiet;
  ASSERT_TRUE(read.load(text));
  EXPECT_EQ(read.save(), text);
}

}  // namespace

namespace {

std::string item(const char* move, const char* extra = "") {
  return std::string("{\"src\":\"") + std::string(move, 2) + "\",\"dst\":\"" + std::string(move + 2, 2) + "\"" + extra +
         "}";
}

}  // namespace

// Every move is played from the starting position: one the rules refuse
// ends its line (it and what follows are dropped), its alternatives stay,
// and the record says where it stopped.
TEST(XQJsonFileTest, AMoveTheRulesRefuseEndsItsLine) {
  struct Case {
    const char* name;
    std::string fen;
    std::string movelist;
    std::string submovelist;
    const char* kept;  // the main line
    const char* alts;  // the children of the first step
    int cutAt;
    const char* move;
  } cases[] = {
      {"through a piece", "", item("a0a9") + "," + item("e9e0"), "", "", "", 1, "a0a9"},
      {"a piece that has moved", Fen::START, item("h2e2") + "," + item("h9g7") + "," + item("h2e2"), "", "h2e2 h9g7",
       "h9g7", 2, "h2e2"},
      // The refused move was the first child: its alternative takes its place.
      {"its alternative stays", "", item("h2e2") + "," + item("h9h7", ",\"sub\":[\"0\"]"),
       "\"0\":[" + item("b9c7") + "," + item("h0g2") + "]", "h2e2 b9c7 h0g2", "b9c7", 1, "h9h7"},
      // In an alternative: the main line is whole, the cut is the alternative's.
      {"inside an alternative", "", item("h2e2") + "," + item("h9g7", ",\"sub\":[\"0\"]") + "," + item("h0g2"),
       "\"0\":[" + item("b9c7") + "," + item("b9c7") + "]", "h2e2 h9g7 h0g2", "h9g7 b9c7", 2, "b9c7"},
      // From the record's own start: black to move.
      {"the side to move", "4k4/9/9/9/9/9/9/9/9/3K5 b", item("d0d1"), "", "", "", 1, "d0d1"},
  };
  platform::LogCapture quiet;
  for (const Case& c : cases) {
    XQJsonFile record;
    ASSERT_TRUE(record.load("{\"fen\":\"" + c.fen + "\",\"move\":{\"movelist\":[" + c.movelist + "],\"submovelist\":{" +
                            c.submovelist + "}}}"))
        << c.name << ": " << record.getError();
    std::string kept;
    for (const XQNode* n : record.mainLine()) kept += (kept.empty() ? "" : " ") + n->move;
    EXPECT_EQ(kept, c.kept) << c.name;
    if (!record.mainLine().empty()) EXPECT_EQ(children(record, record.mainLine()[0]), c.alts) << c.name;
    EXPECT_EQ(record.cutAtMove(), c.cutAt) << c.name;
    EXPECT_EQ(record.cutReason(), std::string("the move \"") + c.move + "\" cannot be played") << c.name;
    // The first step stays the one navigation follows.
    record.reset();
    EXPECT_EQ(record.nextStep(), record.firstStep() == nullptr ? nullptr : record.mainLine()[0]) << c.name;
  }
}

// The reader's limit: a text of exactly MAX_TEXT_BYTES is read, one byte
// more is refused as too large.
TEST(XQJsonFileTest, ReadsUpToItsLimitAndNotAByteMore) {
  const std::string head = "{\"fen\":\"\",\"move\":{\"movelist\":[" + item("h2e2", ",\"comment\":\"");
  const std::string tail = "\"}]}}";
  platform::LogCapture quiet;
  for (size_t size : {XQJsonFile::MAX_TEXT_BYTES, XQJsonFile::MAX_TEXT_BYTES + 1}) {
    const std::string text = head + std::string(size - head.size() - tail.size(), 'c') + tail;
    ASSERT_EQ(text.size(), size);
    XQJsonFile record;
    const bool read = record.load(text);
    EXPECT_EQ(read, size == XQJsonFile::MAX_TEXT_BYTES) << size;
    EXPECT_EQ(record.mainLine().size(), read ? 1u : 0u) << size;
    if (!read) EXPECT_EQ(record.getErrorKind(), XQFile::LoadError::TOO_LARGE) << record.getError();
  }
}
