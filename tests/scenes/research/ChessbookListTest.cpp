// The chessbook list: which rows it shows and how, opening, renaming and
// deleting them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ImeDispatcher.h"
#include "platform/Text.h"
#include "scenes/research/ResearchMenuScene.h"
#include "tests/scenes/research/ResearchTest.h"
#include "ui/TextFieldBox.h"

namespace {

using platform::SceneInspector;
using platform::TouchScript;

// Tests fill the save table with store() first and call enter() afterwards, because the list shows
// a row stored later only when it is entered again. Each check then compares two views: the
// widgets through items() and the database through rows().
class ChessbookListTest : public ResearchTest {
 protected:
  // Wraps a one-move record from the start position in a row of the given kind. The return value
  // is the new row's id, and callers take 1 or more as success.
  int store(int kind, const std::string& name) {
    UserData::SaveElement row = element(record(Board::START_FEN, {"h2e2"}), kind);
    row.name = name;
    return UserData::getInstance()->insertSaveElement(row);
  }
  // Returns void because ASSERT_NE leaves the function with a plain return. The step() after
  // runWithScene() lets the scene start before a test looks at its rows.
  void enter() {
    list = ResearchMenuScene::create();
    ASSERT_NE(list, nullptr);
    director().runWithScene(list);
    director().step();
  }
  // Returned by value, so a vector fetched before a deletion still holds the removed item's
  // pointer. Call items() again after each change.
  std::vector<platform::Widget*> items() const { return list->getListView()->getItems(); }
  // The child must exist and be a Text, since the cast result is used without a check.
  static std::string textOf(platform::Widget* item, const char* name) {
    return dynamic_cast<platform::Text*>(item->getChildByName(name))->getString();
  }
  static bool deleteShown(platform::Widget* item) { return item->getChildByName("del")->isVisible(); }
  // Reads the table itself, including kinds the list hides, so a test can tell a change on screen
  // from a change that was stored.
  std::vector<UserData::SaveElement> rows() {
    std::vector<UserData::SaveElement> all;
    UserData::getInstance()->querySaveTbl(all);
    return all;
  }
  // Searches the scene's tree on every call. Null means that no name box is open, which tests use
  // as an answer in its own right.
  TextFieldBox* nameBox() {
    auto boxes = SceneInspector::findAllOf<TextFieldBox>(*list);
    return boxes.empty() ? nullptr : boxes.back();
  }

  ResearchMenuScene* list = nullptr;
};

TEST_F(ChessbookListTest, ShowsTheChessbookKindsInIdOrderWithTheirOrigin) {
  struct Case {
    int kind;
    bool listed;
    const char* label;
  };
  // The array order is also the id order, as the loop inserts from top to bottom. Of the eleven
  // kinds seven are listed, and the hidden ones lie between them, so a list that failed to filter
  // would show up in both the count and the names.
  const Case cases[] = {
      {UserData::SAVE_RESEARCH, true, "from research"},
      {UserData::SAVE_LAN_SLOT, false, ""},
      {UserData::SAVE_TUTORIAL, true, "from tutorial"},
      {UserData::SAVE_FIGHT_RUNNING, false, ""},
      {UserData::SAVE_EXTERNAL, true, "from external"},
      {UserData::SAVE_CHALLENGE, true, "from challenge"},
      {UserData::SAVE_SINGLE_PLAYER, true, "from single player"},
      {UserData::SAVE_LOCAL_RUNNING, false, ""},
      {UserData::SAVE_LOCAL_FIGHT, true, "from local fight"},
      {UserData::SAVE_BEGINNER_RUNNING, false, ""},
      {UserData::SAVE_LAN, true, "from LAN"},
  };
  std::vector<std::string> expectedNames, expectedLabels;
  for (const Case& c : cases) {
    const std::string name = "book " + std::to_string(c.kind);
    ASSERT_GE(store(c.kind, name), 1);
    // The skip comes after the insert: a hidden kind has to be in the table for its absence from
    // the list to prove anything.
    if (!c.listed) continue;
    expectedNames.push_back(name);
    expectedLabels.push_back(text(c.label));
  }
  enter();
  EXPECT_TRUE(list->getListLayout()->isVisible());
  EXPECT_FALSE(list->getEmptyLayout()->isVisible());
  const auto shown = items();
  ASSERT_EQ(shown.size(), expectedNames.size());
  const auto table = rows();
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(textOf(shown[i], "name"), expectedNames[i]);
    // An item's tag is its index in getRows(), not a database id. The expected date is therefore
    // taken from the very row the item stands for.
    const UserData::SaveElement& row = list->getRows()[static_cast<size_t>(shown[i]->getTag())];
    EXPECT_EQ(textOf(shown[i], "info"), row.date + " " + expectedLabels[i]);
    EXPECT_FALSE(deleteShown(shown[i]));
  }
  // A kind without a label of its own gets a fallback. The function returns the untranslated key,
  // so the result is not compared through text().
  EXPECT_EQ(ResearchMenuScene::originLabelKey(42), "from unknown");
}

