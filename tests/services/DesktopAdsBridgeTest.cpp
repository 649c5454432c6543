/*
 * Plays advertisements through the desktop bridge on a clock the tests move by hand, and checks
 * which result codes reach a placement's callback and in which order. A test asks Ads to cache and
 * show, moves time with advance(), closes the card, and calls settle() before it reads the
 * recorder. That last step is needed because the bridge reports from a thread of its own, while
 * the callbacks run on the main thread during frames(). The bridge is registered before Ads is
 * fetched and unregistered before it is destroyed.
 */
#include "platform/host/DesktopAdsBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "tests/services/AdsFixture.h"

using platform::DesktopAdsBridge;
using platform::HostBridge;
using Result = ResultRecorder::Result;

namespace {

// The desktop host's wiring: the bridge registered for the library, its
// reports handed to the library's native callback.
class DesktopAdsBridgeTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    bridge = std::make_unique<DesktopAdsBridge>(options,
                                                [this](const std::string& id, int code, const std::string& message) {
                                                  // Only the main thread ever writes this flag, and
                                                  // the main thread reads it, so a plain bool is
                                                  // enough even though the callback runs elsewhere.
                                                  if (std::this_thread::get_id() == mainThread) reportedOnMain = true;
                                                  nativeOnAdsCallback(id, code, message);
                                                });
    bridge->registerInto(HostBridge::getInstance(), settings.bridgeClass);
    ads = Ads::getInstance();
  }
  void TearDown() override {
    bridge->unregisterFrom(HostBridge::getInstance(), settings.bridgeClass);
    bridge.reset();
    AdsFixture::TearDown();
  }
  // Results reach the library, then its callbacks run on the main thread.
  void settle() {
    // In the other order the frames could run before the bridge has handed over its last results,
    // and the recorder would miss them.
    bridge->waitUntilReported();
    frames();
  }
  void load(const char* name) {
    ads->cacheAds(name);
    bridge->advance(options.loadDelay);
  }

  // Half a second to load and three seconds to watch; 0.4 + 0.1 and 2.0 + 1.0 in the first test
  // stop short of these limits and then reach them.
  const DesktopAdsBridge::Options options{0.5f, 3.0f};
  const std::thread::id mainThread = std::this_thread::get_id();
  bool reportedOnMain = false;
  std::unique_ptr<DesktopAdsBridge> bridge;
  Ads* ads = nullptr;
};

}  // namespace

TEST_F(DesktopAdsBridgeTest, ARewardedAdvertisementWatchedToTheEndGrantsItsReward) {
  ads->cacheAds("REWARD");
  bridge->advance(0.4f);
  EXPECT_FALSE(ads->isAdsLoaded("REWARD")) << "still loading";
  bridge->advance(0.1f);
  ASSERT_TRUE(ads->isAdsLoaded("REWARD"));

  ResultRecorder recorder;
  ads->setAdsCallback("REWARD", recorder.callback());
  ads->showAds("REWARD");
  ASSERT_TRUE(bridge->hasCard());
  EXPECT_EQ(bridge->card().adsType, 3);
  EXPECT_FLOAT_EQ(bridge->card().secondsLeft, 3.0f);
  EXPECT_FALSE(ads->isAdsLoaded("REWARD")) << "a shown advertisement uses up its load";
  bridge->advance(2.0f);
  EXPECT_FALSE(bridge->card().rewardEarned);
  bridge->advance(1.0f);
  EXPECT_TRUE(bridge->card().rewardEarned);
  bridge->closeCard();
  EXPECT_FALSE(bridge->hasCard());
  settle();
  EXPECT_EQ(recorder.codes(), (std::vector<int>{ADS_SHOWN, ADS_STARTED, ADS_REWARDED, ADS_HIDDEN}));
  EXPECT_TRUE(recorder.allOnMainThread());
  EXPECT_FALSE(reportedOnMain) << "the host reports from its own thread";
}

TEST_F(DesktopAdsBridgeTest, ARewardedAdvertisementClosedEarlyGrantsNothing) {
  load("REWARD");
  ResultRecorder recorder;
  ads->setAdsCallback("REWARD", recorder.callback());
  ads->showAds("REWARD");
  bridge->advance(2.9f);
  bridge->closeCard();
  // The 2.9 seconds leave 0.1 to go; time that passes after the close must not complete the
  // countdown and grant the reward late.
  bridge->advance(5.0f);
  settle();
  EXPECT_EQ(recorder.codes(), (std::vector<int>{ADS_SHOWN, ADS_STARTED, ADS_HIDDEN}));
}

TEST_F(DesktopAdsBridgeTest, AFullScreenVideoCountsAsWatchedOnceItIsUp) {
  load("VIDEO");
  ResultRecorder recorder;
  ads->setAdsCallback("VIDEO", recorder.callback());
  ads->showAds("VIDEO");
  ads->showAds("VIDEO");
  bridge->closeCard();
  settle();
  EXPECT_EQ(recorder.codes(), (std::vector<int>{ADS_REWARDED, ADS_SHOWN, ADS_HIDDEN}));
}

TEST_F(DesktopAdsBridgeTest, ABannerShowsAndHidesWithoutACard) {
  ResultRecorder recorder;
  ads->setAdsCallback("BANNER", recorder.callback());
  ads->showAds("BANNER");
  EXPECT_FALSE(bridge->isBannerShown(settings.makerUnits.banner)) << "nothing loaded, nothing shown";
  ads->cacheAds("BANNER");
  bridge->advance(0.3f);
  ads->cacheAds("BANNER");  // a second request does not restart the load
  // 0.3 + 0.2 makes the half second counted from the first request; had the second one restarted
  // it, 0.3 would be left and nothing would show.
  bridge->advance(0.2f);
  ads->showAds("BANNER");
  EXPECT_TRUE(bridge->isBannerShown(settings.makerUnits.banner));
  EXPECT_FALSE(bridge->hasCard());
  ads->hideAds("BANNER");
  ads->hideAds("BANNER");
  settle();
  EXPECT_EQ(recorder.codes(), (std::vector<int>{ADS_SHOWN, ADS_HIDDEN}));
}

TEST_F(DesktopAdsBridgeTest, OneFullScreenAdvertisementAtATime) {
  load("VIDEO");
  load("REWARD");
  ads->showAds("VIDEO");
  ads->showAds("REWARD");
  EXPECT_EQ(bridge->card().adsType, 2);
  EXPECT_TRUE(ads->isAdsLoaded("REWARD")) << "the refused show keeps its load";
}

TEST_F(DesktopAdsBridgeTest, AResultAfterTheSceneLeftReachesNobody) {
  load("REWARD");
  ResultRecorder recorder;
  ads->setAdsCallback("REWARD", recorder.callback());
  ads->showAds("REWARD");
  bridge->advance(3.0f);
  bridge->waitUntilReported();        // 1, 6, 5 are on their way to the main thread
  // No frame has run since the reports, so a callback looked up at delivery is already empty; one
  // captured with the report would still be called.
  ads->setAdsCallback("REWARD", {});  // the scene leaves first
  bridge->closeCard();
  settle();
  EXPECT_TRUE(recorder.results().empty());
}
