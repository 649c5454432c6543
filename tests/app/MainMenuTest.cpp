// The main menu over the shipped assets: the head card, the mode buttons and
// their guard, the bottom row, and the back key in every place it acts.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

#include "app/MainMenuLayer.h"
#include "platform/Button.h"
#include "platform/FileUtils.h"
#include "platform/ImageView.h"
#include "platform/LinearLayoutParameter.h"
#include "platform/Log.h"
#include "platform/SceneInspector.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "platform/TouchScript.h"
#include "platform/VBox.h"
#include "scenes/beginner/BeginnerMapScene.h"
#include "services/SettingData.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "tests/app/AppTest.h"
#include "tests/services/WriteFaults.h"
#include "ui/DialogBox.h"
#include "ui/PopupBox.h"

using platform::Button;
using platform::SceneInspector;
using platform::TouchScript;
using Mode = ModeScenes::Mode;

namespace {

// A mode's scene in the tests' place: it counts the trips home it is sent
// and, like a game, goes home on them when asked to.
class StandInScene : public UIScene {
 public:
  static StandInScene* create(bool game) {
    StandInScene* scene = platform::createAndInit<StandInScene>();
    if (scene != nullptr) scene->game = game;
    return scene;
  }
  bool init() override {
    if (!UIScene::init()) return false;
    setOnEnterCallback([this] {
      platform::Director::getInstance().getEventDispatcher().addCustomListener(
          "EV_HOMEPAGE",
          [this](platform::CustomEvent&) {
            ++homeCalls;
            if (game && leavesAtOnce) platform::Director::getInstance().popToRootScene();
          },
          this);
    });
    setOnExitCallback(
        [] { platform::Director::getInstance().getEventDispatcher().removeCustomListeners("EV_HOMEPAGE"); });
    return true;
  }
  bool game = false;
  bool leavesAtOnce = true;
  int homeCalls = 0;
};

class MainMenuTest : public AppTest {
 protected:
  // The menu as the welcome scene leaves it, on a screen of the frame size.
  MainMenuScene* showMenu(const platform::Size& frame = platform::Size(1080, 1920)) {
    director().setFrameSize(frame);
    SettingData::getInstance();  // effects on, as after the welcome sequence
    menu = MainMenuScene::create();
    director().runWithScene(menu);
    director().step();
    return menu;
  }
  MainMenuLayer* layer() { return menu->getMenuLayer(); }
  // Lessons, the computer, challenges, friends.
  Button* modeButton(int index) { return SceneInspector::findAllOf<Button>(*layer()).at(index); }
  // Tutorials, research, settings.
  Button* bottomButton(int index) { return SceneInspector::findAllOf<Button>(*menu->getBGLayer()).at(index); }
  platform::Widget* headButton() { return dynamic_cast<platform::Widget*>(layer()->getInfoBox()->getParent()); }
  Button* notice() { return dynamic_cast<Button*>(layer()->getChildByName(MainMenuLayer::NOTICE_NAME)); }
  std::vector<PopupBox*> popups() {
    std::vector<PopupBox*> out;
    for (platform::Node* child : menu->getChildren())
      if (auto* popup = dynamic_cast<PopupBox*>(child)) out.push_back(popup);
    return out;
  }

  // A mode that pushes stand-ins; its preload waits until release() when
  // `deferred`, and counts how often it was started.
  ModeScenes::Entry standIn(bool game = false, bool deferred = false) {
    ModeScenes::Entry entry;
    if (deferred) {
      entry.preload = [this](ModeScenes::Done done) { pendingPreloads.push_back(std::move(done)); };
    }
    entry.make = [this, game] {
      ++made;
      return StandInScene::create(game);
    };
    return entry;
  }
  void releasePreloads() {
    std::vector<ModeScenes::Done> pending;
    pending.swap(pendingPreloads);
    for (auto& done : pending) done();
    director().step();
  }
  void tap(const platform::Node& node) {
    TouchScript::tapNode(node);
    director().step();
  }
  // A back key, pressed and released, and its frame.
  void back() { TouchScript::pressBack(); }
  // Back keys that arrive within one frame.
  void backs(int count) {
    for (int i = 0; i < count; ++i) {
      director().getInputQueue().queueKey(platform::KeyCode::Back, true);
      director().getInputQueue().queueKey(platform::KeyCode::Back, false);
    }
    director().step();
  }