TEST_F(ChessbookListTest, WithoutChessbooksTheEmptyStatePointsAtCreate) {
  // Four rows are stored, so the table is not empty. The empty state depends on the listed kinds
  // alone, not on the table's size.
  for (int kind : {UserData::SAVE_LAN_SLOT, UserData::SAVE_FIGHT_RUNNING, UserData::SAVE_LOCAL_RUNNING,
                   UserData::SAVE_BEGINNER_RUNNING})
    ASSERT_GE(store(kind, "running"), 1);
  enter();
  EXPECT_TRUE(list->getEmptyLayout()->isVisible());
  EXPECT_FALSE(list->getListLayout()->isVisible());
  EXPECT_TRUE(items().empty());
}

TEST_F(ChessbookListTest, EditModeDeletesRowsWithoutAskingAndKeepsTheOthersInPlace) {
  store(UserData::SAVE_RESEARCH, "a");
  store(UserData::SAVE_RESEARCH, "b");
  store(UserData::SAVE_RESEARCH, "c");
  enter();
  platform::Button* edit = list->getEditButton();
  TouchScript::tapNode(*edit);
  EXPECT_EQ(edit->getTag(), ResearchMenuScene::EDIT_MODE);
  EXPECT_EQ(edit->getTitleText(), text("Done"));
  for (platform::Widget* item : items()) EXPECT_TRUE(deleteShown(item));

  // Removes "b", the middle row, so that a wrong index or a reordering would show in the names
  // left on either side.
  TouchScript::tapNode(*items()[1]->getChildByName("del"));
  ASSERT_EQ(items().size(), 2u);
  EXPECT_EQ(textOf(items()[0], "name"), "a");
  EXPECT_EQ(textOf(items()[1], "name"), "c");
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(nameBox(), nullptr) << "the delete button's touch does not reach its item";
  // Index 1 goes before index 0. The other way round, only one item would be left after the first
  // tap and index 1 would be out of range.
  TouchScript::tapNode(*items()[1]->getChildByName("del"));
  TouchScript::tapNode(*items()[0]->getChildByName("del"));
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(items().empty());
  EXPECT_TRUE(list->getListLayout()->isVisible()) << "the empty state waits for the next entering";

  // Edit mode can still be left when there are no rows any more.
  TouchScript::tapNode(*edit);
  EXPECT_EQ(edit->getTitleText(), text("Edit"));
}

TEST_F(ChessbookListTest, RenamingInEditModeStoresTheTypedNameAndAnEmptyFieldKeepsTheOld) {
  const int id = store(UserData::SAVE_TUTORIAL, "old");
  enter();
  TouchScript::tapNode(*list->getEditButton());
  // In edit mode a tap on the row opens the name box; outside it the same tap opens the chessbook.
  TouchScript::tapNode(*items()[0]);
  ASSERT_NE(nameBox(), nullptr);
  // The old name is only the placeholder, so pressing OK without typing submits an empty field.
  EXPECT_EQ(nameBox()->getTextField()->getPlaceHolder(), "old");
  TouchScript::tapNode(*buttonTitled(*nameBox(), "OK"));
  director().runFor(0.5f);
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0].name, "old");

  TouchScript::tapNode(*items()[0]);
  ASSERT_NE(nameBox(), nullptr);
  // insertText() names no target, so the field has to be tapped first to receive the typing.
  TouchScript::tapNode(*nameBox()->getTextField());
  platform::ImeDispatcher::getInstance().insertText("Opening");
  TouchScript::tapNode(*buttonTitled(*nameBox(), "OK"));
  director().runFor(0.5f);
  ASSERT_EQ(rows().size(), 1u);
  // The same id together with a row count of one shows that renaming updates the row instead of
  // inserting a second one.
  EXPECT_EQ(rows()[0].id, id);
  EXPECT_EQ(rows()[0].name, "Opening");
  EXPECT_EQ(textOf(items()[0], "name"), "Opening");
  EXPECT_EQ(textOf(items()[0], "info"), rows()[0].date + " " + text("from tutorial"));
}

TEST_F(ChessbookListTest, ATapOpensTheRowAndComingBackShowsWhatWasSaved) {
  store(UserData::SAVE_RESEARCH, "first");
  enter();
  TouchScript::tapNode(*items()[0]);
  director().step();
  auto* analysis = dynamic_cast<ResearchFightScene*>(director().getRunningScene());
  ASSERT_NE(analysis, nullptr);
  EXPECT_EQ(analysis->getRow().name, "first");
  // A chessbook stored meanwhile shows at the end when the list is entered again.
  store(UserData::SAVE_EXTERNAL, "second");
  director().popScene();
  director().step();
  director().step();
  // The same object is running again, so the analysis scene was pushed over the list and did not
  // replace it. That is why the list pointer is still usable here without another enter().
  ASSERT_EQ(director().getRunningScene(), list);
  ASSERT_EQ(items().size(), 2u);
  EXPECT_EQ(textOf(items()[1], "name"), "second");
}

}  // namespace
