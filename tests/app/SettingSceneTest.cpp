// The settings screen: the five switches and what they drive, the rating,
// share and about rows, the link to the edition without advertisements, the
// banner while the screen runs, and the Exit button.
#include <gtest/gtest.h>

#include "app/AboutScene.h"
#include "app/ScreenFrame.h"
#include "app/SettingScene.h"
#include "game/table/Board.h"
#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/HeadlessAudioEngine.h"
#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "platform/RefPtr.h"
#include "scenes/match/FightScene.h"
#include "services/ServicesReset.h"
#include "services/SettingData.h"
#include "services/UserData.h"
#include "services/Version.h"
#include "tests/app/ScreensTest.h"

using platform::CheckBox;
using platform::SceneInspector;

namespace {

// Runs the settings screen headless and reads back what its controls do. Each test opens the scene
// through the fixture, taps its nodes, then checks the stored values, the settings object, the
// recorded audio and advertisement calls, the opened links or the log. The switches are found by
// type and addressed by index, so this key table must keep the order in which the scene search
// returns the boxes. Delays and animations are checked by running the director's clock for fixed
// times on either side of each limit.
constexpr const char* SWITCH_KEYS[] = {"MusicEnabled", "EffectEnabled", "TipsEnabled", "VibrateEnabled",
                                       "BlackEnabled"};

class SettingSceneTest : public ScreensTest {
 protected:
  SettingScene* openSettings() { return open(SettingScene::create()); }
  // Searches the scene that is running now. The pointers belong to that scene, so ask again after
  // the screen has been reopened.
  std::vector<CheckBox*> switches() { return SceneInspector::findAllOf<CheckBox>(*director().getRunningScene()); }
  static bool musicPlaying() { return platform::HeadlessAudioEngine::getDefault().isBackgroundMusicPlaying(); }
  // The fallback of -1 keeps a key that was never stored apart from a stored 0 or 1.
  static int stored(const char* key) { return UserData::getInstance()->getIntegerForKey(key, -1); }
};

TEST_F(SettingSceneTest, SwitchesStartFromTheStoreAndEachClickIsStoredAtOnce) {
  // Neighbours differ, so a box wired to the key next to its own shows the wrong state.
  const bool start[] = {true, false, true, false, true};
  for (int i = 0; i < 5; ++i) UserData::getInstance()->setIntegerForKey(SWITCH_KEYS[i], start[i] ? 1 : 0);
  ASSERT_NE(openSettings(), nullptr);
  const std::vector<CheckBox*> boxes = switches();
  ASSERT_EQ(boxes.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(boxes[i]->isSelected(), start[i]) << SWITCH_KEYS[i];

  // MusicEnabled, for example, starts at 1; one tap must clear the box and store 0 before the next
  // box is touched.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(SWITCH_KEYS[i]);
    tap(*boxes[i]);
    EXPECT_EQ(boxes[i]->isSelected(), !start[i]);
    EXPECT_EQ(stored(SWITCH_KEYS[i]), start[i] ? 0 : 1);
  }
  // The settings object must follow the taps too: 1, 0, 1, 0, 1 turned over gives false, true,
  // false, true, false.
  const SettingData* settings = SettingData::getInstance();
  EXPECT_FALSE(settings->musicEnabled);
  EXPECT_TRUE(settings->effectEnabled);
  EXPECT_FALSE(settings->tipsEnabled);
  EXPECT_TRUE(settings->vibrateEnabled);
  EXPECT_FALSE(settings->blackEnabled);
}

TEST_F(SettingSceneTest, MusicStopsAtOnceStaysOffAfterARestartAndStartsAgain) {
  // Asked for just to make the service, whose first use starts the music.
  SettingData::getInstance();
  ASSERT_TRUE(musicPlaying());  // on by default
  openSettings();
  CheckBox* music = switches().at(0);
  tap(*music);
  EXPECT_FALSE(musicPlaying());

  // A new run reads the stored switch and plays nothing.
  director().popToRootScene();
  // The step lets the director carry out the pop before the services are reset.
  director().step();
  ResetServicesForTesting();
  // Earlier plays stay in the record, so the new run is judged by the difference.
  const int playsBefore = audioCount("playBackgroundMusic");
  EXPECT_FALSE(SettingData::getInstance()->musicEnabled);
  EXPECT_EQ(audioCount("playBackgroundMusic"), playsBefore);
  EXPECT_FALSE(musicPlaying());

  openSettings();
  music = switches().at(0);
  EXPECT_FALSE(music->isSelected());
  tap(*music);
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(stored("MusicEnabled"), 1);
}

TEST_F(SettingSceneTest, PlayAsBlackSeatsTheNextGameAgainstTheComputerOnBlack) {
  openSettings();
  // Box 4 is BlackEnabled. One tap must turn it on, so the test relies on its being off by
  // default.
  tap(*switches().at(4));
  // The scene is not handed to the director, so the RefPtr keeps it alive for the check.
  platform::RefPtr<FightScene> game(FightScene::create(FightScene::HUMAN, FightScene::COMPUTER, -1, Board::START_FEN));
  ASSERT_NE(game.get(), nullptr);
  EXPECT_EQ(game->getBoard()->getRotation(), 180);
}

TEST_F(SettingSceneTest, ShareHandsTheHostTheTextOfTheStoreEdition) {
  struct Case {
    int market;
    const char* key;
  };
  // Markets 1 and 3 have a text of their own; 2, 4, 0 and the unknown 17 must share the third.
  const Case keys[] = {{1, "SHARE_CONTENT_GOOGLE"},  {3, "SHARE_CONTENT_360"},     {2, "SHARE_CONTENT_TENCENT"},
                       {4, "SHARE_CONTENT_TENCENT"}, {0, "SHARE_CONTENT_TENCENT"}, {17, "SHARE_CONTENT_TENCENT"}};
  for (const Case& c : keys) EXPECT_EQ(SettingScene::shareTextKey(c.market), c.key) << c.market;

  openSettings();
  // The third number of the version chooses the same key as the market above: 1.6.3 acts as market
  // 3, and 1.6 without a third number takes the shared text.
  const std::pair<const char*, const char*> editions[] = {{"1.6.1", "SHARE_CONTENT_GOOGLE"},
                                                          {"1.6.3", "SHARE_CONTENT_360"},
                                                          {"1.6.4", "SHARE_CONTENT_TENCENT"},
                                                          {"1.6", "SHARE_CONTENT_TENCENT"}};
  for (const auto& edition : editions) {
    SCOPED_TRACE(edition.first);
    // Without this, a version read in an earlier pass could still be in use.
    Version::resetForTesting();
    platform::HostDevice::getInstance().setVersion(edition.first);
    platform::LogCapture log;
    // Emptied so that the size of 1 below counts this pass's tap alone.
    shares.clear();
    ASSERT_NE(named(SettingScene::SHARE_ROW), nullptr);
    tap(*named(SettingScene::SHARE_ROW));
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0], (std::vector<std::string>{text("Chinese Chess"), text(edition.second), "", ""}));
    EXPECT_TRUE(log.contains("analytics: LogEventShare(share, android)"));
    EXPECT_TRUE(log.contains("share click"));
  }
  // The loop compares lookups with lookups; this ties the title to a literal.
  EXPECT_EQ(text("Chinese Chess"), "Chinese Chess");
}

