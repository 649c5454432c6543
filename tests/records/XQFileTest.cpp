// The record tree: building, walking, branching, pruning and copying, and
// that no walk depends on the depth of the tree.
#include <gtest/gtest.h>

#include "records/XQJsonFile.h"
#include "records/XQPgnFile.h"

namespace {

XQNode* step(const char* move, const char* comment = "") { return new XQNode(move, comment); }

// h2e2 with two replies h9g7 (selected, first) and b9c7.
struct XQFileBranching : ::testing::Test {
  XQJsonFile record;
  XQNode* e2 = step("h2e2");
  XQNode* g7 = step("h9g7");
  XQNode* c7 = step("b9c7");
  void SetUp() override {
    record.addStep(e2);
    record.addStep(g7);
    record.addAltStep(c7);
    record.reset();
  }
};

TEST(XQFileTest, NewRecordIsEmpty) {
  XQJsonFile record;
  EXPECT_EQ(record.curStep(), nullptr);
  EXPECT_EQ(record.prevStep(), nullptr);
  EXPECT_EQ(record.nextStep(), nullptr);
  EXPECT_TRUE(record.getNextAlts().empty());
  EXPECT_EQ(record.getInitFen(), "");
  EXPECT_EQ(record.XQFile::save(), "");
}

TEST(XQFileTest, StepsForwardAndBack) {
  XQJsonFile record;
  XQNode* n[3] = {step("h2e2"), step("h9g7"), step("h0g2")};
  for (XQNode* s : n) record.addStep(s);
  EXPECT_EQ(record.curStep(), n[2]);
  EXPECT_EQ(record.prevStep(), n[1]);
  EXPECT_EQ(record.prevStep(), n[0]);
  EXPECT_EQ(record.prevStep(), nullptr);
  EXPECT_EQ(record.curStep(), nullptr);
  EXPECT_EQ(record.prevStep(), nullptr);  // the root is its own parent
  for (XQNode* s : n) EXPECT_EQ(record.nextStep(), s);
  EXPECT_EQ(record.nextStep(), nullptr);
  EXPECT_EQ(record.curStep(), n[2]);
  record.addStep(nullptr);
  EXPECT_EQ(record.curStep(), n[2]);
}

TEST(XQFileTest, AltStepAtRootIsAddStep) {
  XQJsonFile record;
  XQNode* n = step("h2e2");
  record.addAltStep(n);
  EXPECT_EQ(record.curStep(), n);
  record.reset();
  EXPECT_EQ(record.getNextAlts(), std::vector<XQNode*>{n});
}

TEST(XQFileTest, AltStepThenSetCurAlt) {
  XQJsonFile record;
  XQNode* c1 = step("h2e2");
  XQNode* c2 = step("b2e2");
  record.addStep(c1);
  record.reset();
  record.nextStep();
  record.addAltStep(c2);
  EXPECT_EQ(record.curStep(), c1);  // the cursor does not move
  record.setCurAlt(c2);
  EXPECT_EQ(record.curStep(), c2);
  record.reset();
  EXPECT_EQ(record.getNextAlts(), (std::vector<XQNode*>{c1, c2}));
  EXPECT_EQ(record.nextStep(), c2);  // the root's selected child
  EXPECT_EQ(c2->prevAlt, c1);
  EXPECT_EQ(c1->nextAlt, c2);
  EXPECT_EQ(c2->parent, c1->parent);
}

TEST_F(XQFileBranching, SelectNextAltOnlyAcceptsChildren) {
  record.nextStep();
  record.selectNextAlt(c7);
  EXPECT_EQ(record.curStep(), e2);
  EXPECT_EQ(record.nextStep(), c7);
  record.prevStep();
  record.selectNextAlt(e2);  // not a child of e2
  record.selectNextAlt(nullptr);
  EXPECT_EQ(record.nextStep(), c7);
}

TEST(XQFileTest, DelStepMovesSelectionToNeighbour) {
  XQJsonFile record;
  XQNode* c[3] = {step("h2e2"), step("b2e2"), step("c3c4")};
  record.addStep(c[0]);
  record.addAltStep(c[1]);
  record.addAltStep(c[2]);
  record.setCurAlt(c[1]);
  record.reset();
  EXPECT_TRUE(record.delStep(c[1]));
  EXPECT_EQ(record.getNextAlts(), (std::vector<XQNode*>{c[0], c[2]}));
  EXPECT_EQ(record.nextStep(), c[0]);  // the deleted one's prevAlt
  record.reset();
  EXPECT_TRUE(record.delStep(c[0]));
  EXPECT_EQ(record.getNextAlts(), std::vector<XQNode*>{c[2]});
  EXPECT_EQ(record.nextStep(), c[2]);
  EXPECT_EQ(c[2]->prevAlt, nullptr);
}

TEST_F(XQFileBranching, DelStepNeverLeavesTheCursorDangling) {
  record.nextStep();
  record.nextStep();
  record.addStep(step("h0g2"));
  // The cursor is two steps below e2: deleting e2 moves it to the root.
  EXPECT_TRUE(record.delStep(e2));
  EXPECT_EQ(record.curStep(), nullptr);
  EXPECT_TRUE(record.getNextAlts().empty());
  EXPECT_EQ(record.nextStep(), nullptr);
}

TEST_F(XQFileBranching, DelStepRefusesRootNullAndForeignNodes) {
  XQJsonFile other;
  XQNode* foreign = step("a0a1");
  other.addStep(foreign);
  XQNode root;
  EXPECT_FALSE(record.delStep(nullptr));
  EXPECT_FALSE(record.delStep(foreign));
  EXPECT_FALSE(record.delStep(&root));
  record.reset();
  XQNode* realRoot = record.getNextAlts()[0]->parent;
  EXPECT_FALSE(record.delStep(realRoot));
  EXPECT_EQ(record.mainLine().size(), 2u);
  EXPECT_EQ(other.mainLine().size(), 1u);
}

TEST_F(XQFileBranching, AddStepOnStepWithChildrenKeepsThemAsAlternatives) {
  record.nextStep();
  XQNode* n = step("h9i7");
  record.addStep(n);
  record.setCurStep(e2);
  EXPECT_EQ(record.getNextAlts(), (std::vector<XQNode*>{n, g7, c7}));
  EXPECT_EQ(g7->prevAlt, n);
  EXPECT_EQ(record.nextStep(), n);
}

TEST_F(XQFileBranching, EnumerateVisitsDepthFirstAndEndsAtRoot) {
  XQNode* deep = step("h0g2");
  record.nextStep();
  record.nextStep();
  record.addStep(deep);
  std::vector<XQNode*> seen;
  record.enumerateNodes([&](XQNode* n) {
    seen.push_back(n);
    return false;  // the result is ignored
  });
  EXPECT_EQ(seen, (std::vector<XQNode*>{e2, g7, deep, c7}));
  EXPECT_EQ(record.curStep(), nullptr);
  record.nextStep();
  EXPECT_EQ(record.nextStep(), c7);  // each step ends with its last child selected
}

TEST(XQFileTest, DumpIndentsTheMainLine) {
  XQJsonFile record;
  record.getHeader().texts[XQHeader::FEN] = "FENTEXT";
  record.addStep(step("h2e2"));
  XQNode* g7 = step("h9g7");
  record.addStep(g7);
  record.addAltStep(step("b9c7"));
  EXPECT_EQ(record.dump(), "FEN: FENTEXT\n<h2e2>\n <h9g7>\n <b9c7>\n");
  EXPECT_EQ(record.curStep(), g7);  // the cursor comes back
}

TEST_F(XQFileBranching, CopyFromKeepsTextsShapeAndSourceCursor) {
  record.getHeader().texts[XQHeader::TITLE] = "title";
  record.getHeader().texts[XQHeader::FEN] = "fen";
  record.getHeader().format = 7;
  g7->comment = "good";
  record.setCurStep(c7);
  XQPgnFile copy;
  ASSERT_TRUE(copy.copyFrom(&record));
  EXPECT_EQ(record.curStep(), c7);
  EXPECT_EQ(copy.getHeader().texts, record.getHeader().texts);
  EXPECT_EQ(copy.getHeader().format, 7);
  EXPECT_EQ(copy.dump(), record.dump());
  copy.reset();
  copy.nextStep();
  const std::vector<XQNode*> replies = copy.getNextAlts();
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0]->comment, "good");
  EXPECT_NE(replies[0], g7);
  EXPECT_FALSE(copy.copyFrom(nullptr));
  EXPECT_FALSE(copy.copyFrom(&copy));
}

