/*
 * Drives the Firebase advertisement and analytics calls against FakeSdk, which records the calls
 * it gets and lets a test decide how loads and initialisations end. Results take one path in the
 * event tests: a state is set on the fake, deliverEventsOnThread() runs the library's listener off
 * the main thread, the listener posts a result, and frames() runs the placement's callback on the
 * main thread. Both steps are needed before a recorder is read. The version must be set before the
 * instance exists, since its patch number picks the unit table then.
 */
#include "services/Firebase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/HostDevice.h"
#include "platform/Log.h"
#include "platform/sdk/HostContext.h"
#include "tests/services/AdsFixture.h"

using platform::LogCapture;
using platform::sdk::FakeSdk;
using Kind = platform::sdk::FakeSdk::Kind;
using Result = ResultRecorder::Result;

namespace {

class FirebaseTest : public AdsFixture {
 protected:
  // The version counts only when this call creates the instance, so it must be set first; with an
  // instance already alive the unit table stays as it was, and takeDown() is needed before another
  // version can take effect.
  Firebase& firebase(const std::string& version = "1.5.1") {
    platform::HostDevice::getInstance().setVersion(version);
    return *Firebase::getInstance();
  }
  std::string unit(const std::string& name) { return Firebase::getInstance()->getConfigs().at(name).unitId; }
};

}  // namespace

// ---- creation and tables ----

TEST_F(FirebaseTest, ThePatchNumberPicksTheMarketTable) {
  struct Case {
    const char* version;
    const char* versionLine;
    const char* line;
    AdsSettings::Units units;
  };
  // Patch 1 gets the maker's units, 2 the sample units, 3 and 4 the China units. The patches 5 and
  // 0 are logged as an unknown market but still get the China units; the 0 comes from "1.5", which
  // is filled up to 1.5.0.
  const Case cases[] = {
      {"1.5.1", "Version: 1.5.1", "Firebase Ads for Google Market.", settings.makerUnits},
      {"1.5.2", "Version: 1.5.2", "Firebase Ads for IOS Market.", settings.sampleUnits},
      {"1.5.3", "Version: 1.5.3", "Firebase Ads for China Market.", settings.chinaUnits},
      {"2.0.4", "Version: 2.0.4", "Firebase Ads for China Market.", settings.chinaUnits},
      {"1.5.5", "Version: 1.5.5", "Firebase Ads for Unknown Market.", settings.chinaUnits},
      {"1.5", "Version: 1.5.0", "Firebase Ads for Unknown Market.", settings.chinaUnits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // Without this, the second round would find the instance of 1.5.1 and its units again. The
    // capture starts after it, so that it holds the creation lines alone.
    takeDown();
    LogCapture log;
    Firebase& fb = firebase(c.version);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Firebase create", c.versionLine, c.line}));
    EXPECT_EQ(fb.getConfigs().at("BANNER").unitId, c.units.banner);
    EXPECT_EQ(fb.getConfigs().at("VIDEO").unitId, c.units.video);
    EXPECT_EQ(fb.getConfigs().at("REWARD").unitId, c.units.reward);
  }
  EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"App.create", "Analytics.initialize",
                                                   "Analytics.setAnalyticsCollectionEnabled true"}))
      << "the app object and analytics are made at creation, the advertisement module is not initialised";
}

