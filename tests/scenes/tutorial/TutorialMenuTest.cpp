// The tutorial menu: what it lists and how, opening games, notes and
// sub-categories, the loading picture and its guard, the banner, and the
// reference a queued task keeps on the menu.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/TaskPool.h"
#include "platform/TouchScript.h"
#include "records/XQJsonFile.h"
#include "scenes/research/ResearchFightScene.h"
#include "services/TutorialData.h"
#include "tests/scenes/tutorial/TutorialTest.h"

namespace {

using platform::LogCapture;
using platform::TouchScript;

// Rows in the source out of id order: the menu lists by id.
const char* kSource = R"({"database": "tutorial",
  "Category": [{"id": 1, "pid": 0, "title": "Tutorial"},
               {"id": 3, "pid": 1, "title": "Basic checkmates"},
               {"id": 2, "pid": 1, "title": "Opening basics"}],
  "Node": [{"id": 12, "pid": 1, "kind": 0, "status": 0, "title": "Central cannon",
            "content": {"SubTitle": "Central cannon", "fen": "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r",
                        "move": {"movelist": [{"src": "h2", "dst": "e2", "comment": "To the centre."},
                                              {"src": "h9", "dst": "g7"}], "submovelist": {}}}},
           {"id": 11, "pid": 1, "kind": 0, "status": 1, "title": "Seen before",
            "content": {"SubTitle": "Seen before", "fen": "4k4/R8/9/9/9/9/9/9/9/1R1K5 r",
                        "move": {"movelist": [{"src": "b0", "dst": "b9"}], "submovelist": {}}}},
           {"id": 13, "pid": 1, "kind": 1, "status": 0, "title": "A note", "content": "only for the log"},
           {"id": 21, "pid": 2, "kind": 0, "title": "Inner game", "content": {"SubTitle": "Inner game", "fen": ""}},
           {"id": 22, "pid": 2, "kind": 0, "title": "Second inner game", "content": "{}"}]})";

class TutorialMenuTest : public TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    shipTutorial(kSource);
  }
  static int statusOf(int id) { return TutorialData::getInstance()->getTutorialNode(id).status; }
  static ResearchFightScene* analysis() { return dynamic_cast<ResearchFightScene*>(director().getRunningScene()); }
};

TEST_F(TutorialMenuTest, ListsTheNodesThenTheSubCategoriesInIdOrder) {
  LogCapture log;
  TutorialMenuScene* menu = enter();
  ASSERT_NE(menu, nullptr);
  struct Row {
    int tag;
    const char* name;
    std::string title;
    platform::Color colour;
    const char* picture;
  };
  const Row expected[] = {
      {11, "Node", "Seen before", TutorialMenuScene::OPENED_COLOR, "common/B3btn@3x.png"},
      {12, "Node", "Central cannon", TutorialMenuScene::UNOPENED_COLOR, "common/B3btn@3x.png"},
      {13, "Node", "A note", TutorialMenuScene::UNOPENED_COLOR, "common/B3btn@3x.png"},
      {2, "Category", text("Opening basics"), TutorialMenuScene::CATEGORY_COLOR, "common/D3btn@3x.png"},
      {3, "Category", text("Basic checkmates"), TutorialMenuScene::CATEGORY_COLOR, "common/D3btn@3x.png"},
  };
  const std::vector<platform::Button*> buttons = rowButtons(menu);
  ASSERT_EQ(buttons.size(), std::size(expected));
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(expected[i].title);
    platform::Button* button = buttons[i];
    EXPECT_EQ(button->getTag(), expected[i].tag);
    EXPECT_EQ(button->getName(), expected[i].name);
    EXPECT_EQ(button->getTitleText(), expected[i].title);
    EXPECT_EQ(button->getTitleColor(), expected[i].colour);
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 60);
    EXPECT_FLOAT_EQ(button->getZoomScale(), 0.1f);
    EXPECT_EQ(button->getNormalTexture(), platform::Button::create(expected[i].picture)->getNormalTexture());
    // A row is a layout of the button's size with the button at its corner.
    EXPECT_EQ(button->getParent()->getContentSize(), button->getContentSize());
    const bool leftAligned = button->getTitleLabel()->getHorizontalAlignment() == platform::TextHAlignment::Left;
    EXPECT_EQ(leftAligned, std::string(expected[i].name) == "Node");
  }
  // One spacing for the whole list: the categories'.
  EXPECT_FLOAT_EQ(menu->getListView()->getItemsMargin(), TutorialMenuScene::CATEGORY_SPACING);
  EXPECT_EQ(menu->getTitleButton()->getTitleText(), text("Tutorial"));
  EXPECT_EQ(log.count("Node: Central cannon"), 1);
  EXPECT_EQ(log.count("Category: Opening basics"), 1);

  // Nodes only: no spacing.
  TutorialMenuScene* inner = enter(2);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(rowButtons(inner).size(), 2u);
  EXPECT_FLOAT_EQ(inner->getListView()->getItemsMargin(), 0);
  // An empty category lists nothing and is usable.
  TutorialMenuScene* empty = enter(3);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(rowButtons(empty).empty());
  EXPECT_TRUE(empty->getListView()->isTouchEnabled());
}

