// The lesson map: lessons shown by progress, hearts spent on opening a
// lesson and coming back every 900 s (also while away), the heart board and
// the rewarded advertisement that gives a heart.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "platform/TextureCache.h"
#include "scenes/beginner/AdConfirmView.h"
#include "scenes/beginner/BeginnerMap.h"
#include "scenes/beginner/BeginnerMapScene.h"
#include "scenes/beginner/BeginnerSceneL1.h"
#include "services/UserData.h"
#include "tests/scenes/beginner/BeginnerTest.h"
#include "ui/PopupMessage.h"

namespace {

constexpr long long kT0 = 1700000000;  // a start of a refill period

// Fixture in which a test holds the time in its own hands. The map reads `now` through a lambda
// that captures the fixture, so assigning `now` reaches a map that is already pushed. Running the
// director advances frames and actions but leaves `now` alone; a test that needs both to move must
// move both.
class BeginnerMapTest : public BeginnerTest {
 protected:
  // Stored hearts and refill start, then the map pushed on a clock that
  // reads `now`.
  BeginnerMapScene* pushMap(int hearts = -1, long long t0 = -1) {
    // A negative argument leaves the stored key untouched, which is how pushMap() without
    // arguments shows a first start. kT0 fits the cast below, as 1700000000 is under 2^31 - 1.
    if (hearts >= 0) UserData::getInstance()->setIntegerForKey(BeginnerMapScene::STARS_KEY, hearts);
    if (t0 >= 0) UserData::getInstance()->setIntegerForKey(BeginnerMapScene::TIME_KEY, static_cast<int>(t0));
    BeginnerMapScene* map = BeginnerMapScene::create();
    EXPECT_NE(map, nullptr);
    if (map == nullptr) return nullptr;
    // Must come before the scene is pushed: the hearts regained while away are worked out from the
    // clock, and the expectations hold only if that clock is `now`.
    map->setClock([this] { return now; });
    director().pushScene(map);
    director().step();
    return map;
  }
  // The default of -1 keeps "never written" apart from 0, which is itself stored once a countdown
  // has filled the hearts.
  static int storedTime() { return UserData::getInstance()->getIntegerForKey(BeginnerMapScene::TIME_KEY, -1); }
  static int storedHearts() { return UserData::getInstance()->getIntegerForKey(BeginnerMapScene::STARS_KEY, -1); }
  static std::string label(const BeginnerMapScene* map) { return map->getHeartLabel()->getString(); }
  static std::string clock(const BeginnerMapScene* map) { return map->getCountdown()->getString(); }
  static bool counting(const BeginnerMapScene* map) { return map->getCountdown()->getNumberOfRunningActions() > 0; }
  static void openLesson(const BeginnerMapScene* map, int index) { tap(*map->getMap()->getItems().at(index).button); }
  static AdConfirmView* offer() {
    std::vector<AdConfirmView*> views = shown<AdConfirmView>();
    return views.empty() ? nullptr : views.back();
  }
  // Sends the results in the given order, then runs a single step. Whatever the map does after a
  // delay is still to come, so callers run the clock on before looking for the heart.
  void reward(const char* placement, std::vector<int> codes) {
    for (int code : codes) Ads::getInstance()->dispatchAdsResult(placement, code, "");
    director().step();
  }

  long long now = kT0;
};

TEST_F(BeginnerMapTest, FirstStartHoldsThreeHeartsAndNoRefill) {
  BeginnerMapScene* map = pushMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getHearts(), 3);
  EXPECT_EQ(label(map), "3/3");
  EXPECT_EQ(clock(map), "00:00");
  EXPECT_FALSE(counting(map));
  EXPECT_EQ(storedTime(), -1) << "no refill period was started";
  EXPECT_EQ(storedHearts(), 3);
  // Only the last two calls are compared, so earlier ones do not disturb the test, while the order
  // REWARD before VIDEO is kept.
  const Lines inits = host->calls("initAds");
  ASSERT_GE(inits.size(), 2u);
  EXPECT_EQ(Lines(inits.end() - 2, inits.end()), (Lines{"initAds REWARD", "initAds VIDEO"}));
}