TEST_F(FirebaseTest, TheFourTablesHoldTheSameRowsWithTheirOwnUnits) {
  const std::vector<Firebase::AdsConfig>* tables[] = {&Firebase::GoogleAdsConfigs(), &Firebase::IOSAdsConfigs(),
                                                      &Firebase::ChinaAdsConfigs(), &Firebase::TestAdsConfigs()};
  // The rows are read by index, so their order is part of the contract: 0 banner, 1 interstitial,
  // 2 rewarded video, with the kinds 1, 2 and 3. Comparing whole vectors prints all their values
  // at once when one differs.
  for (const auto* table : tables) {
    ASSERT_EQ(table->size(), 3u);
    const Firebase::AdsConfig& banner = (*table)[0];
    EXPECT_EQ(banner.name, "BANNER");
    EXPECT_EQ((std::vector<int>{banner.kind, banner.position, banner.width, banner.height}),
              (std::vector<int>{1, 0, 320, 50}));
    EXPECT_EQ((*table)[1].name, "VIDEO");
    EXPECT_EQ((std::vector<int>{(*table)[1].kind, (*table)[1].position, (*table)[1].width}),
              (std::vector<int>{2, 0, 0}));
    EXPECT_EQ((*table)[2].name, "REWARD");
    EXPECT_EQ((*table)[2].kind, 3);
    for (const auto& row : *table) EXPECT_EQ(row.unitId.size(), 38u) << row.unitId;
  }
  EXPECT_EQ(Firebase::TestAdsConfigs()[0].unitId, settings.testUnits.banner);
  EXPECT_NE(Firebase::TestAdsConfigs()[0].unitId, Firebase::GoogleAdsConfigs()[0].unitId);
  EXPECT_EQ(Firebase::GoogleAdsConfigs()[2].unitId, Ads::AdsConfigs()[2].vendors[0].placementId)
      << "the Google market serves the same units as the host placements";
}

TEST_F(FirebaseTest, ErrorCodesHaveTheirNames) {
  const char* names[] = {"kAdMobErrorNone",           "kAdMobErrorUninitialized", "kAdMobErrorAlreadyInitialized",
                         "kAdMobErrorLoadInProgress", "kAdMobErrorInternalError", "kAdMobErrorInvalidRequest",
                         "kAdMobErrorNetworkError",   "kAdMobErrorNoFill",        "kAdMobErrorNoWindowToken"};
  for (int code = 0; code < 9; ++code) EXPECT_EQ(Firebase::FutureErrorMessage(code), names[code]);
  // The nine names cover the codes 0 to 8; a code on either side must give an empty text instead
  // of an index outside the table.
  EXPECT_EQ(Firebase::FutureErrorMessage(9), "");
  EXPECT_EQ(Firebase::FutureErrorMessage(-1), "");
}

// ---- banners ----

TEST_F(FirebaseTest, ABannerInitialisesLoadsOnceShowsMovesHidesAndGoes) {
  Firebase& fb = firebase();
  sdk.clearCalls();
  // A pending load stays open until completeLoad() below, which puts the second cacheAds() inside
  // a running load; it must be ignored and not start another.
  sdk.setLoadPolicy(Kind::Banner, FakeSdk::Policy::pending());
  ResultRecorder recorder;
  LogCapture log;
  EXPECT_FALSE(fb.isAdsLoaded("BANNER"));
  fb.initAds("BANNER", recorder.callback());
  EXPECT_FALSE(fb.isAdsLoaded("BANNER"));
  fb.cacheAds("BANNER");
  fb.cacheAds("BANNER");
  EXPECT_FALSE(fb.isAdsLoaded("BANNER"));
  ASSERT_TRUE(sdk.completeLoad(Kind::Banner, unit("BANNER"), 0));
  EXPECT_TRUE(fb.isAdsLoaded("BANNER"));
  fb.showAds("BANNER");
  fb.showAds("BANNER");
  EXPECT_TRUE(fb.isAdsShown("BANNER"));
  fb.hideAds("BANNER");
  fb.hideAds("BANNER");
  EXPECT_FALSE(fb.isAdsShown("BANNER"));
  fb.destroyAds("BANNER");
  // isAdsLoaded() logs only its refusals: it adds a line while the banner is uninitialised or not
  // yet loaded, and none once it is loaded. The second show and the second hide add one "already"
  // line each.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "BANNER not initialize yet", "initBannerAds BANNER", "WaitForFutureCompletion done.",
                             "BANNER load not complete", "cacheBannerAds BANNER",
                             "cacheBannerAds: BANNER already in loading, ignore", "BANNER load not complete",
                             "showBannerAds BANNER", "already shown BannerAds BANNER", "hideBannerAds BANNER",
                             "already hide BannerAds BANNER", "destroyBannerAds BANNER"}));
  const std::string u = unit("BANNER");
  EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"BannerView.initialize " + u + " 320x50", "BannerView.loadAd " + u,
                                                   "BannerView.show " + u, "BannerView.moveTo " + u + " 0",
                                                   "BannerView.hide " + u, "BannerView.destroy"}));
  EXPECT_EQ(sdk.liveObjectCount(Kind::Banner), 0u);

  const platform::sdk::AdRequest request = sdk.lastRequest();
  EXPECT_EQ(request.testDeviceIds, settings.testDevices);
  EXPECT_EQ(request.testDeviceIds.size(), 5u);
  EXPECT_TRUE(request.keywords.empty() && request.extras.empty());
  EXPECT_EQ(request.birthdayDay + request.birthdayMonth + request.birthdayYear + request.gender, 0);

  // Events are delivered only now, after the destroy, so any left from the show and the hide must
  // be dropped even though a callback was given.
  sdk.deliverEventsOnThread();
  frames();
  EXPECT_TRUE(recorder.results().empty()) << "a destroyed banner reports nothing";
}