  MainMenuScene* menu = nullptr;
  std::vector<ModeScenes::Done> pendingPreloads;
  int made = 0;
};

// ---- the head card ----

TEST_F(MainMenuTest, TheHeadCardShowsLevelWinsAndChallengeProgress) {
  struct Case {
    int level, wins, draws, losses, progress;
    const char* levelText;
    const char* percent;
    const char* count;
    const char* challenge;
    const char* head;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, "Level: Novice", "Win rate: 0%", "Wins: 0", "Challenges: 0", "head_level1.png"},
      {3, 3, 1, 2, 12, "Level: Amateur", "Win rate: 50%", "Wins: 3", "Challenges: 12", "head_level2.png"},
      {5, 1, 1, 1, 4, "Level: Expert", "Win rate: 33%", "Wins: 1", "Challenges: 4", "head_level3.png"},
      {7, 9, 0, 1, 40, "Level: Grandmaster", "Win rate: 90%", "Wins: 9", "Challenges: 40", "head_level4.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelText);
    UserInfo* info = UserInfo::getInstance();
    info->setRealUserLevel(c.level);
    info->setFightSceneWin(c.wins);
    info->setFightSceneDraw(c.draws);
    info->setFightSceneLose(c.losses);
    info->setChallengeProgress(c.progress);
    showMenu();
    EXPECT_EQ(layer()->getLevelText()->getString(), c.levelText);
    EXPECT_EQ(layer()->getWinPercentText()->getString(), c.percent);
    EXPECT_EQ(layer()->getWinCountText()->getString(), c.count);
    EXPECT_EQ(layer()->getChallengeText()->getString(), c.challenge);
    const platform::Texture2D* expected =
        platform::TextureCache::getInstance().addImage(std::string("common/") + c.head);
    EXPECT_EQ(layer()->getHeadImage()->getTexture(), expected);
    // The text box hugs its four lines.
    float width = 0, height = 0;
    for (platform::Text* text : {layer()->getLevelText(), layer()->getWinPercentText(), layer()->getWinCountText(),
                                 layer()->getChallengeText()}) {
      width = std::max(width, text->getContentSize().width);
      height += text->getContentSize().height;
    }
    EXPECT_EQ(layer()->getInfoBox()->getContentSize(), platform::Size(width, height));
  }
}

TEST_F(MainMenuTest, HeadCardHelpers) {
  EXPECT_EQ(MainMenuLayer::winPercent(0, 0, 0), 0);
  EXPECT_EQ(MainMenuLayer::winPercent(2, 0, 1), 66);
  EXPECT_EQ(MainMenuLayer::winPercent(INT_MAX, 0, INT_MAX), 50);
  EXPECT_EQ(MainMenuLayer::challengeLine("Challenges: ", 3), "Challenges: 3");
  EXPECT_EQ(MainMenuLayer::challengeLine("挑战进度：第 %d 关", 7), "挑战进度：第 7 关");
  EXPECT_EQ(MainMenuLayer::challengeLine("%d", 5), "5");
  EXPECT_EQ(MainMenuLayer::challengeLine("%", 5), "%5");
  // A translation is not a format: nothing but the first "%d" is filled.
  EXPECT_EQ(MainMenuLayer::challengeLine("%s %n %d %d", 2), "%s %n 2 %d");
  const std::string longLine = MainMenuLayer::challengeLine(std::string(254, 'x') + "进%d", 1);
  EXPECT_EQ(longLine, std::string(254, 'x'));  // cut before the character that would not fit
  const char* heads[] = {"head_level1", "head_level1", "head_level2", "head_level2",
                         "head_level2", "head_level3", "head_level3", "head_level4"};
  for (int level = 0; level <= 7; ++level)
    EXPECT_EQ(MainMenuLayer::headPicture(level), std::string("common/") + heads[level] + ".png");
  EXPECT_EQ(MainMenuLayer::headPicture(-1), "");
  EXPECT_EQ(MainMenuLayer::headPicture(8), "");
}

TEST_F(MainMenuTest, MarginsFollowTheScreenShape) {
  struct Case {
    platform::Size frame;
    float headTop, headBottom, buttonBottom;
  };
  for (const Case& c : {Case{platform::Size(1080, 2160), 80, 50, 30}, Case{platform::Size(1080, 1920), 45, 24, 10},
                        Case{platform::Size(1600, 1200), 45, 24, 10}}) {
    SCOPED_TRACE(c.frame.height);
    showMenu(c.frame);
    const platform::Margin head = headButton()->getLayoutParameter()->getMargin();
    EXPECT_EQ(head.top, c.headTop);
    EXPECT_EQ(head.bottom, c.headBottom);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(modeButton(i)->getLayoutParameter()->getMargin().bottom, c.buttonBottom);
    // The bottom row stands on the bottom of the screen.
    for (int i = 0; i < 3; ++i) {
      const platform::Node* stand = bottomButton(i)->getParent();
      EXPECT_FLOAT_EQ(stand->convertToWorldSpace(platform::Point(0, 0)).y, director().getVisibleOrigin().y);
    }
  }
}

// ---- the buttons ----

TEST_F(MainMenuTest, AModeButtonPushesOnceItsPicturesAreInAndIgnoresRepeats) {
  showMenu();
  layer()->setMode(Mode::Lessons, standIn(false, true));
  platform::LogCapture log;
  tap(*modeButton(0));
  tap(*modeButton(0));
  tap(*modeButton(2));  // the other guarded buttons are closed too
  EXPECT_EQ(pendingPreloads.size(), 1u);
  EXPECT_EQ(audioCount("playEffect sound/Click.mp3"), 1);
  EXPECT_EQ(log.count("analytics: LogEventSelectContent(MainMenuScene, BeginnerScene)"), 1);
  EXPECT_EQ(log.count("MainMenuScene: repeat press !"), 0);  // silent for lessons
  EXPECT_EQ(director().getRunningScene(), menu);
  releasePreloads();
  EXPECT_EQ(made, 1);
  EXPECT_NE(running<StandInScene>(), nullptr);
  EXPECT_FALSE(layer()->isPressEnabled());
  // Back on the menu the guard is open again.
  director().popScene();
  director().step();
  EXPECT_TRUE(layer()->isPressEnabled());
  tap(*modeButton(0));
  EXPECT_EQ(pendingPreloads.size(), 1u);
}

TEST_F(MainMenuTest, OnlyTheComputerButtonLogsItsRepeats) {
  showMenu();
  layer()->setMode(Mode::Fight, standIn(true, true));
  platform::LogCapture log;
  tap(*modeButton(1));
  tap(*modeButton(1));
  tap(*modeButton(1));
  EXPECT_EQ(log.count("MainMenuScene: repeat press !"), 2);
  EXPECT_EQ(log.count("analytics: LogEventSelectContent(MainMenuScene, FightScene)"), 1);
  releasePreloads();
  EXPECT_EQ(made, 1);
}

// Modes not built yet behave as scenes that cannot be made: nothing is
// pushed, a notice says the mode is coming, and the buttons stay usable.
TEST_F(MainMenuTest, AModeThatCannotBeMadeShowsANoticeAndReopensTheGuard) {
  showMenu();
  platform::LogCapture log;
  struct Case {
    platform::Node* button;
    Mode mode;
    const char* item;
  };
  const Case cases[] = {
      {modeButton(0), Mode::Lessons, "BeginnerScene"},    {modeButton(2), Mode::Challenges, "ChallengeMapScene"},
      {modeButton(3), Mode::Friends, "FriendFightScene"}, {bottomButton(0), Mode::Tutorials, "tutorial"},
      {bottomButton(1), Mode::Research, "create"},        {bottomButton(2), Mode::Settings, "setting"},
      {headButton(), Mode::Profile, "UserScene"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    layer()->setMode(c.mode, ModeScenes::Entry{{}, [] { return static_cast<platform::Scene*>(nullptr); }});
    tap(*c.button);
    EXPECT_EQ(log.count(std::string("analytics: LogEventSelectContent(MainMenuScene, ") + c.item + ")"), 1);
    EXPECT_EQ(director().getRunningScene(), menu);
    EXPECT_TRUE(layer()->isPressEnabled());
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->getTitleText(), "Coming soon in an update");
  }
  // One notice at a time; it fades and goes.
  EXPECT_EQ(SceneInspector::findAllOf<Button>(*layer()).size(), 5u);
  director().runFor(1.6f);
  ASSERT_NE(notice(), nullptr);
  EXPECT_LT(notice()->getOpacity(), 255);
  director().runFor(0.5f);
  EXPECT_EQ(notice(), nullptr);
}

// The endgame database could not be copied (no asset to copy from): the
// button says the challenges cannot be opened, not that they are coming.
TEST_F(MainMenuTest, WithoutTheEndgameDatabaseTheChallengeButtonSaysSo) {
  platform::FileUtils::getInstance()->setFileNameLookupTable({{"endgate.db", "no-such-folder/endgate.db"}});
  showMenu();
  tap(*modeButton(2));
  for (int frame = 0; frame < 600 && notice() == nullptr; ++frame) {
    director().step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->getTitleText(), "The challenges can't be opened.");
  EXPECT_EQ(director().getRunningScene(), menu);
  EXPECT_TRUE(layer()->isPressEnabled());
}

// The notice bar ("common/button3.png", 880 points wide) carries an
// ornament in its last 80 points at each end; a title runs between them.
TEST_F(MainMenuTest, ALongNoticeFitsBetweenTheEndsOfItsBar) {
  WriteFaults faults;
  UserData::resetForTesting();
  WriteFaults::arm(1);  // a full disk: the menu's write check fails
  showMenu();
  WriteFaults::disarm();
  std::vector<Button*> bars;
  for (Button* b : SceneInspector::findAllOf<Button>(*menu))
    if (b->getTitleText() == "Saved games can't be read or kept.") bars.push_back(b);
  ASSERT_EQ(bars.size(), 1u) << "told once, at start";
  layer()->setMode(Mode::Challenges, ModeScenes::Entry{{},
                                                       [] { return static_cast<platform::Scene*>(nullptr); },
                                                       "The endgame challenges cannot be opened."});
  tap(*modeButton(2));
  ASSERT_NE(notice(), nullptr);
  bars.push_back(notice());
  for (Button* bar : bars) {
    SCOPED_TRACE(bar->getTitleText());
    ASSERT_EQ(bar->getContentSize().width, 880);
    EXPECT_LE(bar->getTitleLabel()->getContentSize().width, 880 - 2 * 80);
    EXPECT_GE(bar->getTitleFontSize(), 40) << "still readable";
  }
}

TEST_F(MainMenuTest, TheLessonsButtonOpensTheLessonMapOnceItsPicturesAreIn) {
  showMenu();
  tap(*modeButton(0));
  for (int frame = 0; frame < 600 && running<BeginnerMapScene>() == nullptr; ++frame) {
    director().step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(running<BeginnerMapScene>(), nullptr);
  EXPECT_EQ(BeginnerMapScene::preload_counter, 0);
}

TEST_F(MainMenuTest, TheHeadButtonGrowsWhilePressedAndHasNoGuard) {
  showMenu();
  layer()->setMode(Mode::Profile, standIn(false, true));
  platform::Widget* head = headButton();
  const platform::Point centre =
      head->convertToWorldSpace(platform::Point(head->getContentSize().width / 2, head->getContentSize().height / 2));
  TouchScript::touchDown(centre);
  director().step();
  EXPECT_FLOAT_EQ(head->getScale(), 1.05f);
  EXPECT_TRUE(pendingPreloads.empty());
  TouchScript::touchUp(centre);
  director().step();
  EXPECT_FLOAT_EQ(head->getScale(), 1.0f);
  tap(*head);
  // Two presses, two preloads, two profile screens.
  EXPECT_EQ(pendingPreloads.size(), 2u);
  releasePreloads();
  EXPECT_EQ(made, 2);
  EXPECT_EQ(director().getSceneCount(), 3u);
}

TEST_F(MainMenuTest, TheBottomRowPushesAtOnce) {
  showMenu();
  layer()->setMode(Mode::Settings, standIn());
  tap(*bottomButton(2));
  EXPECT_EQ(made, 1);
  EXPECT_NE(running<StandInScene>(), nullptr);
  EXPECT_EQ(bottomButton(0)->getTitleText(), "Tutorials");
  EXPECT_EQ(bottomButton(1)->getTitleText(), "Research");
  EXPECT_EQ(bottomButton(2)->getTitleText(), "Settings");
}

TEST_F(MainMenuTest, EnteringHidesTheBannerHalfASecondLaterAndLeavingPurgesUnusedPictures) {
  showMenu();
  director().runFor(0.4f);
  EXPECT_EQ(adsCount("hideAds 1"), 0);
  director().runFor(0.2f);
  EXPECT_EQ(adsCount("hideAds 1"), 1);

  const std::string unused = "common/B1talk.png";
  ASSERT_NE(platform::TextureCache::getInstance().addImage(unused), nullptr);
  director().step();  // nothing but the cache holds it once the frame is over
  layer()->setMode(Mode::Settings, standIn());
  tap(*bottomButton(2));
  EXPECT_EQ(platform::TextureCache::getInstance().getTextureForKey(unused), nullptr);
  EXPECT_NE(platform::TextureCache::getInstance().getTextureForKey("common/A1btn1@3x.png"), nullptr);
}

// ---- the back key ----

TEST_F(MainMenuTest, BackOnTheMenuAsksOnceAndOkEndsTheApplication) {
  showMenu();
  back();
  ASSERT_EQ(popups().size(), 1u);
  DialogBox* dialog = menu->getExitDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(popups()[0], dialog);
  backs(2);
  back();
  EXPECT_EQ(popups().size(), 1u);
  // Cancel closes it; the next back key asks again.
  auto buttons = SceneInspector::findAllOf<Button>(*dialog);
  ASSERT_EQ(buttons.size(), 2u);
  const auto byTitle = [&buttons](const char* title) {
    for (Button* b : buttons)
      if (b->getTitleText() == title) return b;
    return static_cast<Button*>(nullptr);
  };
  ASSERT_NE(byTitle("Cancel"), nullptr);
  tap(*byTitle("Cancel"));
  director().runFor(0.5f);
  EXPECT_TRUE(popups().empty());
  EXPECT_EQ(menu->getExitDialog(), nullptr);
  EXPECT_FALSE(director().hasEnded());
  back();
  ASSERT_EQ(popups().size(), 1u);
  buttons = SceneInspector::findAllOf<Button>(*menu->getExitDialog());
  tap(*byTitle("OK"));
  director().runFor(0.5f);
  EXPECT_TRUE(director().hasEnded());
}

TEST_F(MainMenuTest, BackOverAnotherSceneHidesTheBannerAndPopsOnlyThatScene) {
  showMenu();
  layer()->setMode(Mode::Tutorials, standIn());
  layer()->setMode(Mode::Settings, standIn());
  tap(*bottomButton(0));
  // A second scene over the first, as a mode menu pushes one.
  director().pushScene(StandInScene::create(false));
  director().step();
  ASSERT_EQ(director().getSceneCount(), 3u);
  const int hidden = adsCount("hideAds 1");
  // Two presses within one frame: the second finds the pop under way.
  backs(2);
  EXPECT_EQ(director().getSceneCount(), 2u);
  EXPECT_EQ(adsCount("hideAds 1"), hidden + 1);
  EXPECT_EQ(running<StandInScene>()->homeCalls, 0);
  back();
  EXPECT_EQ(director().getRunningScene(), menu);
  EXPECT_TRUE(popups().empty());
}

TEST_F(MainMenuTest, BackOverAGameSendsItHomeOnce) {
  showMenu();
  layer()->setMode(Mode::Fight, standIn(true));
  menu->setGameSceneTest([](const platform::Scene* scene) {
    const auto* standIn = dynamic_cast<const StandInScene*>(scene);
    return standIn != nullptr && standIn->game;
  });
  tap(*modeButton(1));
  StandInScene* game = running<StandInScene>();
  ASSERT_NE(game, nullptr);
  game->leavesAtOnce = false;  // a game that takes its time to leave
  backs(2);
  back();
  EXPECT_EQ(game->homeCalls, 1);
  EXPECT_EQ(running<StandInScene>(), game);
  director().popToRootScene();
  director().step();
  EXPECT_EQ(director().getRunningScene(), menu);
  EXPECT_TRUE(popups().empty());
}

}  // namespace