TEST_F(SettingSceneTest, RatingAndTheNoAdsLinkOpenTheInstalledStorePages) {
  StoreSettings::install(StoreSettings{"https://store.test/xiangqi", "https://store.test/xiangqi-no-ads"});
  openSettings();
  platform::LogCapture log;
  tap(*named(SettingScene::RATING_ROW));
  EXPECT_EQ(platform::HostDevice::getInstance().getOpenedURLs(),
            std::vector<std::string>{"https://store.test/xiangqi"});
  EXPECT_TRUE(log.contains("rating click"));
  tap(*named(SettingScene::NO_ADS_NAME));
  // The list of opened links grows, so both are expected, in the order of the taps.
  EXPECT_EQ(platform::HostDevice::getInstance().getOpenedURLs(),
            (std::vector<std::string>{"https://store.test/xiangqi", "https://store.test/xiangqi-no-ads"}));
  EXPECT_NE(dynamic_cast<SettingScene*>(director().getRunningScene()), nullptr);
}

// The link sits in the screen's corner (not the design area's) and pulses
// for ever: up to 1.1 in 0.5 s, a rest, back to 1.0 in 0.5 s, a rest.
TEST_F(SettingSceneTest, NoAdsLinkRestsInTheScreensCornerAndPulsesBackToItsSizeForEver) {
  director().setFrameSize(platform::Size(1296, 1920));  // wider than the design area
  SettingScene* scene = openSettings();
  platform::Node* link = named(SettingScene::NO_ADS_NAME);
  ASSERT_NE(link, nullptr);
  const platform::Size area = scene->getBGSize();
  EXPECT_FLOAT_EQ(area.width, 1296);
  // Measured before the pulse changes the size. The right edge must be at 1296 - 30 = 1266; a link
  // placed by the 1080 wide design area would end at 1050.
  const platform::Rect box = link->getBoundingBox();
  EXPECT_FLOAT_EQ(box.getMaxX(), area.width - 30);
  EXPECT_FLOAT_EQ(box.getMinY(), 30);

  // 0.75 s falls in the rest after the growth, and 1.75 s in the rest after the shrinking.
  director().runFor(0.75f);
  EXPECT_FLOAT_EQ(link->getScale(), 1.1f);
  director().runFor(1.0f);
  EXPECT_EQ(link->getScale(), 1.0f);
  director().runFor(20.0f);
  // Compared exactly, so repeated pulses must not add up to a drift.
  EXPECT_EQ(link->getScale(), 1.0f);
}