TEST_F(FirebaseTest, BannerStatesBecomeResultCodesOnTheMainThread) {
  Firebase& fb = firebase();
  ResultRecorder recorder;
  fb.initAds("BANNER", recorder.callback());
  fb.cacheAds("BANNER");
  // SDK state on the left, expected result code and message on the right. States 3 and 4 share
  // code 4, and 7 stands for a value the library does not know, which must still be reported, as
  // code 8.
  const std::pair<int, Result> cases[] = {
      {0, {3, "BannerView Hidden"}}, {1, {2, "BannerView shown without Ad"}}, {2, {1, "BannerView shown"}},
      {3, {4, "BannerView opened"}}, {4, {4, "BannerView opened"}},           {7, {8, "BannerView state unknown"}},
  };
  std::vector<Result> expected;
  for (const auto& c : cases) {
    sdk.setBannerState(unit("BANNER"), c.first);
    expected.push_back(c.second);
  }
  LogCapture log;
  sdk.changeBannerBox(unit("BANNER"), {10, 20, 320, 50});
  sdk.deliverEventsOnThread();
  EXPECT_TRUE(recorder.results().empty()) << "results wait for the main thread";
  frames();
  EXPECT_EQ(recorder.results(), expected);
  EXPECT_TRUE(recorder.allOnMainThread());
  EXPECT_TRUE(log.contains("BannerView PresentationState has changed to 3."));
  EXPECT_TRUE(log.contains("OnAdsResult, name : BANNER, code : 4, msg : BannerView opened"));
  EXPECT_TRUE(log.contains("BannerView BoundingBox has changed to (x: 10, y: 20, width: 320, height 50)."));
}

TEST_F(FirebaseTest, AFailedOrUnfinishedInitialisationBlocksThePlacementUntilItSucceeds) {
  Firebase& fb = firebase();
  sdk.setInitializePolicy(Kind::Banner, FakeSdk::Policy::fail(7, "no fill"));
  {
    LogCapture log;
    fb.initAds("BANNER", {});
    // Neither this call nor the next may reach the SDK: both look at the failed initialisation
    // first and log it, hence the same line twice below. The second initAds() does not retry; it
    // only says that one was made before.
    fb.cacheAds("BANNER");
    EXPECT_FALSE(fb.isAdsLoaded("BANNER"));
    fb.initAds("BANNER", {});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "initBannerAds BANNER", "WaitForFutureCompletion done.",
                               "ERROR: Action failed with error code 7 and message \"no fill\"",
                               "BANNER initialized failed with error code 7(kAdMobErrorNoFill) and message \"no fill\"",
                               "BANNER initialized failed with error code 7(kAdMobErrorNoFill) and message \"no fill\"",
                               "initBannerAds BANNER already init before"}));
    EXPECT_EQ(sdk.countCalls("BannerView.loadAd " + unit("BANNER")), 0);
  }

  sdk.setInitializePolicy(Kind::Interstitial, FakeSdk::Policy::pending());
  LogCapture log;
  fb.initAds("VIDEO", {});  // waits its half second
  EXPECT_FALSE(log.contains("WaitForFutureCompletion done."));
  fb.cacheAds("VIDEO");
  EXPECT_TRUE(log.contains("VIDEO initialize not complete"));
  // The late success is enough: no second initAds() is made, so the next cacheAds() has to look at
  // the initialisation's outcome anew and not at what it was when the wait ended.
  ASSERT_TRUE(sdk.completeInitialize(Kind::Interstitial, unit("VIDEO"), 0));
  fb.cacheAds("VIDEO");
  EXPECT_TRUE(fb.isAdsLoaded("VIDEO"));
}

