/*
 * Checks the popups that end a game: result picture, sound, wording, buttons, counted results and
 * vibration. Each test puts a popup on a scene, presses buttons through scripted touches, then
 * compares the node tree, the stored user data or the events the fixture has caught. Some effects
 * come frames after their cause, so the number of director steps between a press and its check is
 * part of what is tested. User data, the texture cache and the audio log are shared singletons, so
 * checks depend on what ran earlier in the same test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/CustomEvent.h"
#include "platform/HostDevice.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/SceneInspector.h"
#include "platform/Text.h"
#include "platform/TextureCache.h"
#include "scenes/match/BeginnerDrawView.h"
#include "scenes/match/BeginnerEnemyHeaderView.h"
#include "scenes/match/BeginnerLoseView.h"
#include "scenes/match/BeginnerWinView.h"
#include "scenes/match/ChallengeEnemyHeaderView.h"
#include "scenes/match/ChallengeLoseView.h"
#include "scenes/match/ChallengeWinView.h"
#include "scenes/match/EnemyHeaderView.h"
#include "scenes/match/FightDrawView.h"
#include "scenes/match/FightLoseView.h"
#include "scenes/match/FightWinView.h"
#include "scenes/match/LANEnemyHeaderView.h"
#include "scenes/match/LANSelfHeaderView.h"
#include "scenes/match/LocalFightDrawView.h"
#include "scenes/match/LocalFightLoseView.h"
#include "scenes/match/LocalFightWinView.h"
#include "scenes/match/LocalizedFormat.h"
#include "services/SettingData.h"
#include "services/UserInfo.h"
#include "tests/scenes/match/MatchTest.h"
#include "tests/support/ScreenBox.h"

namespace {

using platform::TouchScript;

// Extends the match fixture with a log of the three events the popups can send, so a test can
// check both which events came and in what order.
class GameOverViewTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    for (const char* name : {"EV_SHARE", "EV_SAVE", "EV_RESET"}) {
      // The listeners write into this fixture through the captured pointer, so they must not
      // outlive it. An event that carries a payload fails the running test as soon as it arrives.
      director().getEventDispatcher().addCustomListener(name, [this](platform::CustomEvent& e) {
        EXPECT_FALSE(e.hasPayload());
        heard.push_back(e.getName());
      });
    }
    SettingData::getInstance();  // passes the effects switch (on) to the sounds
    // Emptied last, after the settings have been passed on, so that a test's log starts without
    // calls made during set-up.
    platform::HeadlessAudioEngine::getDefault().clearCalls();
  }
  // The board picture a game scene leaves in the texture cache.
  static void captureBoard() {
    platform::Image* image = platform::Image::createBlank(700, 780);
    platform::TextureCache::getInstance().addImage(image, GameOverView::captureKey());
    // Gives up the reference that createBlank handed out. The views look the picture up in the
    // cache by key, so the image itself is not needed here any more.
    image->release();
  }
  // A null image or one without a texture gives "", so a failed cast in the caller shows up as a
  // mismatch in the expectation instead of a crash.
  static std::string pictureOf(const platform::ImageView* image) {
    return image && image->getTexture() ? image->getTexture()->getKey() : "";
  }
  static bool endsWith(const std::string& text, const std::string& tail) {
    // The length check must come first: the sizes are unsigned, so a 5-character text with a
    // 7-character tail would wrap round to a huge offset, and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  }
  UserInfo& user() { return *UserInfo::getInstance(); }

  std::vector<std::string> heard;
};

// One row of the table below. The view is built through a function, not stored ready-made, because
// building a view can already count a result, and each one should be made inside its own trace.
struct ViewCase {
  const char* name;
  std::function<GameOverView*()> make;
  const char* sound;
  const char* picture;
  const char* left;  // "" for none
  const char* right;
  bool save;
};

TEST_F(GameOverViewTest, EachViewShowsItsResultButtonsAndSound) {
  const ViewCase cases[] = {
      {"FightWinView", [] { return FightWinView::create(); }, "Win.mp3", "win", "back to home", "continue game", true},
      {"FightLoseView", [] { return FightLoseView::create(); }, "Lose.mp3", "lost", "back to home", "continue game",
       true},
      {"FightDrawView", [] { return FightDrawView::create(); }, "Draw.mp3", "draw", "back to home", "continue game",
       true},
      {"ChallengeWinView", [] { return ChallengeWinView::create(4); }, "Win.mp3", "win", "", "Close", true},
      {"ChallengeLoseView", [] { return ChallengeLoseView::create(4); }, "Lose.mp3", "lost", "Leave", "Challenge again",
       true},
      {"LocalFightWinView", [] { return LocalFightWinView::create(); }, "Win.mp3", "win", "back to home",
       "continue game", true},
      {"LocalFightLoseView", [] { return LocalFightLoseView::create(); }, "Lose.mp3", "lost", "back to home",
       "continue game", true},
      {"LocalFightDrawView", [] { return LocalFightDrawView::create(); }, "Draw.mp3", "draw", "back to home",
       "continue game", true},
      {"BeginnerWinView", [] { return BeginnerWinView::create(); }, "Win.mp3", "win", "back to home", "continue game",
       false},
      {"BeginnerLoseView", [] { return BeginnerLoseView::create(); }, "Lose.mp3", "lost", "back to home",
       "continue game", false},
      {"BeginnerDrawView", [] { return BeginnerDrawView::create(); }, "Draw.mp3", "draw", "back to home",
       "continue game", false},
  };
  const platform::Rect safe = director().getSafeAreaRect();
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the sounds of the previous row, so that exactly one effect is expected from this view.
    platform::HeadlessAudioEngine::getDefault().clearCalls();
    GameOverView* view = show(c.make());
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> played = effectsPlayed();
    // Must be an assertion and not an expectation, since the next line reads the first element. A
    // failure here ends the whole test, so later rows are not tried.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(endsWith(played[0], c.sound)) << played[0];

    // The message text is a child of the result picture, so the picture is reached through the
    // text's parent.
    EXPECT_TRUE(endsWith(pictureOf(dynamic_cast<platform::ImageView*>(view->getMessageText()->getParent())),
                         std::string("common/B6pic_") + c.picture + "@3x.png"));
    EXPECT_EQ(view->getInnerBox()->getBackGroundImage(), nullptr) << "no box behind the elements";

    // Tests the first character: for "" that is the terminating zero, which means no left button
    // is expected.
    if (*c.left) {
      ASSERT_NE(view->getLeftButton(), nullptr);
      EXPECT_EQ(view->getLeftButton()->getTitleText(), text(c.left));
    } else {
      EXPECT_EQ(view->getLeftButton(), nullptr);
    }
    ASSERT_NE(view->getRightButton(), nullptr);
    EXPECT_EQ(view->getRightButton()->getTitleText(), text(c.right));
    platform::Node* row = view->getRightButton()->getParent();
    const platform::Size right = view->getRightButton()->getContentSize();
    // With two buttons the row is two button widths plus a gap of 84, so buttons 300 wide would
    // need a row of 684. With one button the row is exactly that button's size.
    EXPECT_EQ(row->getContentSize(), *c.left ? platform::Size(2 * right.width + 84, right.height) : right);

    platform::Button* share = view->getShareButton();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->getTitleText(), text("Share Chessbook"));
    EXPECT_EQ(share->getPosition(), platform::Point(safe.getMaxX() - 20, safe.getMaxY() - 20));
    EXPECT_EQ(view->getSaveButton() != nullptr, c.save);
    if (c.save) {
      EXPECT_EQ(view->getSaveButton()->getTitleText(), text("Save Chessbook"));
      // The save button's x is the share button's x less that button's width and a gap of 30. With
      // a safe right edge at 1000 and a share button 200 wide, share stands at 980 and save at
      // 750.
      EXPECT_EQ(view->getSaveButton()->getPosition(),
                platform::Point(safe.getMaxX() - 20 - share->getContentSize().width - 30, safe.getMaxY() - 20));
    }
    // Taken off before the next row, so that popups do not pile up on the scene.
    view->removeFromParent();
  }
}

// The share and save buttons stand at the top right over the opponent's
// header at the top left (placed as the game tables place it): they cover
// none of its pictures and texts, for the longest level names, the last gate
// and the LAN clock, and for the far player's turned header of the
// two-player table.
TEST_F(GameOverViewTest, ShareAndSaveCoverNothingOfTheOpponentsHeader) {
  struct HeaderCase {
    std::string name;
    std::function<platform::Widget*()> make;
    bool turned;  // the two-player table's far header: anchor (1, 0), turned by 180 degrees
  };
  // All cases are listed before any of them runs, so each maker sets its level itself, just before
  // it creates the header. Setting it in the listing loop would leave every header with the last
  // level. The loop variable is captured by value because it is gone by then.
  std::vector<HeaderCase> cases;
  for (int level = 0; level <= 7; ++level)
    cases.push_back({"level " + std::to_string(level),
                     [level] {
                       UserInfo::getInstance()->setUserLevel(level);
                       return EnemyHeaderView::create(Piece::BLACK);
                     },
                     false});
  for (int level = 0; level <= 6; ++level)
    cases.push_back({"beginner level " + std::to_string(level),
                     [level] {
                       UserInfo::getInstance()->setBeginnerUserLevel(level);
                       return BeginnerEnemyHeaderView::create(Piece::BLACK);
                     },
                     false});
  cases.push_back({"gate 300",
                   [] {
                     ChallengeEnemyHeaderView* header = ChallengeEnemyHeaderView::create(Piece::BLACK);
                     // A failed creation is passed on as null, for the assertion in the loop below
                     // to report.
                     if (header != nullptr) header->setLevel(300);
                     return header;
                   },
                   false});
  cases.push_back({"LAN opponent", [] { return LANEnemyHeaderView::create(Piece::BLACK); }, false});
  cases.push_back({"far player", [] { return LANSelfHeaderView::create(Piece::BLACK); }, true});

  const platform::Point origin = scene->getDesignOrigin();
  const platform::Size size = scene->getDesignSize();
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Widget* header = c.make();
    ASSERT_NE(header, nullptr);
    // Both anchors make the header fill the same area, right and down from the top left corner.
    // Anchored at (1, 0) it spans -w to 0 across and 0 to h upwards; the half turn about that
    // point maps this to 0 to w and -h to 0, just as anchor (0, 1) does unturned.
    header->setAnchorPoint(c.turned ? platform::Point(1, 0) : platform::Point(0, 1));
    if (c.turned) header->setRotation(180);
    header->setPosition(origin.x, origin.y + size.height - 20);
    scene->addUIChild(header);
    director().step();
    // Made after the header because a win can raise the user's level, which must not change the
    // header under test. The next case sets its own level again.
    GameOverView* view = show(FightWinView::create());
    ASSERT_NE(view, nullptr);
    std::vector<platform::Widget*> parts = platform::SceneInspector::findAllOf<platform::Widget>(*header);
    // Keeps the overlap loop from passing merely because the header has hardly any parts to
    // compare.
    ASSERT_GE(parts.size(), 3u);
    for (platform::Button* button : {view->getShareButton(), view->getSaveButton()}) {
      ASSERT_NE(button, nullptr);
      const platform::Rect pressable = screenBox(*button);
      for (platform::Widget* part : parts) {
        // The header's own box is left out: the buttons may lie over its empty area, only not over
        // the pictures and texts within it.
        if (part == header) continue;
        // Null for a part that is not a text; used only to word the failure message.
        auto* words = dynamic_cast<platform::Text*>(part);
        EXPECT_FALSE(boxesOverlap(pressable, screenBox(*part)))
            << button->getTitleText() << " covers " << (words ? "\"" + words->getString() + "\"" : "a picture");
      }
    }
    view->removeFromParent();
    header->removeFromParent();
  }
}

// With a count of 2 already stored, this win lifts the level from 3 to 4. The message must name
// level 4, so the level has to be raised before the text is filled in.
TEST_F(GameOverViewTest, FightWinCountsAndNamesTheNewLevel) {
  user().setUserLevel(3);
  user().setFightSceneWinCont(2);
  GameOverView* view = show(FightWinView::create());
  EXPECT_EQ(user().getUserLevel(), 4);
  EXPECT_EQ(user().getFightSceneWin(), 1);
  EXPECT_EQ(view->getMessageText()->getString(),
            LocalizedFormat::fill(text("FightContWinString"), "%s", text("level_4")));
}

// The counters are read again only after all the other views have been shown, so a beginner, local
// or challenge view that added to the ordinary fight's results would be noticed: its draws must
// still be 1, its wins and losses 0.
TEST_F(GameOverViewTest, OnlyTheirOwnModesCountResults) {
  show(FightDrawView::create());
  EXPECT_EQ(user().getFightSceneDraw(), 1);
  show(BeginnerDrawView::create());
  EXPECT_EQ(user().getBeginnerSceneDraw(), 1);
  show(BeginnerLoseView::create());
  EXPECT_EQ(user().getBeginnerSceneLose(), 1);
  show(LocalFightWinView::create());
  show(LocalFightLoseView::create());
  show(LocalFightDrawView::create());
  show(ChallengeWinView::create(3));
  show(ChallengeLoseView::create(3));
  EXPECT_EQ(user().getFightSceneWin(), 0);
  EXPECT_EQ(user().getFightSceneLose(), 0);
  EXPECT_EQ(user().getFightSceneDraw(), 1);
}

TEST_F(GameOverViewTest, ChallengeViewsShowTheGateNumber) {
  GameOverView* view = show(ChallengeLoseView::create(12));
  EXPECT_EQ(view->getMessageText()->getString(), LocalizedFormat::fill(text("GateNumber"), "%d", "12"));
  // Guards the comparison above: if the localized text had no "%d", both sides would be equal
  // without showing any number.
  EXPECT_NE(view->getMessageText()->getString().find("12"), std::string::npos);
}

TEST_F(GameOverViewTest, BoardPictureComesFromTheCaptureKeyWhenThere) {
  // The view without a picture has to come first, because the cached picture would be found by
  // every view made after captureBoard.
  GameOverView* without = show(FightLoseView::create());
  EXPECT_EQ(without->getBoardPicture(), nullptr);
  const float shortBox = without->getInnerBox()->getContentSize().height;

  captureBoard();
  GameOverView* with = show(FightLoseView::create());
  ASSERT_NE(with->getBoardPicture(), nullptr);
  EXPECT_EQ(pictureOf(with->getBoardPicture()), GameOverView::captureKey());
  // Both views are of the same kind, so the difference in height is due to the board alone: 1240 *
  // 0.713, about 884.
  EXPECT_FLOAT_EQ(with->getInnerBox()->getContentSize().height - shortBox, 1240 * 0.713f) << "the framed board";
  EXPECT_EQ(GameOverView::captureKey(), platform::FileUtils::getInstance()->getWritablePath() + "/capture.png");
}

// Two presses of save must give two events, so the button may not switch itself off after the
// first.
TEST_F(GameOverViewTest, ShareAndSaveDispatchOnEveryPress) {
  GameOverView* view = show(FightDrawView::create());
  TouchScript::tapNode(*view->getSaveButton());
  TouchScript::tapNode(*view->getSaveButton());
  TouchScript::tapNode(*view->getShareButton());
  EXPECT_EQ(heard, (std::vector<std::string>{"EV_SAVE", "EV_SAVE", "EV_SHARE"}));
  EXPECT_TRUE(isShown(view)) << "the popup stays until its scene goes";
}

TEST_F(GameOverViewTest, ContinueRestartsOnALaterFrame) {
  // The function type is spelled out for both elements because two lambdas have different types,
  // and the braced list needs a single one.
  for (const std::function<GameOverView*()>& make :
       {std::function<GameOverView*()>([] { return FightWinView::create(); }),
        std::function<GameOverView*()>([] { return ChallengeLoseView::create(2); })}) {
    heard.clear();
    GameOverView* view = show(make());
    const platform::Point centre = view->getRightButton()->convertToWorldSpace(
        platform::Point(view->getRightButton()->getContentSize().width / 2, 75));
    // Down and up are sent separately, so that the test itself decides how many frames pass: after
    // the first step nothing may have been heard, after the second the reset must be there.
    TouchScript::touchDown(centre);
    TouchScript::touchUp(centre);
    director().step();
    EXPECT_TRUE(heard.empty()) << "not inside the button's handler";
    director().step();
    EXPECT_EQ(heard, std::vector<std::string>{"EV_RESET"});
    view->removeFromParent();
  }
}

// The stack is the fixture's scene, then middle, then top. Closing the popup on top must leave
// middle running, which then carries the second popup; its home button must lead to the fixture's
// scene. The popups are added by hand because each has to sit in the scene that is running at that
// moment.
TEST_F(GameOverViewTest, HomeGoesToTheRootAndCloseGoesOneBack) {
  auto* middle = MatchTestScene::create();
  auto* top = MatchTestScene::create();
  director().pushScene(middle);
  director().pushScene(top);
  director().step();
  GameOverView* close = ChallengeWinView::create(1);
  top->addPopupChild(close);
  director().step();
  TouchScript::tapNode(*close->getRightButton());
  director().step();
  EXPECT_EQ(director().getRunningScene(), middle);

  GameOverView* home = FightWinView::create();
  middle->addPopupChild(home);
  director().step();
  TouchScript::tapNode(*home->getLeftButton());
  director().step();
  EXPECT_EQ(director().getRunningScene(), scene);
}

TEST_F(GameOverViewTest, VibratesOnEnteringWhenVibrationIsOn) {
  for (bool on : {true, false}) {
    SettingData::getInstance()->setVibrateEnabled(on);
    platform::HostDevice& device = platform::HostDevice::getInstance();
    // The device's list keeps growing over both rounds, so only the entries after this mark are
    // compared: one of 0.4 with vibration on, none with it off.
    const size_t before = device.getVibrations().size();
    GameOverView* view = FightLoseView::create();
    EXPECT_EQ(device.getVibrations().size(), before) << "not before it is shown";
    show(view);
    // Copied once, so that both iterators below belong to the same vector.
    const std::vector<float> all = device.getVibrations();
    EXPECT_EQ(std::vector<float>(all.begin() + before, all.end()),
              on ? std::vector<float>{0.4f} : std::vector<float>{});
  }
}

}  // namespace
