/*
 * Drives the match header views the way a game does and reads back what the player would see: move
 * counts, countdowns, clocks, blinking side icons, levels and the place of each part. A test puts
 * a view on the fixture's scene, announces turns with EV_WHITE_START and EV_BLACK_START, and runs
 * frames on the test director to let seconds pass. A view hears events and counts time only while
 * it is on the stage, so it has to be added before the events that matter. The user's level comes
 * from the shared UserInfo and has to be set before the view reads it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/CustomEvent.h"
#include "platform/SceneInspector.h"
#include "scenes/match/BeginnerEnemyHeaderView.h"
#include "scenes/match/ChallengeEnemyHeaderView.h"
#include "scenes/match/ChallengeSelfHeaderView.h"
#include "scenes/match/EnemyHeaderView.h"
#include "scenes/match/HeaderViewKit.h"
#include "scenes/match/LANEnemyHeaderView.h"
#include "scenes/match/LANSelfHeaderView.h"
#include "scenes/match/LocalizedFormat.h"
#include "scenes/match/SelfHeaderView.h"
#include "services/UserData.h"
#include "services/UserInfo.h"
#include "tests/scenes/match/MatchTest.h"

namespace {

// The size check comes first because the subtraction is unsigned: with a 3-character text and a
// 5-character tail it would wrap, and compare would throw.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string pictureOf(const platform::ImageView* image) {
  return image->getTexture() ? image->getTexture()->getKey() : "";
}

class HeaderViewTest : public MatchTest {
 protected:
  template <class View>
  View* show(Piece::Side side) {
    View* view = View::create(side);
    EXPECT_NE(view, nullptr);
    scene->addChild(view);
    return view;
  }
  // Whole seconds of frames, a second at a time: one long run of frames
  // lets the test clock's float sum drift by more than a frame.
  static void wait(int seconds) {
    for (int i = 0; i < seconds; ++i) director().runFor(1.0f);
  }
  static void whiteStarts() { dispatch("EV_WHITE_START"); }
  static void blackStarts() { dispatch("EV_BLACK_START"); }
  static void turn(Piece::Side side) { side == Piece::WHITE ? whiteStarts() : blackStarts(); }
  std::string steps(int count) { return text("step:") + std::to_string(count); }
  std::string clock(const std::string& digits) { return text("time:") + digits; }
};

// ---- SelfHeaderView: move count ------------------------------------------

TEST_F(HeaderViewTest, MoveCountShowsTheOwnSidesMovesFromTheFirstTurnEvent) {
  struct Case {
    Piece::Side side;
    std::vector<int> shown;  // after white, black, white
  };
  // The counter goes 0, 1, 2 over the three events. White's numbers follow (step + 1) / 2 in whole
  // numbers, which gives 0, 1, 1; black's follow step / 2, which gives 0, 0, 1.
  for (const Case& c : {Case{Piece::WHITE, {0, 1, 1}}, Case{Piece::BLACK, {0, 0, 1}}}) {
    auto* view = show<SelfHeaderView>(c.side);
    whiteStarts();
    EXPECT_EQ(view->getStepText()->getString(), steps(c.shown[0]));
    blackStarts();
    EXPECT_EQ(view->getStepText()->getString(), steps(c.shown[1]));
    whiteStarts();
    EXPECT_EQ(view->getStepText()->getString(), steps(c.shown[2]));
    EXPECT_EQ(view->getStep(), 2);
    view->removeFromParent();
  }
}

TEST_F(HeaderViewTest, ResumedMoveCountContinuesFromInitStep) {
  auto* view = SelfHeaderView::create(Piece::WHITE);
  // initStep keeps one less than it is given, 11 here, because the turn event that opens the
  // resumed game adds it again.
  view->initStep(12);
  scene->addChild(view);
  whiteStarts();
  EXPECT_EQ(view->getStep(), 12);
  EXPECT_EQ(view->getStepText()->getString(), steps(6)) << "(11 + 1 + 1) / 2";

  // Zero gives -1, the counter of a new game, and a negative start is held at that same floor
  // instead of going to -6.
  for (int start : {0, -5}) {
    view->initStep(start);
    EXPECT_EQ(view->getStep(), -1) << start;
  }
}

TEST_F(HeaderViewTest, TakeBackLowersTheCounterButNotTheText) {
  struct Case {
    int counter, after;
  };
  // A take-back lowers the counter by three, two for the half-moves and one for the turn event
  // that follows: 5 becomes 2. From 0 and 1 it would fall below -1, so it stops there.
  for (const Case& c : {Case{0, -1}, Case{1, -1}, Case{2, -1}, Case{5, 2}}) {
    auto* self = show<SelfHeaderView>(Piece::WHITE);
    auto* challenge = show<ChallengeSelfHeaderView>(Piece::WHITE);
    self->initStep(c.counter);
    challenge->initStep(c.counter);
    whiteStarts();
    ASSERT_EQ(self->getStep(), c.counter);
    const std::string before = self->getStepText()->getString();
    dispatch("EV_REGRET");
    EXPECT_EQ(self->getStep(), c.after) << c.counter;
    EXPECT_EQ(challenge->getStep(), c.after) << c.counter;
    EXPECT_EQ(self->getStepText()->getString(), before) << "shown again at the next turn event";
    self->removeFromParent();
    challenge->removeFromParent();
  }
}

TEST_F(HeaderViewTest, TakeBackOfTwoHalfMovesShowsTheCountBeforeThem) {
  auto* view = show<SelfHeaderView>(Piece::WHITE);
  for (int i = 0; i < 3; ++i) {  // red moved, black moved, red to move: 2 red moves shown after the next
    whiteStarts();
    blackStarts();
  }
  whiteStarts();
  EXPECT_EQ(view->getStepText()->getString(), steps(3));
  // The counter falls from 6 to 3; the next event makes it 4, and (4 + 1) / 2 shows 2.
  dispatch("EV_REGRET");
  whiteStarts();  // two half-moves taken back, red to move again
  EXPECT_EQ(view->getStepText()->getString(), steps(2));
}

// ---- SelfHeaderView: countdown and clock ---------------------------------

TEST_F(HeaderViewTest, CountdownRunsOnlyForTheSideToMoveAndStopsAtZero) {
  auto* mine = show<SelfHeaderView>(Piece::WHITE);
  auto* theirs = show<SelfHeaderView>(Piece::BLACK);
  director().step();
  // A countdown starts by itself when its view appears, whichever side it belongs to. This event
  // is what holds black's at 60; without it both would run.
  whiteStarts();
  wait(1);
  EXPECT_EQ(mine->getCountdownText()->getString(), "59''");
  EXPECT_EQ(theirs->getCountdownText()->getString(), "60''");
  wait(59);
  EXPECT_EQ(mine->getCountdownText()->getString(), "00''");
  wait(30);
  EXPECT_EQ(mine->getCountdownText()->getString(), "00''") << "nothing happens at 0";
  EXPECT_EQ(mine->getCountdownText()->getCount(), 0);
  EXPECT_EQ(theirs->getCountdownText()->getString(), "60''");

  blackStarts();
  EXPECT_EQ(mine->getCountdownText()->getString(), "60''") << "frozen at 60 while the other side moves";
  wait(2);
  EXPECT_EQ(mine->getCountdownText()->getString(), "60''");
  EXPECT_EQ(theirs->getCountdownText()->getString(), "58''");
}

TEST_F(HeaderViewTest, CountdownAndClockStartWhenTheViewAppears) {
  auto* view = SelfHeaderView::create(Piece::BLACK);
  // The view has no parent during the next three seconds of frames, so the test holds a reference
  // until the scene takes over.
  view->retain();
  wait(3);  // not on stage yet: nothing counts
  scene->addChild(view);
  view->release();
  wait(2);
  EXPECT_EQ(view->getCountdownText()->getString(), "58''");
  EXPECT_EQ(view->getTime(), 2);
  EXPECT_EQ(view->getClockText()->getString(), clock("00:02"));
}

TEST_F(HeaderViewTest, ClockCountsOnFromSetTimeAndNeverStops) {
  auto* view = show<SelfHeaderView>(Piece::WHITE);
  // Half a tick is let pass so that setTime falls between two ticks. The next tick adds one to
  // 125, and 126 seconds read 02:06.
  director().runFor(0.5f);
  view->setTime(125);
  EXPECT_EQ(view->getClockText()->getString(), clock("00:00")) << "the text waits for the tick";
  director().runFor(0.5f);
  EXPECT_EQ(view->getClockText()->getString(), clock("02:06"));
  // Neither turn event resets or pauses the clock: it goes from 126 to 127, unlike the countdown.
  blackStarts();
  whiteStarts();
  wait(1);
  EXPECT_EQ(view->getTime(), 127);

  // 5999 seconds are 99:59. The next tick carries into a third minute digit, as the clock has no
  // hours.
  view->setTime(5999);
  wait(1);
  EXPECT_EQ(view->getClockText()->getString(), clock("100:00"));
}

// ---- Blink ----------------------------------------------------------------

TEST_F(HeaderViewTest, SideIconBlinksWhileItsSideIsToMove) {
  auto* view = show<EnemyHeaderView>(Piece::BLACK);
  platform::ImageView* icon = view->getSideIcon();
  EXPECT_FALSE(icon->isVisible()) << "hidden until the first turn";
  blackStarts();
  blackStarts();  // re-announced, as after a take-back answer
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->getNumberOfRunningActions(), 1u) << "the blink is restarted, not doubled";
  // The fade takes a second down to 76 and a second back to 255, so being below 255 half a second
  // later proves that a new round has begun.
  wait(1);
  EXPECT_EQ(icon->getOpacity(), 76);
  wait(1);
  EXPECT_EQ(icon->getOpacity(), 255);
  director().runFor(0.5f);
  EXPECT_LT(icon->getOpacity(), 255) << "for ever";

  whiteStarts();
  EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
}

// ---- LAN views ------------------------------------------------------------

TEST_F(HeaderViewTest, LanClockIsTheSidesThinkingTime) {
  for (bool mirrored : {false, true}) {
    // LANSelfHeaderView converts to LANEnemyHeaderView, so one pointer type serves both, and the
    // same steps check the plain and the mirrored view.
    LANEnemyHeaderView* view =
        mirrored ? show<LANSelfHeaderView>(Piece::WHITE) : show<LANEnemyHeaderView>(Piece::WHITE);
    EXPECT_FALSE(view->getSideIcon()->isVisible()) << "starts inactive";
    wait(3);
    EXPECT_EQ(view->getClockText()->getSeconds(), 0);
    whiteStarts();
    // Seven seconds of white's turn leave 60 - 7 = 53 on the countdown and 7 on the clock. Black's
    // ten seconds change neither.
    wait(7);
    blackStarts();
    EXPECT_EQ(view->getCountdownText()->getString(), "53''");
    wait(10);
    EXPECT_EQ(view->getClockText()->getString(), clock("00:07"));
    EXPECT_EQ(view->getCountdownText()->getString(), "53''") << "inactive texts keep what they show";
    // A new turn starts the countdown afresh, while the clock adds up over turns and goes on from
    // 7 to 8.
    whiteStarts();
    EXPECT_EQ(view->getCountdownText()->getString(), "60''");
    wait(1);
    EXPECT_EQ(view->getClockText()->getString(), clock("00:08"));
    EXPECT_EQ(view->getCountdownText()->getString(), "59''");
    whiteStarts();  // re-announced: still one tick a second
    // A second timer started by the repeated event would count 8 + 3 + 3 = 14 instead of 11.
    wait(3);
    EXPECT_EQ(view->getClockText()->getSeconds(), 11);
    view->removeFromParent();
  }
}

// ---- Levels ---------------------------------------------------------------

TEST_F(HeaderViewTest, OpponentAvatarFollowsTheLevel) {
  // The index is the level: 0 and 1 share the first picture, 2 to 4 the second, 5 and 6 the third,
  // and 7 has its own.
  const char* pictures[] = {"head_level1.png", "head_level1.png", "head_level2.png", "head_level2.png",
                            "head_level2.png", "head_level3.png", "head_level3.png", "head_level4.png"};
  for (int level = 0; level <= 7; ++level) {
    UserInfo::getInstance()->setUserLevel(level);
    auto* view = show<EnemyHeaderView>(Piece::BLACK);
    EXPECT_TRUE(endsWith(pictureOf(view->getAvatar()), std::string("common/") + pictures[level])) << level;
    EXPECT_EQ(view->getLevelText()->getString(), text("level_" + std::to_string(level)));
    view->removeFromParent();
  }
}

TEST_F(HeaderViewTest, LevelChangeShowsTheLevelTheSceneStoredFirst) {
  // The scene listens before its children enter, so its listener runs first.
  director().getEventDispatcher().addCustomListener(
      "EV_LEVEL_CHANGE", [](platform::CustomEvent& e) { UserInfo::getInstance()->setUserLevel(*e.number()); }, scene);
  auto* view = show<EnemyHeaderView>(Piece::BLACK);
  // The payload is a pointer to this local, which is enough because the listeners run before
  // dispatchCustomEvent returns.
  int level = 5;
  director().getEventDispatcher().dispatchCustomEvent("EV_LEVEL_CHANGE", &level);
  EXPECT_TRUE(endsWith(pictureOf(view->getAvatar()), "common/head_level3.png"));
  EXPECT_EQ(view->getLevelText()->getString(), text("level_5"));
}

TEST_F(HeaderViewTest, StoredLevelOutOfRangeShowsTheNearestLevel) {
  // 12 is written straight to the store, past UserInfo's setter, and the reset makes UserInfo load
  // it anew. It is then shown as level 7, and -3 gets the picture of level 0.
  UserData::getInstance()->setIntegerForKey("UserLevel", 12);
  UserInfo::resetForTesting();
  auto* view = show<EnemyHeaderView>(Piece::BLACK);
  EXPECT_TRUE(endsWith(pictureOf(view->getAvatar()), "common/head_level4.png"));
  EXPECT_EQ(view->getLevelText()->getString(), text("level_7"));
  EXPECT_EQ(HeaderViewKit::avatarForLevel(-3), "common/head_level1.png");
}

TEST_F(HeaderViewTest, BeginnerOpponentShowsTheBeginnerLevel) {
  UserInfo::getInstance()->setBeginnerUserLevel(2);
  auto* view = show<BeginnerEnemyHeaderView>(Piece::BLACK);
  EXPECT_EQ(view->getLevelText()->getString(), text("beginner_level_2"));
  UserInfo::getInstance()->setBeginnerUserLevel(3);
  int level = 3;
  director().getEventDispatcher().dispatchCustomEvent("EV_LEVEL_CHANGE", &level);
  EXPECT_EQ(view->getLevelText()->getString(), text("beginner_level_3"));
  // For level 3 EnemyHeaderView would show head_level2.png; a beginner's opponent keeps the first
  // picture while its text changes.
  EXPECT_TRUE(endsWith(pictureOf(view->getAvatar()), "common/head_level1.png"));
}

TEST_F(HeaderViewTest, GateNumberFillsItsPlaceholder) {
  auto* view = show<ChallengeEnemyHeaderView>(Piece::BLACK);
  EXPECT_EQ(view->getLevelText()->getString(), "");
  view->setLevel(12);
  EXPECT_EQ(view->getLevelText()->getString(), LocalizedFormat::fill(text("GateNumber"), "%d", "12"));
  // fill leaves a text without its placeholder as it is, so the comparison above would hold even
  // if the number were lost. This line checks that the digits are there.
  EXPECT_NE(view->getLevelText()->getString().find("12"), std::string::npos);
}

// A replacement touches the first token only and reads no other percent sign, as the row with
// Expert shows. A text without the token, or an empty one, comes back unchanged.
TEST(LocalizedFormatTest, FillsByPlainSubstitution) {
  struct Case {
    const char* text;
    const char* token;
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"Challenge %d", "%d", "12", "Challenge 12"},
      {"第 %d 关", "%d", "3", "第 3 关"},
      {"No number here", "%d", "12", "No number here"},
      {"%s%n%x up to %s", "%s", "Expert", "Expert%n%x up to %s"},  // never a format
      {"100% sure: %d", "%d", "7", "100% sure: 7"},
      {"", "%s", "x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalizedFormat::fill(c.text, c.token, c.value), c.expected) << c.text;
}

// ---- Layout ---------------------------------------------------------------

TEST_F(HeaderViewTest, OpponentLayoutPutsTheLevelBesideTheAvatar) {
  UserInfo::getInstance()->setUserLevel(0);
  auto* view = show<EnemyHeaderView>(Piece::WHITE);
  const platform::Rect head = view->getAvatar()->getBoundingBox();
  const platform::Rect level = view->getLevelText()->getBoundingBox();
  const platform::Rect icon = view->getSideIcon()->getBoundingBox();
  const float wider = std::max(level.size.width, icon.size.width);
  EXPECT_EQ(view->getContentSize().width, 280 + wider);
  EXPECT_EQ(view->getContentSize().height, 280);
  EXPECT_EQ(view->getAnchorPoint().x, 0.5f);
  EXPECT_EQ(head.getMinX(), 0);
  EXPECT_EQ(level.getMinX(), head.getMaxX());
  EXPECT_EQ(level.getMaxY(), head.getMaxY() - 60);
  EXPECT_EQ(icon.getMinX(), level.getMinX());
  EXPECT_EQ(icon.getMaxY(), level.getMinY());
}

// The column is checked from the bottom up: move count level with the avatar's foot, then clock,
// countdown and icon, each box starting where the one below ends.
TEST_F(HeaderViewTest, PlayerLayoutStacksItsTextsLeftOfTheMirroredAvatar) {
  auto* view = show<SelfHeaderView>(Piece::WHITE);
  const platform::Rect head = view->getAvatar()->getBoundingBox();
  const platform::Rect step = view->getStepText()->getBoundingBox();
  const platform::Rect time = view->getClockText()->getBoundingBox();
  const platform::Rect countdown = view->getCountdownText()->getBoundingBox();
  const platform::Rect icon = view->getSideIcon()->getBoundingBox();
  EXPECT_TRUE(view->getAvatar()->isFlippedX());
  EXPECT_EQ(head.getMaxX(), view->getContentSize().width);
  EXPECT_EQ(step.getMaxX(), head.getMinX());
  EXPECT_EQ(step.getMinY(), head.getMinY());
  EXPECT_EQ(time.getMinY(), step.getMaxY());
  EXPECT_EQ(time.getMaxX(), step.getMaxX());
  EXPECT_EQ(countdown.getMinY(), time.getMaxY());
  EXPECT_EQ(countdown.getMaxX(), time.getMaxX());
  EXPECT_EQ(icon.getMinY(), countdown.getMaxY());
  EXPECT_EQ(icon.getMidX(), countdown.getMidX());
}

TEST_F(HeaderViewTest, MirroredLanLayoutPutsTheClockLeftOfTheAvatar) {
  auto* view = show<LANSelfHeaderView>(Piece::BLACK);
  const platform::Rect head = view->getAvatar()->getBoundingBox();
  const platform::Rect time = view->getClockText()->getBoundingBox();
  const platform::Rect countdown = view->getCountdownText()->getBoundingBox();
  const platform::Rect icon = view->getSideIcon()->getBoundingBox();
  EXPECT_TRUE(view->getAvatar()->isFlippedX());
  EXPECT_EQ(head.getMaxX(), view->getContentSize().width);
  EXPECT_EQ(time.getMaxX(), head.getMinX());
  EXPECT_EQ(time.getMinY(), head.getMinY());
  EXPECT_EQ(countdown.getMinY(), time.getMaxY());
  EXPECT_EQ(countdown.getMaxX(), time.getMaxX());
  EXPECT_EQ(icon.getMinY(), countdown.getMaxY());
  // The icon is flush right here, where SelfHeaderView centres it over the countdown.
  EXPECT_EQ(icon.getMaxX(), countdown.getMaxX());
}

// ---- Stage ----------------------------------------------------------------

TEST_F(HeaderViewTest, LeavingTheStageTakesItsEventNamesAlong) {
  auto* view = show<SelfHeaderView>(Piece::WHITE);
  int heard = 0;
  // The test's own listener shares the view's event name. When the view leaves, the name is
  // cleared as a whole, so this listener falls silent too.
  director().getEventDispatcher().addCustomListener("EV_WHITE_START", [&heard](platform::CustomEvent&) { ++heard; });
  whiteStarts();
  EXPECT_EQ(heard, 1);
  // Without this reference the view could be gone before getStep is read below.
  view->retain();
  view->removeFromParent();
  whiteStarts();
  EXPECT_EQ(heard, 1) << "every listener of the name goes, whoever added it";
  EXPECT_EQ(view->getStep(), 0) << "the view heard nothing off stage";
  view->release();
}

}  // namespace