TEST_F(FirebaseTest, AFailedLoadIsNamedAndCountsAsNotLoaded) {
  Firebase& fb = firebase();
  sdk.setLoadPolicy(Kind::Interstitial, FakeSdk::Policy::fail(6, "offline"));
  fb.initAds("VIDEO", {});
  fb.cacheAds("VIDEO");
  // The capture starts after cacheAds(), so the error line comes from isAdsLoaded(): a failed load
  // is named when somebody asks for it.
  LogCapture log;
  EXPECT_FALSE(fb.isAdsLoaded("VIDEO"));
  EXPECT_EQ(log.lines(), std::vector<std::string>{
                             "VIDEO load failed with error code 6(kAdMobErrorNetworkError) and message \"offline\""});
  EXPECT_FALSE(fb.isAdsLoaded("NOWHERE"));
  EXPECT_FALSE(fb.isAdsShown("NOWHERE"));
}

TEST_F(FirebaseTest, UnknownPlacementsAndTheUninitialisedRewardedVideoDoNothing) {
  Firebase& fb = firebase();
  sdk.clearCalls();
  LogCapture log;
  ResultRecorder recorder;
  // Names are matched exactly, so "banner" is as unknown as "" and is neither logged nor passed
  // on.
  for (const char* name : {"", "banner", "NONE"}) {
    fb.initAds(name, recorder.callback());
    fb.cacheAds(name);
    fb.showAds(name);
    fb.hideAds(name);
    fb.destroyAds(name);
    EXPECT_FALSE(fb.isAdsLoaded(name));
  }
  EXPECT_FALSE(fb.isAdsLoaded("REWARD"));
  fb.showAds("REWARD");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(sdk.calls().empty());
}

// ---- interstitials ----

TEST_F(FirebaseTest, AnInterstitialReportsRewardShownAndHiddenThenMakesWayForAFreshOne) {
  Firebase& fb = firebase();
  ResultRecorder recorder;
  fb.initAds("VIDEO", recorder.callback());
  fb.cacheAds("VIDEO");
  ASSERT_TRUE(fb.isAdsLoaded("VIDEO"));
  LogCapture log;
  fb.showAds("VIDEO");
  fb.showAds("VIDEO");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"showInterstitialAds VIDEO", "already shown InterstitialAd VIDEO"}));
  sdk.deliverEventsOnThread();
  frames();
  // The reward, code 5, comes with the showing and ahead of code 1, with no message; an
  // interstitial does not have to be watched for it.
  EXPECT_EQ(recorder.results(), (std::vector<Result>{{5, ""}, {1, "InterstitialAd shown"}}));

  log.clear();
  // State 0 means hidden. The listener replaces the ad at once on its own thread but leaves the
  // old object to the main thread, which is why two are alive before frames() and one after it.
  sdk.setInterstitialState(unit("VIDEO"), 0);  // the user closes it
  sdk.deliverEventsOnThread();
  EXPECT_TRUE(log.contains("destroyInterstitialAds VIDEO"));
  EXPECT_TRUE(log.contains("initInterstitialAds VIDEO"));
  EXPECT_FALSE(fb.isAdsLoaded("VIDEO")) << "the fresh ad has no advertisement yet";
  EXPECT_EQ(sdk.liveObjectCount(Kind::Interstitial), 2u) << "the old ad is destroyed on the main thread";
  frames();
  EXPECT_EQ(sdk.liveObjectCount(Kind::Interstitial), 1u);
  EXPECT_EQ(recorder.results().back(), (Result{3, "InterstitialAd hidden"}))
      << "the close reaches the callback stored when it happened";
  EXPECT_TRUE(recorder.allOnMainThread());

  fb.cacheAds("VIDEO");
  ASSERT_TRUE(fb.isAdsLoaded("VIDEO"));
  fb.showAds("VIDEO");
  sdk.deliverEventsOnThread();
  frames();
  // Still the 5, 1 and 3 of the first ad: replacing the ad dropped its callback, so a scene has to
  // set it again before it can hear of the next showing.
  EXPECT_EQ(recorder.results().size(), 3u) << "the fresh ad has no callback until the next setAdsCallback";
  fb.setAdsCallback("VIDEO", recorder.callback());
  sdk.setInterstitialState(unit("VIDEO"), 0);
  sdk.deliverEventsOnThread();
  frames();
  EXPECT_EQ(recorder.results().back(), (Result{3, "InterstitialAd hidden"}));
}