TEST_F(TutorialMenuTest, ASpinningPictureCoversTheQueryAndTheListTakesNoTouchMeanwhile) {
  TutorialMenuScene* menu = TutorialMenuScene::create(1);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->getLoadingPicture(), nullptr);
  EXPECT_FALSE(menu->getListView()->isTouchEnabled());
  // The query is queued one frame after the initializer: hold the worker
  // back so the picture turns for a while.
  std::mutex gate;
  gate.lock();
  platform::TaskPool::getInstance().enqueue(platform::TaskPool::Queue::InputOutput,
                                            [&gate] { std::lock_guard<std::mutex> wait(gate); });
  director().runWithScene(menu);
  director().runFor(0.35f);
  // Held here: the interface layer lets go of it when the list is in.
  platform::RefPtr<platform::Node> picture(menu->getLoadingPicture());
  ASSERT_NE(picture.get(), nullptr);
  EXPECT_EQ(picture->getParent(), menu->getUILayer());
  EXPECT_NEAR(picture->getRotation(), 90, 30.0f);  // 30 degrees each 0.1 s
  EXPECT_EQ(picture->getPosition(), platform::Point(540, 960));
  EXPECT_TRUE(rowButtons(menu).empty());
  gate.unlock();
  ASSERT_TRUE(loaded(menu));
  EXPECT_EQ(menu->getLoadingPicture(), nullptr);
  EXPECT_EQ(picture->getParent(), nullptr);
  EXPECT_TRUE(menu->getListView()->isTouchEnabled());
  EXPECT_EQ(rowButtons(menu).size(), 5u);
}

TEST_F(TutorialMenuTest, AGameOpensInTheAnalysisSceneUnsavedAndIsMarkedOpened) {
  TutorialMenuScene* menu = enter();
  ASSERT_NE(menu, nullptr);
  bannerLoaded = true;
  platform::Button* game = rowButton(menu, 12);
  ASSERT_NE(game, nullptr);
  const std::string content = TutorialData::getInstance()->getTutorialNode(12).content;

  LogCapture log;
  TouchScript::tapNode(*game);
  EXPECT_TRUE(menu->isLoading());
  EXPECT_NE(menu->getLoadingPicture(), nullptr);
  // A second touch while the picture turns is not taken.
  TouchScript::tapNode(*rowButton(menu, 13));
  ASSERT_TRUE(pumpUntil([] { return analysis() != nullptr; }));
  EXPECT_EQ(log.count("only for the log"), 0);
  EXPECT_EQ(statusOf(12), 1);
  EXPECT_EQ(statusOf(13), 0);
  EXPECT_EQ(director().getSceneCount(), 2u);

  const UserData::SaveElement& row = analysis()->getRow();
  EXPECT_EQ(row.id, -1);
  EXPECT_EQ(row.type, UserData::SAVE_TUTORIAL);
  EXPECT_EQ(row.level, 3);
  EXPECT_EQ(row.content, content);
  EXPECT_EQ(row.rotation, 0);
  EXPECT_EQ(row.roleWhite + row.roleBlack + row.time + row.step + row.tip + row.regret, 0);
  EXPECT_TRUE(row.name.empty() && row.desc.empty() && row.result.empty() && row.white.empty() && row.black.empty());
  std::vector<std::string> moves;
  for (const XQNode* node : analysis()->getRecord()->mainLine()) moves.push_back(node->move);
  EXPECT_EQ(moves, (std::vector<std::string>{"h2e2", "h9g7"}));
  std::vector<UserData::SaveElement> stored;
  UserData::getInstance()->querySaveTbl(stored);
  EXPECT_TRUE(stored.empty());
  EXPECT_EQ(adsCount("hideAds 1"), 1);
  EXPECT_EQ(game->getTitleColor(), TutorialMenuScene::OPENED_COLOR);
  EXPECT_FALSE(menu->isLoading());

  // Back on the menu: the banner shows again half a second later.
  director().popScene();
  director().step();
  EXPECT_EQ(director().getRunningScene(), menu);
  director().runFor(0.4f);
  EXPECT_EQ(adsCount("showAds 1"), 0);
  director().runFor(0.2f);
  EXPECT_EQ(adsCount("showAds 1"), 1);
}