TEST_F(BeginnerMapTest, LessonsAreTickedOpenOrLockedByProgress) {
  struct Case {
    int progress;
    int ticked;  // lessons 0 .. ticked-1 carry a tick
    int open;    // lessons 0 .. open-1 can be touched
  };
  // Progress n ticks lessons 0 to n-1 and opens lesson n as well. With 3, lessons 0, 1 and 2 are
  // ticked and 3 is open without a tick; with 9, all ten are open and only the last has no tick.
  for (const Case& c : {Case{0, 0, 1}, Case{3, 3, 4}, Case{9, 9, 10}}) {
    SCOPED_TRACE(c.progress);
    UserData::getInstance()->setIntegerForKey("BeginnerScene.PROGRESS", c.progress);
    // The progress was written straight into the storage, so the UserInfo of an earlier round is
    // dropped to have the new value read.
    UserInfo::resetForTesting();
    BeginnerMapScene* map = pushMap();
    ASSERT_NE(map, nullptr);
    const auto& items = map->getMap()->getItems();
    ASSERT_EQ(items.size(), 10u);
    for (const auto& entry : items) {
      EXPECT_EQ(entry.second.check->isVisible(), entry.first < c.ticked) << entry.first;
      EXPECT_EQ(entry.second.button->isEnabled(), entry.first < c.open) << entry.first;
      EXPECT_EQ(entry.second.button->getOpacity(), entry.first < c.open ? 255 : BeginnerMap::LOCKED_OPACITY);
    }
    director().popScene();
    director().runFrames(2);
  }
}

TEST_F(BeginnerMapTest, PathZigZagsUpFromTheBottomLeft) {
  BeginnerMapScene* map = pushMap();
  const BeginnerMap* path = map->getMap();
  // Three pages less a quarter for ten lessons; twelve points.
  EXPECT_FLOAT_EQ(path->getInnerContainerSize().height, 2.75f * 1920);
  ASSERT_EQ(path->getPoints().size(), 12u);
  EXPECT_EQ(path->getPoints()[0], platform::Point(284, 500));
  // One point to the next is 480 higher, so lesson index 5 lies at 500 + 5 * 480 = 2900, the
  // height used below.
  EXPECT_EQ(path->getPoints()[1], platform::Point(824, 980));
  EXPECT_EQ(path->getInnerContainerPosition().y, 0) << "progress 0 shows the bottom";
  map->getMap()->jumpToProgress(5);
  // Lesson 6 at y 2900 is centred: the inner container is moved down by 2900 - 960.
  EXPECT_FLOAT_EQ(path->getInnerContainerPosition().y, -(2900.0f - 960));
  // 11 is still a valid index into the twelve points but not into the ten lessons, so the result
  // shows that the lessons set the range. The path stands at lesson 6 beforehand, which makes the
  // 0 a real move back.
  map->getMap()->jumpToProgress(11);
  EXPECT_EQ(path->getInnerContainerPosition().y, 0) << "outside the lessons: the bottom";
}

TEST_F(BeginnerMapTest, OpeningALessonSpendsAHeartAndStartsTheRefill) {
  BeginnerMapScene* map = pushMap();
  openLesson(map, 0);
  openLesson(map, 0);  // a second tap while the heart flies
  EXPECT_EQ(map->getHearts(), 2);
  EXPECT_EQ(label(map), "2/3");
  EXPECT_EQ(storedHearts(), 2);
  // The hearts were full until now, so spending one starts the period at the moment of the tap.
  EXPECT_EQ(storedTime(), kT0);
  EXPECT_EQ(clock(map), "15:00");
  // The two runs stand on either side of the 0.3 s delay: after 0.2 s the map still runs, after
  // 0.35 s the lesson does.
  director().runFor(0.2f);
  EXPECT_EQ(director().getRunningScene(), map);
  director().runFor(0.15f);
  EXPECT_NE(dynamic_cast<BeginnerSceneL1*>(director().getRunningScene()), nullptr) << "opened 0.3 s later";
  EXPECT_FALSE(counting(map)) << "the countdown stops while the map is covered";
  // 900 - 62 = 838 s are left, which is 13:58. The clock then stays still while the director runs,
  // so the step to 13:57 comes from the countdown's own ticking and not from reading the time
  // again.
  now += 62;
  director().popScene();
  director().runFrames(2);
  EXPECT_EQ(director().getRunningScene(), map);
  EXPECT_EQ(map->getHearts(), 2) << "one heart for one lesson";
  EXPECT_EQ(clock(map), "13:58") << "the time away counts";
  director().runFor(1.05f);
  EXPECT_EQ(clock(map), "13:57") << "once a second";
}