// ---- the rewarded video ----

TEST_F(FirebaseTest, ARewardedVideoThatPlaysToItsEndReportsEveryStepAndTheReward) {
  Firebase& fb = firebase();
  ResultRecorder early, recorder;
  LogCapture log;
  fb.initAds("REWARD", early.callback());
  // The second initAds() does not initialise again, it only swaps the callback, so the results
  // below all belong to recorder.
  fb.initAds("REWARD", recorder.callback());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"WaitForFutureCompletion done.", "initRewardedVideoAds",
                                                   "initRewardedVideoAds already init before"}));
  fb.cacheAds("REWARD");
  ASSERT_TRUE(fb.isAdsLoaded("REWARD"));
  EXPECT_EQ(sdk.countCalls("RewardedVideo.loadAd " + unit("REWARD")), 1);
  fb.showAds("REWARD");
  sdk.setRewardedVideoState(2);
  sdk.earnReward({10, "coins"});
  sdk.setRewardedVideoState(3);
  sdk.setRewardedVideoState(0);
  sdk.deliverEventsOnThread();
  frames();
  // In order: the show, state 2, the earned reward, state 3 and state 0. State 3 has no code of
  // its own and becomes 8. The reward's message joins its type and amount, "coins:10", while the
  // log prints the amount as 10.000000.
  EXPECT_EQ(recorder.results(), (std::vector<Result>{{1, "rewarded_video shown"},
                                                     {6, "rewarded_video started"},
                                                     {5, "coins:10"},
                                                     {8, "rewarded_video unknown state"},
                                                     {3, "rewarded_video hidden"}}));
  EXPECT_TRUE(recorder.allOnMainThread());
  EXPECT_TRUE(early.results().empty()) << "the second initAds replaced the callback";
  EXPECT_TRUE(log.contains("Rewarding user with 10.000000 coins."));
  EXPECT_TRUE(log.contains("Rewarded Video PresentationState has changed to 2."));
}

TEST_F(FirebaseTest, ARewardedVideoClosedEarlyReportsNoReward) {
  Firebase& fb = firebase();
  ResultRecorder recorder;
  fb.initAds("REWARD", {});
  fb.cacheAds("REWARD");
  fb.setAdsCallback("REWARD", recorder.callback());
  fb.showAds("REWARD");
  sdk.setRewardedVideoState(2);
  sdk.setRewardedVideoState(0);
  sdk.deliverEventsOnThread();
  frames();
  // The full sequence without code 5. A scene must therefore grant its reward on 5 alone; 3
  // arrives whether or not the video was watched to the end.
  EXPECT_EQ(recorder.codes(), (std::vector<int>{1, 6, 3}));
}