TEST_F(TutorialMenuTest, ANoteIsLoggedAndMarkedButOpensNothing) {
  TutorialMenuScene* menu = enter();
  ASSERT_NE(menu, nullptr);
  LogCapture log;
  TouchScript::tapNode(*rowButton(menu, 13));
  ASSERT_TRUE(loaded(menu));
  EXPECT_EQ(log.count("only for the log"), 1);
  EXPECT_EQ(log.count("+++"), 1);
  EXPECT_EQ(statusOf(13), 1);
  EXPECT_EQ(director().getRunningScene(), menu);
  EXPECT_EQ(rowButton(menu, 13)->getTitleColor(), TutorialMenuScene::UNOPENED_COLOR);
  // The next menu made shows it opened.
  TutorialMenuScene* again = enter();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(rowButton(again, 13)->getTitleColor(), TutorialMenuScene::OPENED_COLOR);
}

TEST_F(TutorialMenuTest, ANodeGoneFromTheDatabaseOpensNothing) {
  TutorialMenuScene* menu = enter();
  ASSERT_NE(menu, nullptr);
  // The row's game disappears between the listing and the touch.
  rowButton(menu, 12)->setTag(99);
  TouchScript::tapNode(*rowButton(menu, 99));
  ASSERT_TRUE(loaded(menu));
  director().runFrames(3);
  EXPECT_EQ(director().getRunningScene(), menu);
  EXPECT_EQ(rowButton(menu, 99)->getTitleColor(), TutorialMenuScene::UNOPENED_COLOR);
}

TEST_F(TutorialMenuTest, ASubCategoryOpensItsOwnMenuAndExitGoesBackKeepingTheBanner) {
  TutorialMenuScene* top = enter();
  ASSERT_NE(top, nullptr);
  bannerLoaded = true;
  TouchScript::tapNode(*rowButton(top, 2));
  director().step();
  auto* inner = dynamic_cast<TutorialMenuScene*>(director().getRunningScene());
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner, top);
  EXPECT_EQ(inner->getCategory(), 2);
  EXPECT_EQ(inner->getTitle(), text("Opening basics"));
  EXPECT_EQ(inner->getTitleButton()->getTitleText(), text("Opening basics"));
  ASSERT_TRUE(loaded(inner));
  EXPECT_EQ(rowButtons(inner).size(), 2u);

  TouchScript::tapNode(*inner->getExitButton());
  director().step();
  EXPECT_EQ(director().getRunningScene(), top);
  EXPECT_EQ(adsCount("hideAds 1"), 0);
  EXPECT_EQ(top->getTitleButton()->getTitleText(), text("Tutorial"));

  TouchScript::tapNode(*top->getExitButton());
  EXPECT_EQ(adsCount("hideAds 1"), 1);
}

TEST_F(TutorialMenuTest, TheBannerIsAskedForWhenNoneIsLoaded) {
  ASSERT_NE(enter(), nullptr);
  director().runFor(1);
  EXPECT_EQ(adsCount("cacheAds 1"), 1);
  EXPECT_EQ(adsCount("showAds 1"), 0);
}

// The menu's own reference outlives the scene's other owners until the
// task's completion has run, and is given back then.
TEST_F(TutorialMenuTest, AMenuLeftWhileItsTasksRunIsFreedOnceTheyAreDone) {
  LogCapture log;
  TutorialMenuScene* menu = enter();
  ASSERT_NE(menu, nullptr);
  TouchScript::tapNode(*rowButton(menu, 13));  // a note: the node task runs
  // Another scene replaces the menu at once, and a menu that is never shown
  // starts its query as well.
  ASSERT_NE(TutorialMenuScene::create(2), nullptr);
  director().replaceScene(platform::Scene::create());
  director().step();
  EXPECT_EQ(log.count("### Delete TutorialMenuScene 1"), 0);
  ASSERT_TRUE(pumpUntil([&log] {
    return log.count("### Delete TutorialMenuScene 1") == 1 && log.count("### Delete TutorialMenuScene 2") == 1;
  }));
  EXPECT_EQ(log.count("only for the log"), 1);
  EXPECT_EQ(statusOf(13), 1);
}

}  // namespace