TEST_F(BeginnerMapTest, WithoutHeartsALessonOffersTheAdvertisement) {
  BeginnerMapScene* map = pushMap(0, kT0);
  openLesson(map, 0);
  // Longer than the 0.3 s an opening takes, so a lesson opened by mistake would be on show by now.
  director().runFor(0.5f);
  EXPECT_EQ(director().getRunningScene(), map);
  AdConfirmView* ask = offer();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->getMessage()->getString(), text("Watch the advertisement to get \"red heart\"?"));
}

TEST_F(BeginnerMapTest, HeartsComeBackForTheTimeSpentAway) {
  struct Case {
    int hearts;
    long long away;
    int heartsAfter;
    long long timeAfter;
    std::string clockAfter;
    bool counts;
  };
  // Whole periods become hearts and the rest carries over. After 1000 s one heart is added, the
  // start moves by 900 and 900 - 100 = 800 s remain, or 13:20. After 2000 s two hearts fill the
  // board, so nothing counts although the start still moves by 1800. After 899 s no heart is due
  // and one second is left.
  for (const Case& c : {Case{1, 1000, 2, kT0 + 900, "13:20", true}, Case{1, 2000, 3, kT0 + 1800, "00:00", false},
                        Case{0, 899, 0, kT0, "00:01", true}, Case{2, 0, 2, kT0, "15:00", true}}) {
    SCOPED_TRACE(c.away);
    now = kT0 + c.away;
    BeginnerMapScene* map = pushMap(c.hearts, kT0);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getHearts(), c.heartsAfter);
    EXPECT_EQ(storedTime(), c.timeAfter);
    EXPECT_EQ(clock(map), c.clockAfter);
    EXPECT_EQ(counting(map), c.counts);
    director().popScene();
    director().runFrames(2);
  }
}

TEST_F(BeginnerMapTest, AFinishedCountdownGivesAHeartAndGoesOnBelowTheMaximum) {
  // One second before the end of the period, so a single tick finishes the countdown.
  now = kT0 + 899;
  BeginnerMapScene* map = pushMap(1, kT0);
  now = kT0 + 900;
  director().runFor(1.05f);
  EXPECT_EQ(map->getHearts(), 2);
  EXPECT_EQ(clock(map), "15:00");
  EXPECT_EQ(storedTime(), kT0 + 900);
  // Set before the long run, because the map reads the clock when the countdown ends. The run
  // itself is what makes the 900 ticks pass.
  now = kT0 + 1800;
  director().runFor(900);
  EXPECT_EQ(map->getHearts(), 3);
  EXPECT_EQ(clock(map), "00:00");
  EXPECT_FALSE(counting(map));
  // A countdown that fills the hearts clears the start to 0, unlike filling up on entering, where
  // the start keeps its advanced value.
  EXPECT_EQ(storedTime(), 0);
  EXPECT_EQ(storedHearts(), 3);
}

TEST_F(BeginnerMapTest, AClockSetBackNeitherTakesHeartsNorCountsBeyondAPeriod) {
  // The elapsed time is -5000 s. The map is expected to restart the period at the present time,
  // giving a full 15:00 instead of a wait of 5900 s, and to leave the heart in place.
  now = kT0 - 5000;
  BeginnerMapScene* map = pushMap(1, kT0);
  EXPECT_EQ(map->getHearts(), 1);
  EXPECT_EQ(clock(map), "15:00");
  EXPECT_EQ(storedTime(), kT0 - 5000);
}

TEST_F(BeginnerMapTest, TheHeartBoardSaysWhenEveryHeartIsCollected) {
  BeginnerMapScene* map = pushMap();
  // An advertisement is ready, so the absence of showAds at the end is due to the full hearts and
  // not to an empty stock.
  host->setLoaded({"REWARD"});
  tap(*map->getHeartBoard());
  AdConfirmView* full = offer();
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->getMessage()->getString(), text("You have collected all the \"red hearts\"!"));
  tap(*full->getOkButton());
  director().step();
  EXPECT_EQ(offer(), nullptr);
  EXPECT_TRUE(host->calls("showAds").empty()) << "OK only closes it";
}