TEST_F(FirebaseTest, TheRewardedVideoShowsOnlyOverAnActivityAndIsMadeAgainAfterItsDestruction) {
  Firebase& fb = firebase();
  fb.initAds("REWARD", {});
  fb.cacheAds("REWARD");
  // showAds() logs its line even with no activity to show over, so the line below appears although
  // the SDK is not asked to show.
  platform::sdk::HostContext::setActivity(nullptr);
  LogCapture log;
  fb.showAds("REWARD");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"showRewardedVideoAds REWARD"});
  EXPECT_EQ(sdk.countCalls("RewardedVideo.show " + unit("REWARD")), 0);

  fb.destroyAds("REWARD");
  EXPECT_FALSE(fb.isAdsLoaded("REWARD"));
  fb.initAds("REWARD", {});
  // One initialisation from the start of the test and one after the destroy, which cleared the
  // earlier one. The log below counts 1 because its capture began after the first.
  EXPECT_EQ(sdk.countCalls("RewardedVideo.initialize"), 2);
  EXPECT_TRUE(log.contains("destroyRewardedVideoAds"));
  EXPECT_EQ(log.count("initRewardedVideoAds"), 1);
}

// ---- late and cross-thread results ----

TEST_F(FirebaseTest, AResultForAPlacementWhoseSceneLeftReachesNobody) {
  Firebase& fb = firebase();
  fb.initAds("REWARD", {});
  fb.cacheAds("REWARD");
  // The callback holds a bare pointer into this heap object, as a scene's callback would hold the
  // scene; freeing it before the frames run makes a late call detectable.
  auto sceneState = std::make_unique<std::vector<int>>();
  std::vector<int>* heard = sceneState.get();
  fb.setAdsCallback("REWARD", [heard](int code, const std::string&) { heard->push_back(code); });
  fb.showAds("REWARD");
  sdk.earnReward({1, "heart"});
  sdk.deliverEventsOnThread();      // results are posted, not yet run
  fb.setAdsCallback("REWARD", {});  // the scene leaves...
  sceneState.reset();               // ...and is gone
  sdk.setRewardedVideoState(0);
  sdk.deliverEventsOnThread();
  frames();  // under the address sanitizer a call would be a use after free
  EXPECT_EQ(platform::Director::getInstance().getScheduler().pendingPostCount(), 0u);
}

TEST_F(FirebaseTest, ListenerEventsRaceMainThreadCallsSafely) {
  Firebase& fb = firebase();
  fb.initAds("BANNER", {});
  fb.initAds("VIDEO", {});
  fb.cacheAds("BANNER");
  fb.cacheAds("VIDEO");
  const std::string banner = unit("BANNER"), video = unit("VIDEO");
  std::atomic<bool> done{false};
  // State 0 is the close that makes the listener replace the interstitial, so ads are destroyed
  // and made on this thread while the main thread queries, shows, hides and swaps callbacks.
  std::thread sdkThread([&] {
    while (!done.load()) {
      sdk.setBannerState(banner, 2);
      sdk.setInterstitialState(video, 0);
      sdk.deliverEvents();
    }
  });
  ResultRecorder recorder;
  for (int i = 0; i < 200; ++i) {
    fb.setAdsCallback("BANNER", i % 2 ? recorder.callback() : Firebase::AdsCallback());
    fb.isAdsLoaded("VIDEO");
    fb.showAds("BANNER");
    fb.hideAds("BANNER");
    frames(1);
  }
  done = true;
  // After the join this thread can post nothing new, so the last frames() runs the remaining
  // results while recorder still exists. How many arrive depends on timing, hence only their
  // thread is checked.
  sdkThread.join();
  frames();
  EXPECT_TRUE(recorder.allOnMainThread());
}

// ---- life cycle ----

TEST_F(FirebaseTest, PauseAndResumeReachInitialisedBannersAndTheRewardedVideo) {
  Firebase& fb = firebase();
  fb.initAds("BANNER", {});
  sdk.clearCalls();
  LogCapture log;
  fb.pause();
  // REWARD is not initialised yet, so only the banner is paused; after its initAds() the resume
  // reaches both, the banner first.
  EXPECT_EQ(sdk.calls(), std::vector<std::string>{"BannerView.pause"});
  fb.initAds("REWARD", {});
  sdk.clearCalls();
  fb.resume();
  EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"BannerView.resume", "RewardedVideo.resume"}));
  EXPECT_TRUE(log.contains("Firebase pause"));
  EXPECT_TRUE(log.contains("Firebase resume"));
}

