// The profile: the head picture by level, the five rows of the player's
// standing, the value texts, and the preload the main menu runs first.
#include <gtest/gtest.h>

#include "app/UserScene.h"
#include "platform/HBox.h"
#include "platform/ImageView.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "platform/VBox.h"
#include "services/UserInfo.h"
#include "tests/app/ScreensTest.h"

namespace {

class UserSceneTest : public ScreensTest {
 protected:
  // Title and value of each row, top to bottom.
  static std::vector<std::pair<std::string, std::string>> rows(const UserScene* scene) {
    std::vector<std::pair<std::string, std::string>> out;
    for (platform::Node* child : scene->getItemBox()->getChildren()) {
      if (dynamic_cast<platform::HBox*>(child) == nullptr || child->getChildren().size() != 2) continue;
      auto* title = dynamic_cast<platform::Text*>(child->getChildren()[0]);
      auto* value = dynamic_cast<platform::Text*>(child->getChildren()[1]);
      if (title != nullptr && value != nullptr) out.emplace_back(title->getString(), value->getString());
    }
    return out;
  }
  // The picture in the head's frame, or null without one.
  platform::Texture2D* headTexture() {
    platform::Node* face = named(UserScene::HEAD_NAME);
    if (face == nullptr || face->getChildren().empty()) return nullptr;
    auto* head = dynamic_cast<platform::ImageView*>(face->getChildren()[0]);
    return head != nullptr ? head->getTexture() : nullptr;
  }
};

TEST_F(UserSceneTest, ShowsTheLevelTheChallengeProgressAndTheResultsAgainstTheComputer) {
  struct Case {
    int level, wins, draws, losses, progress;
    const char* levelName;
    const char* challenge;
    const char* total;
    const char* won;
    const char* percent;
    const char* head;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, "Novice", "Gate 0", "0", "0", "0%", "common/head_level1.png"},
      {3, 1, 1, 1, 2, "Amateur", "Gate 2", "3", "1", "33%", "common/head_level2.png"},
      {5, 2, 1, 0, 12, "Expert", "Gate 12", "3", "2", "66%", "common/head_level3.png"},
      {7, 9, 0, 1, 40, "Grandmaster", "Gate 40", "10", "9", "90%", "common/head_level4.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelName);
    UserInfo* info = UserInfo::getInstance();
    info->setRealUserLevel(c.level);
    info->setFightSceneWin(c.wins);
    info->setFightSceneDraw(c.draws);
    info->setFightSceneLose(c.losses);
    info->setChallengeProgress(c.progress);
    UserScene* scene = open(UserScene::create());
    ASSERT_NE(scene, nullptr);
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(rows(scene), (std::vector<Row>{{"Level", c.levelName},
                                             {"Challenges", c.challenge},
                                             {"Games", c.total},
                                             {"Wins", c.won},
                                             {"Win rate", c.percent}}));
    EXPECT_EQ(headTexture(), platform::TextureCache::getInstance().addImage(c.head));
    auto* note = dynamic_cast<platform::Text*>(named(UserScene::NOTE_NAME));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getString(), text(UserScene::NOTE_KEY));
    EXPECT_NE(note->getString(), UserScene::NOTE_KEY);  // the key has a text
    director().popScene();
    director().step();
  }
}

// The profile's figures are those of the moment it is built.
TEST_F(UserSceneTest, IsBuiltAnewEachTimeItIsOpened) {
  UserScene* first = open(UserScene::create());
  EXPECT_EQ(rows(first).at(3).second, "0");
  UserInfo::getInstance()->incFightSceneWin();
  EXPECT_EQ(rows(first).at(3).second, "0");
  director().popScene();
  director().step();
  EXPECT_EQ(rows(open(UserScene::create())).at(3).second, "1");
}

TEST_F(UserSceneTest, HeadPicturesFollowTheLevelAndOnlyLevelsZeroToSevenHaveOne) {
  const std::pair<int, const char*> table[] = {
      {-1, ""},
      {0, "common/head_level1.png"},
      {1, "common/head_level1.png"},
      {2, "common/head_level2.png"},
      {4, "common/head_level2.png"},
      {5, "common/head_level3.png"},
      {6, "common/head_level3.png"},
      {7, "common/head_level4.png"},
      {8, ""},
  };
  for (const auto& entry : table) EXPECT_EQ(UserScene::headPicture(entry.first), entry.second) << entry.first;

  // On the screen: an empty frame and an empty level name.
  UserInfo::getInstance()->setRealUserLevel(8);
  UserScene* scene = open(UserScene::create());
  ASSERT_NE(named(UserScene::HEAD_NAME), nullptr);
  EXPECT_EQ(headTexture(), nullptr);
  EXPECT_EQ(rows(scene).at(0), (std::pair<std::string, std::string>{"Level", ""}));
}

TEST_F(UserSceneTest, ChallengeValueTakesTheNumberOnlyWhereTheTextAsksForIt) {
  struct Case {
    std::string text;
    int progress;
    std::string shown;
  };
  const Case cases[] = {
      {"Gate %d", 5, "Gate 5"},
      {"第 %d 关", 12, "第 12 关"},
      {"Gate ", 5, "Gate 5"},  // no "%d": the number follows
      {"%d", 7, "7"},
      {"%", 3, "%3"},  // one character is never a format
      {"", 4, "4"},
      {"%s of %d %n", 9, "%s of 9 %n"},  // other conversions are only text
  };
  for (const Case& c : cases) EXPECT_EQ(UserScene::challengeValue(c.text, c.progress), c.shown) << c.text;

  // At most 255 bytes, never ending inside a character.
  std::string longText = "x";
  for (int i = 0; i < 100; ++i) longText += "象";
  const std::string cut = UserScene::challengeValue(longText, 1);
  EXPECT_EQ(cut.size(), 253u);
  EXPECT_EQ(cut, longText.substr(0, 253));
}

// Two presses of the head button start two preloads; they share one counter
// that completes one of them at each fifth load, so both complete.
TEST_F(UserSceneTest, PreloadsUnderWayAtOnceShareTheCounterAndBothComplete) {
  int completed = 0;
  UserScene::preload([&completed] { ++completed; });
  UserScene::preload([&completed] { ++completed; });
  ASSERT_TRUE(stepUntil([&completed] { return completed == 2; }));
  EXPECT_EQ(UserScene::preload_counter, 0);
  director().runFrames(3);
  EXPECT_EQ(completed, 2);
}

}  // namespace