TEST_F(BeginnerMapTest, AWatchedAdvertisementGivesAHeartOnClosing) {
  struct Case {
    const char* loaded;
    std::vector<int> codes;
    int hearts;
  };
  // ADS_HIDDEN is the result that matters: each list holding it leads to 3 hearts, and the one
  // without it stays at 2.
  for (const Case& c : {Case{"REWARD", {ADS_REWARDED, ADS_HIDDEN}, 3}, Case{"VIDEO", {ADS_REWARDED, ADS_HIDDEN}, 3},
                        // Closing gives the heart whether or not the rewarded result came first.
                        Case{"REWARD", {ADS_HIDDEN}, 3}, Case{"REWARD", {ADS_SHOWN, ADS_OPENED}, 2}}) {
    SCOPED_TRACE(std::string(c.loaded) + " " + std::to_string(c.codes.size()));
    // A new fake starts with an empty call list, so the showAds check below sees this round's call
    // alone.
    host = std::make_unique<MatchHostFake>();
    BeginnerMapScene* map = pushMap(2, kT0);
    const platform::RefPtr<BeginnerMapScene> keep(map);  // looked at after it has left
    host->setLoaded({c.loaded});
    tap(*map->getHeartBoard());
    ASSERT_NE(offer(), nullptr);
    tap(*offer()->getOkButton());
    EXPECT_EQ(host->calls("showAds"), (Lines{std::string("showAds ") + c.loaded}));
    reward(c.loaded, c.codes);
    EXPECT_EQ(map->getHearts(), 2) << "given 0.1 s after closing";
    director().runFor(0.15f);
    EXPECT_EQ(map->getHearts(), c.hearts);
    if (c.hearts == 3) {
      EXPECT_EQ(clock(map), "00:00");
      EXPECT_FALSE(counting(map));
    }
    director().popScene();
    director().runFrames(2);
    // Both results arrive after the map was popped, and the run that follows outlasts the 0.1 s
    // delay. The round that ended with 2 hearts tells most, as it still has room for a third.
    reward(c.loaded, {ADS_REWARDED, ADS_HIDDEN});
    director().runFor(0.2f);
    EXPECT_EQ(map->getHearts(), c.hearts) << "a late result after leaving does nothing";
  }
}

TEST_F(BeginnerMapTest, NoAdvertisementLoadedSaysSo) {
  BeginnerMapScene* map = pushMap(1, kT0);
  host->setLoaded({});
  tap(*map->getHeartBoard());
  tap(*offer()->getOkButton());
  EXPECT_EQ(shown<PopupMessage>().size(), 1u);
  EXPECT_TRUE(host->calls("showAds").empty());
  EXPECT_EQ(map->getHearts(), 1);
}

TEST_F(BeginnerMapTest, ProgressMadeInALessonMovesThePathOnReturn) {
  BeginnerMapScene* map = pushMap();
  openLesson(map, 0);
  director().runFor(0.5f);
  ASSERT_NE(director().getRunningScene(), map);
  // Capturing starts once the lesson is open, so the single achievement line counted below was
  // written on or after the progress change.
  platform::LogCapture log;
  UserInfo::getInstance()->setBeginnerProgress(1);
  director().popScene();
  director().runFrames(2);
  EXPECT_EQ(map->getMap()->getProgress(), 1);
  EXPECT_TRUE(map->getMap()->getItems().at(0).check->isVisible());
  EXPECT_TRUE(map->getMap()->getItems().at(1).button->isEnabled());
  EXPECT_EQ(log.count("analytics: LogEventUnlockAchievement(BeginnerMapScene1)"), 1);
}

TEST_F(BeginnerMapTest, ALessonThatCannotBeMadeCostsNoHeart) {
  // Progress 9 opens the tenth lesson, index 9, which is the one that needs a computer player.
  UserData::getInstance()->setIntegerForKey("BeginnerScene.PROGRESS", 9);
  UserInfo::resetForTesting();
  BeginnerMapScene* map = pushMap();
  // The handicap lesson cannot be made without its computer player.
  map->setComputerMaker([]() -> AIPlayer* { return nullptr; });
  openLesson(map, 9);
  director().runFor(0.5f);
  EXPECT_EQ(director().getRunningScene(), map);
  EXPECT_EQ(map->getHearts(), 3);
}

TEST_F(BeginnerMapTest, PreloadAnswersOnceAllThirteenPicturesAreIn) {
  // The second round checks that a finished preload leaves the counter ready for another one, even
  // with the pictures loaded before.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int done = 0;
    BeginnerMapScene::preload([&done] { ++done; });
    ASSERT_TRUE(pumpUntil([&] { return done > 0; }, 10));
    // The extra frames give a repeated callback time to show itself; the count must still be 1.
    director().runFrames(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(BeginnerMapScene::preload_counter, 0);
    EXPECT_NE(platform::TextureCache::getInstance().getTextureForKey("common/beginner/E1.10pk@3x.png"), nullptr);
  }
}

}  // namespace