// A line far longer than any stack could recurse through.
TEST(XQFileTest, WalksOfAVeryLongLineUseNoRecursion) {
  constexpr int kLength = 300000;
  auto* record = new XQJsonFile();
  const char* moves[2] = {"h0g2", "g2h0"};
  for (int i = 0; i < kLength; ++i) record->addStep(step(moves[i % 2]));
  int visited = 0;
  record->enumerateNodes([&](XQNode*) { return ++visited > 0; });
  EXPECT_EQ(visited, kLength);
  XQJsonFile copy;
  ASSERT_TRUE(copy.copyFrom(record));
  EXPECT_EQ(copy.mainLine().size(), static_cast<size_t>(kLength));
  record->reset();
  EXPECT_TRUE(record->delStep(record->getNextAlts()[0]));
  delete record;
}

}  // namespace

namespace {

std::string children(XQFile& record, XQNode* at) {
  record.setCurStep(at);
  std::string text;
  const XQNode* previous = nullptr;
  for (XQNode* c : record.getNextAlts()) {
    text += (text.empty() ? "" : " ") + c->move;
    if (c->prevAlt != previous || c->parent != at) text += "!";  // a broken link
    previous = c;
  }
  return text;
}

}  // namespace

// Alternatives are linked after the last one in constant time; deleting
// steps, branching elsewhere and copying in between must not leave the
// record linking after a step that is gone or no longer last.
TEST_F(XQFileBranching, AlternativesLinkAfterTheLastAcrossDeletesAndCopies) {
  XQNode* d7 = step("d9e8");
  record.setCurStep(g7);
  record.addAltStep(d7);  // h9g7 b9c7 d9e8
  ASSERT_TRUE(record.delStep(d7));
  record.setCurStep(g7);
  record.addAltStep(step("a9a8"));
  EXPECT_EQ(children(record, e2), "h9g7 b9c7 a9a8");
  // Alternatives elsewhere in between.
  record.setCurStep(g7);
  record.addStep(step("h0g2"));
  record.addAltStep(step("b0c2"));
  record.setCurStep(c7);
  record.addAltStep(step("c6c5"));
  EXPECT_EQ(children(record, e2), "h9g7 b9c7 a9a8 c6c5");
  EXPECT_EQ(children(record, g7), "h0g2 b0c2");

  // A copy of a wide tree: every alternative in order, each linked both ways.
  XQJsonFile wide;
  wide.addStep(step("h2e2"));
  for (int i = 0; i < 1000; ++i) wide.addAltStep(step(i % 2 ? "b2e2" : "c3c4"));
  XQJsonFile copy;
  ASSERT_TRUE(copy.copyFrom(&wide));
  copy.reset();
  const std::vector<XQNode*> top = copy.getNextAlts();
  ASSERT_EQ(top.size(), 1001u);
  for (size_t i = 1; i < top.size(); ++i) {
    EXPECT_EQ(top[i]->prevAlt, top[i - 1]);
    EXPECT_EQ(top[i]->move, i % 2 ? "c3c4" : "b2e2");
  }
  EXPECT_EQ(copy.save(), wide.save());
}