TEST_F(SettingSceneTest, BannerShowsHalfASecondAfterEachEntryAndHidesWhenTheScreenIsLeft) {
  bannerLoaded = true;
  openSettings();
  // 0.4 s and then 0.6 s in total lie on either side of the half-second delay.
  director().runFor(0.4f);
  EXPECT_EQ(adsCount("showAds 1"), 0);
  director().runFor(0.2f);
  EXPECT_EQ(adsCount("showAds 1"), 1);

  // The about screen hides it and leaves it hidden.
  tap(*named(SettingScene::ABOUT_ROW));
  ASSERT_NE(dynamic_cast<AboutScene*>(director().getRunningScene()), nullptr);
  EXPECT_EQ(adsCount("hideAds 1"), 1);
  // Far longer than the delay, so a show started by the about screen would be counted.
  director().runFor(2.0f);
  EXPECT_EQ(adsCount("showAds 1"), 1);
  EXPECT_EQ(adsCount("hideAds 1"), 1);

  // Back on the settings it shows again after the delay.
  tap(*named(ScreenFrame::EXIT_NAME));
  ASSERT_NE(dynamic_cast<SettingScene*>(director().getRunningScene()), nullptr);
  director().runFor(0.6f);
  EXPECT_EQ(adsCount("showAds 1"), 2);

  tap(*named(ScreenFrame::EXIT_NAME));
  EXPECT_EQ(director().getRunningScene(), root);
  EXPECT_EQ(adsCount("hideAds 1"), 2);
}

TEST_F(SettingSceneTest, WithoutABannerLoadedOneIsAskedForAndNoneShown) {
  bannerLoaded = false;
  // Banners may have been asked for before the screen opens, so the difference is checked.
  const int asked = adsCount("cacheAds 1");
  openSettings();
  EXPECT_EQ(adsCount("cacheAds 1"), asked + 1);
  director().runFor(1.0f);
  EXPECT_EQ(adsCount("showAds 1"), 0);
}

// A show still waiting when the screen is left is dropped, not kept for the
// next entry (which would then show the banner twice, once unasked).
TEST_F(SettingSceneTest, LeavingBeforeTheDelayDropsTheWaitingShow) {
  bannerLoaded = true;
  openSettings();
  // Leaves with 0.3 s of the delay still to go.
  director().runFor(0.2f);
  tap(*named(SettingScene::ABOUT_ROW));
  director().runFor(1.0f);
  EXPECT_EQ(adsCount("showAds 1"), 0);
  tap(*named(ScreenFrame::EXIT_NAME));
  // A show kept from the first visit would have used up its last 0.3 s by now, while the new one
  // needs 0.5 s.
  director().runFor(0.4f);
  EXPECT_EQ(adsCount("showAds 1"), 0);
  director().runFor(1.0f);
  EXPECT_EQ(adsCount("showAds 1"), 1);
}

}  // namespace
