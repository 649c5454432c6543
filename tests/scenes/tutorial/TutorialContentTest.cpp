// The shipped tutorial database as the menu reads it: every category title
// is a text of both languages, every game is a chessbook the analysis scene
// reads whole, every line of it (alternatives too) is legal from its
// position, and every game of the checkmate category ends in mate.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/model/Rule.h"
#include "game/table/Board.h"
#include "records/XQJsonFile.h"
#include "records/XQNode.h"
#include "services/TutorialData.h"
#include "tests/scenes/tutorial/TutorialTest.h"

namespace {

constexpr int kCheckmates = 5;  // "Basic checkmates"

rapidjson::Document languageFile(const std::string& name) {
  std::ifstream in(std::string(XQ_SOURCE_DIR) + "/assets/language/" + name, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  return document;
}

// Every line from the root to a step without children: the moves in order.
std::vector<std::vector<std::string>> lines(const XQNode* root) {
  std::vector<std::vector<std::string>> out;
  struct Frame {
    const XQNode* node;
    std::vector<std::string> moves;
  };
  std::vector<Frame> stack{{root, {}}};
  while (!stack.empty()) {
    Frame frame = std::move(stack.back());
    stack.pop_back();
    if (frame.node->firstChild == nullptr) {
      out.push_back(frame.moves);
      continue;
    }
    for (const XQNode* child = frame.node->firstChild; child != nullptr; child = child->nextAlt) {
      std::vector<std::string> moves = frame.moves;
      if (!child->move.empty()) moves.push_back(child->move);
      stack.push_back({child, std::move(moves)});
    }
  }
  return out;
}

std::string withMoves(const std::string& fen, const std::vector<std::string>& moves) {
  std::string text = fen;
  if (!moves.empty()) text += " moves";
  for (const std::string& move : moves) text += " " + move;
  return text;
}

class TutorialContentTest : public TutorialTest {};

TEST_F(TutorialContentTest, TheShippedGamesAreLegalChessbooksUnderLocalizedCategories) {
  const rapidjson::Document en = languageFile("en-US.lang.json");
  const rapidjson::Document zh = languageFile("zh-CN.lang.json");
  ASSERT_TRUE(en.IsObject() && zh.IsObject());
  TutorialData* store = TutorialData::getInstance();
  ASSERT_NE(store, nullptr);

  // The main menu opens category 1: the root of the whole tree.
  std::vector<TutorialData::TutorialCategory> categories;
  store->queryTutorialCategory(0, categories);
  ASSERT_EQ(categories.size(), 1u);
  EXPECT_EQ(categories[0].id, TutorialMenuScene::TOP_CATEGORY);
  int games = 0, mates = 0;
  for (size_t i = 0; i < categories.size(); ++i) {
    const TutorialData::TutorialCategory category = categories[i];
    SCOPED_TRACE(category.title);
    EXPECT_TRUE(en.HasMember(category.title.c_str()) && zh.HasMember(category.title.c_str()));
    store->queryTutorialCategory(category.id, categories);
    std::vector<TutorialData::TutorialNode> nodes;
    store->queryTutorialNode(category.id, nodes);
    for (const TutorialData::TutorialNode& node : nodes) {
      SCOPED_TRACE(node.title);
      EXPECT_FALSE(node.title.empty());
      EXPECT_EQ(node.status, 0) << "shipped as opened";
      if (node.kind != TutorialMenuScene::KIND_GAME) continue;
      ++games;
      XQJsonFile book;
      ASSERT_TRUE(book.load(node.content)) << book.getError();
      const std::string fen = book.getInitFen();
      ASSERT_FALSE(fen.empty());
      const std::vector<XQNode*> mainLine = book.mainLine();
      ASSERT_FALSE(mainLine.empty());
      for (const std::vector<std::string>& line : lines(mainLine.front()->parent)) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(Rule::getInstance()->check(withMoves(fen, line)), Rule::MOVE_LEGAL) << withMoves(fen, line);
        if (category.id != kCheckmates) continue;
        EXPECT_TRUE(Rule::getInstance()->isMate(withMoves(fen, line))) << withMoves(fen, line);
        ++mates;
      }
    }
  }
  EXPECT_GE(games, 8);
  EXPECT_GE(mates, 3);
}

}  // namespace
