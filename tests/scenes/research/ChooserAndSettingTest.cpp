// The chooser of alternative moves and the analysis settings popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CustomEvent.h"
#include "scenes/match/LevelMenu.h"
#include "scenes/research/AlternativeChooser.h"
#include "scenes/research/ArrowIndicator.h"
#include "scenes/research/ResearchSetting.h"
#include "services/UserInfo.h"
#include "tests/scenes/research/ResearchTest.h"

namespace {

using platform::SceneInspector;
using platform::TouchScript;

// Drives the chooser through the analysis scene. Item 0 is the record's main move h2e2 and the
// alternatives follow from index 1; labels are the index plus one, so b2e2 as the first
// alternative has index 1 and label "2".
class ChooserTest : public ResearchTest {
 protected:
  // Looked up again on each call because the chooser leaves the tree when it closes. Null
  // therefore means closed.
  AlternativeChooser* chooser() {
    auto all = SceneInspector::findAllOf<AlternativeChooser>(*analysis);
    return all.empty() ? nullptr : all[0];
  }
  // The index is the line's original one and stays valid after other lines are deleted. The item
  // itself must still exist.
  platform::Node* buttonOf(int index) { return chooser()->getItem(index)->getChildByName("btn"); }
  std::vector<std::string> arrowLabels() {
    std::vector<std::string> labels;
    for (auto* arrow : SceneInspector::findAllOf<ArrowIndicator>(*chooser())) labels.push_back(arrow->getLabel());
    return labels;
  }
  // The record has one main move and the given alternatives at the first step. With more than one
  // line to follow, Next opens the chooser and leaves the board as it is.
  void openChooser(const std::vector<std::string>& alternatives) {
    ASSERT_NE(open(element(record(Board::START_FEN, {"h2e2"}, alternatives))), nullptr);
    press(Control::NEXT);
    ASSERT_NE(chooser(), nullptr);
  }
};

TEST_F(ChooserTest, TwoAlternativesShowTwoArrowsAndAButtonPlaysItsLine) {
  openChooser({"b2e2"});
  EXPECT_EQ(arrowLabels(), (std::vector<std::string>{"1", "2"}));
  ASSERT_EQ(chooser()->getPannel()->getAllWidgets().size(), 2u);
  auto* second = dynamic_cast<platform::Button*>(buttonOf(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getTitleText(), "2");
  EXPECT_TRUE(analysis->getBoard()->getHistory().empty()) << "Next only opened the chooser";

  // The arrow of alternative 2 starts on b2 and its dot's far edge touches e2.
  ArrowIndicator* arrow = SceneInspector::findAllOf<ArrowIndicator>(*chooser()).at(1);
  // Arrow points are measured in the chooser's space, so the board points are converted into it.
  // Files count from 0, which makes b2 (1, 2) and e2 (4, 2).
  const platform::Point from = chooser()->convertToNodeSpace(worldOf(analysis->getBoard(), 1, 2));
  const platform::Point to = chooser()->convertToNodeSpace(worldOf(analysis->getBoard(), 4, 2));
  EXPECT_NEAR(arrow->getStartPoint().x, from.x, 0.5);
  // The arrow runs to the right along a rank, so adding the dot's radius to x alone gives the far
  // edge.
  EXPECT_NEAR(arrow->getEndPoint().x + ArrowIndicator::DOT_RADIUS, to.x, 0.5);

  TouchScript::tapNode(*second);
  letLand();
  Board* board = analysis->getBoard();
  ASSERT_EQ(board->getHistory().size(), 1u);
  EXPECT_EQ(Utils::toUcciMove(board->getHistory()[0].from, board->getHistory()[0].to), "b2e2");
  // The record has to move along with the board, or the next Prev or Next would start from the
  // wrong step.
  EXPECT_EQ(analysis->getRecord()->curStep()->move, "b2e2");
  EXPECT_EQ(chooser(), nullptr);
  // It is the selected line now.
  pressAndLand(Control::PREV);
  // Having picked a line does not settle the fork for good: stepping back and pressing Next asks
  // again.
  pressAndLand(Control::NEXT);
  EXPECT_NE(chooser(), nullptr);
}

TEST_F(ChooserTest, ALongPressShowsDeleteMarksAndATapThenDeletesThatLine) {
  openChooser({"b2e2", "h0g2"});
  TouchScript::touchDown(buttonOf(0)->convertToWorldSpace(platform::Point(65, 65)));
  director().runFor(AlternativeChooser::HOLD_SECONDS + 0.1f);
  TouchScript::touchUp(buttonOf(0)->convertToWorldSpace(platform::Point(65, 65)));
  director().step();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(chooser()->getItem(i)->getChildByName("del")->isVisible()) << i;
  EXPECT_TRUE(analysis->getBoard()->getHistory().empty()) << "a long press picks nothing";

  // The same tap that would play a line deletes it once the marks are shown.
  TouchScript::tapNode(*buttonOf(1));
  // The deleted slot stays empty and nothing moves up: indices 0 and 2 remain, which is why
  // buttonOf(2) still works below.
  EXPECT_EQ(chooser()->getItem(1), nullptr);
  EXPECT_EQ(arrowLabels(), (std::vector<std::string>{"1", "3"})) << "the others keep their numbers";
  // getNextAlts() holds the main move as well as the alternatives.
  EXPECT_EQ(moveTexts(analysis->getRecord()->getNextAlts()), (std::vector<std::string>{"h2e2", "h0g2"}));
  TouchScript::tapNode(*buttonOf(0));
  TouchScript::tapNode(*buttonOf(2));
  EXPECT_TRUE(analysis->getRecord()->getNextAlts().empty());
  EXPECT_TRUE(chooser()->getPannel()->getListView()->getItems().empty());
  // Deleting the last line leaves the chooser open with an empty list; it takes a touch elsewhere
  // to close it.
  TouchScript::tap(platform::Point(300, 300));
  director().step();
  EXPECT_EQ(chooser(), nullptr);
  EXPECT_TRUE(analysis->getBoard()->getHistory().empty());
}

TEST_F(ChooserTest, FiveAlternativesShowFourAndAHalfButtons) {
  openChooser({"b2e2", "h0g2", "b0c2", "c3c4"});
  ControlPannel* pannel = chooser()->getPannel();
  ASSERT_EQ(pannel->getAllWidgets().size(), 5u);
  const float item = pannel->getAllWidgets()[0]->getContentSize().width;
  // Five lines are the main move plus four alternatives. With items 100 wide and a margin of 10,
  // for example, the list would be 450 + 35 = 485 wide and the panel 545.
  EXPECT_FLOAT_EQ(pannel->getListView()->getContentSize().width, 4.5f * item + 3.5f * ControlPannel::ITEMS_MARGIN);
  EXPECT_FLOAT_EQ(pannel->getContentSize().width, pannel->getListView()->getContentSize().width + 60);
}

TEST_F(ChooserTest, ATouchOnTheBoardOnlyClosesTheChooser) {
  openChooser({"b2e2"});
  // The point holds a piece that a tap could otherwise select. That it stays unselected shows that
  // the closing touch does not go through to the board.
  tapPoint(analysis->getBoard(), 7, 2);  // the cannon h2
  director().step();
  EXPECT_EQ(chooser(), nullptr);
  EXPECT_EQ(analysis->getRedPlayer()->getSelected(), nullptr);
  EXPECT_TRUE(analysis->getBoard()->getHistory().empty());
}

// Shows the popup on a bare scene, without an analysis behind it. Every call of the popup's
// callback adds an entry to answers, so the size shows how often it reported and not just what.
class SettingTest : public ResearchTest {
 protected:
  void SetUp() override {
    ResearchTest::SetUp();
    scene = Stage::create();
    director().runWithScene(scene);
    director().step();
  }
  class Stage : public UIScene {
   public:
    static Stage* create() { return platform::createAndInit<Stage>(); }
  };
  // The callback writes into this fixture, which must therefore outlive the popup.
  ResearchSetting* show(FightScene::Role red, FightScene::Role black, int level) {
    ResearchSetting* popup =
        ResearchSetting::create(red, black, level, [this](FightScene::Role r, FightScene::Role b, int l) {
          answers.push_back({r, b, l});
        });
    scene->addPopupChild(popup);
    director().step();
    return popup;
  }
  // Roles are kept as plain ints, and operator== lets one EXPECT_EQ compare a whole answer.
  struct AnswerSeen {
    int red, black, level;
    bool operator==(const AnswerSeen& o) const { return red == o.red && black == o.black && level == o.level; }
  };
  Stage* scene = nullptr;
  std::vector<AnswerSeen> answers;
};

TEST_F(SettingTest, ClosingWithoutAChangeAnswersTheValuesItWasGiven) {
  ResearchSetting* popup = show(FightScene::HUMAN, FightScene::COMPUTER, 3);
  auto boxes = SceneInspector::findAllOf<platform::CheckBox>(*popup);
  ASSERT_EQ(boxes.size(), 2u);
  // The first box is red and the second black; a checked box means the computer plays that side.
  EXPECT_FALSE(boxes[0]->isSelected());
  EXPECT_TRUE(boxes[1]->isSelected());
  EXPECT_EQ(popup->getLevelText()->getString(), UserInfo::convertToUserLevelString(3));
  // A tap near the screen's corner lies outside the popup and closes it, and closing is what sends
  // the answer.
  TouchScript::tap(platform::Point(5, 5));
  director().step();
  director().step();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (AnswerSeen{FightScene::HUMAN, FightScene::COMPUTER, 3}));
}

TEST_F(SettingTest, ChosenRolesAndALevelFromTheLevelMenuReachTheAnswerOnce) {
  ResearchSetting* popup = show(FightScene::HUMAN, FightScene::HUMAN, 0);
  auto boxes = SceneInspector::findAllOf<platform::CheckBox>(*popup);
  // Red is toggled once, from human to computer. Black is toggled twice and ends as human again,
  // so the answer must hold the final state and not merely that a box was touched.
  TouchScript::tapNode(*boxes[0]);
  TouchScript::tapNode(*boxes[1]);
  TouchScript::tapNode(*boxes[1]);
  // The level row opens the level menu over the scene; a level chosen there shows at once.
  TouchScript::tapNode(*popup->getLevelText()->getParent());
  auto menus = SceneInspector::findAllOf<LevelMenu>(*scene);
  ASSERT_EQ(menus.size(), 1u);
  // The event carries a pointer to the level, so the value needs a variable that lives through the
  // dispatch.
  int five = 5;
  director().getEventDispatcher().dispatchCustomEvent("EV_LEVEL_CHANGE", &five);
  EXPECT_EQ(popup->getLevelText()->getString(), UserInfo::convertToUserLevelString(5));
  EXPECT_TRUE(answers.empty()) << "nothing is reported while the popup is shown";
  // Removing the popup directly reports as well, so the answer does not depend on the closing tap.
  popup->removeFromParent();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (AnswerSeen{FightScene::COMPUTER, FightScene::HUMAN, 5}));
  // A listener left behind would be called for a popup that is gone.
  EXPECT_EQ(director().getEventDispatcher().countCustomListeners("EV_LEVEL_CHANGE"), 0u);
}

}  // namespace