TEST_F(FirebaseTest, CacheAllAdsGoesInNameOrder) {
  Firebase& fb = firebase();
  for (const char* name : {"BANNER", "VIDEO", "REWARD"}) fb.initAds(name, {});
  sdk.clearCalls();
  fb.cacheAllAds();
  // The calls follow the names, BANNER, REWARD, VIDEO, and not the order of initialisation above,
  // in which VIDEO came before REWARD.
  EXPECT_EQ(sdk.calls(),
            (std::vector<std::string>{"BannerView.loadAd " + unit("BANNER"), "RewardedVideo.loadAd " + unit("REWARD"),
                                      "InterstitialAd.loadAd " + unit("VIDEO")}));
  EXPECT_TRUE(fb.isAdsShown("VIDEO"));
  EXPECT_FALSE(fb.isAdsShown("BANNER"));
}

TEST_F(FirebaseTest, CheckFutureNamesTheOutcome) {
  Firebase& fb = firebase();
  platform::sdk::Promise pending, ok, failed;
  ok.complete(0);
  failed.complete(3, "busy");
  LogCapture log;
  // A Future that belongs to no promise is treated like one still pending, so the first two lines
  // of the log are the same.
  fb.checkFuture(platform::sdk::Future());
  fb.checkFuture(pending.future());
  fb.checkFuture(ok.future());
  fb.checkFuture(failed.future());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Action not Complete", "Action not Complete", "Action ok",
                                                   "ERROR: Action failed with error code 3 and message \"busy\""}));
}

// ---- analytics ----

TEST_F(FirebaseTest, AnalyticsEventsCarryTheirParametersInOrderAndType) {
  using Parameter = platform::sdk::Analytics::Parameter;
  Firebase& fb = firebase();
  LogCapture log;
  fb.LogEventSelectContent("ADS", "NONE");
  fb.LogEventViewItem("i", "n", "c");
  fb.LogEventLevelUp(12, "ChallengeScene");
  fb.LogEventUnlockAchievement("FightScene3");
  fb.LogEventPostScore(900, 4, "FightScene");
  fb.LogEventShare("share", "android");
  fb.LogEvent("opened");
  fb.LogEvent("tapped", "button", "back");
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "analytics: LogEventSelectContent(ADS, NONE)", "analytics: LogEventViewItem(i, n, c)",
                "analytics: LogEventLevelUp(12, ChallengeScene)", "analytics: LogEventUnlockAchievement(FightScene3)",
                "analytics: LogEventPostScore(900, 4, FightScene)", "analytics: LogEventShare(share, android)",
                "analytics: LogEvent(opened)", "analytics: LogEvent(tapped button back)"}));

  // The explicit std::string and int64_t fix the type a parameter holds; the comparison below
  // covers type as well as value, so a level 12 sent as text would fail.
  auto text = [](const char* name, const char* value) { return Parameter{name, std::string(value)}; };
  auto number = [](const char* name, int64_t value) { return Parameter{name, value}; };
  const std::vector<std::pair<std::string, std::vector<Parameter>>> expected = {
      {"select_content", {text("content_type", "ADS"), text("item_id", "NONE")}},
      {"view_item", {text("item_id", "i"), text("item_name", "n"), text("item_category", "c")}},
      {"level_up", {number("level", 12), text("character", "ChallengeScene")}},
      {"unlock_achievement", {text("achievement_id", "FightScene3")}},
      {"post_score", {number("score", 900), number("level", 4), text("character", "FightScene")}},
      {"share", {text("content_type", "share"), text("item_id", "android")}},
      {"opened", {}},
      {"tapped", {text("button", "back")}},
  };
  const auto events = sdk.analyticsEvents();
  // This size check and the one on the parameters must end the test, because the loops index
  // expected with the counts of what was received.
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(events[i].name, expected[i].first);
    ASSERT_EQ(events[i].parameters.size(), expected[i].second.size());
    for (size_t p = 0; p < events[i].parameters.size(); ++p) {
      EXPECT_EQ(events[i].parameters[p].name, expected[i].second[p].name);
      EXPECT_EQ(events[i].parameters[p].value, expected[i].second[p].value);
    }
  }
}
