#include "services/Ads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "tests/services/AdsFixture.h"

using platform::HostArguments;
using platform::HostBridge;
using platform::HostTable;
using platform::HostValue;
using platform::LogCapture;
using Result = ResultRecorder::Result;

namespace {

// The host's advertisement bridge as a phone host offers it, recording each
// call; isAdsLoaded answers true for the unit ids in `loaded`.
class HostAdsFake {
 public:
  struct Call {
    std::string method;
    HostTable table;
  };

  // The registered functions capture this object, so it must outlive every bridge call made while
  // they are registered. Capturing the method name as a bare pointer is fine because it points to
  // a string literal.
  explicit HostAdsFake(const std::string& classPath) {
    for (const char* method : {"initAds", "cacheAds", "destroyAds", "showAds", "hideAds"})
      HostBridge::getInstance().registerStaticMethod(classPath, method, HostBridge::VOID_WITH_HASHTABLE,
                                                     [this, method](const HostArguments& args) {
                                                       record(method, args);
                                                       return HostValue();
                                                     });
    HostBridge::getInstance().registerStaticMethod(classPath, "isAdsLoaded", HostBridge::BOOLEAN_WITH_HASHTABLE,
                                                   [this](const HostArguments& args) {
                                                     // The call is recorded before the lock below is
                                                     // taken: record() locks the same mutex, which is not
                                                     // recursive, so calling it with the lock held would
                                                     // deadlock.
                                                     const HostTable table = record("isAdsLoaded", args);
                                                     std::lock_guard<std::mutex> lock(_mutex);
                                                     return HostValue(loaded.count(table.at("placementId")) != 0);
                                                   });
  }

  // Returns a copy made under the lock, so a case can walk the calls while another thread is still
  // adding to them.
  std::vector<Call> calls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
  }
  // "method placementId" a call.
  std::vector<std::string> summary() const {
    // Takes no lock of its own because calls() does. A recorded table without "placementId" makes
    // at() throw and so fails the case.
    std::vector<std::string> lines;
    for (const Call& call : calls()) lines.push_back(call.method + " " + call.table.at("placementId"));
    return lines;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.clear();
  }

  std::set<std::string> loaded;

 private:
  HostTable record(const std::string& method, const HostArguments& args) {
    // The argument is unpacked before anything is stored: a call with no arguments, or whose first
    // one is not a table, throws here and leaves no record.
    const HostTable table = std::get<HostTable>(args.at(0));
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.push_back(Call{method, table});
    return table;
  }

  mutable std::mutex _mutex;
  std::vector<Call> _calls;
};

class AdsTest : public AdsFixture {
 protected:
  // The base set-up drops any earlier singletons, then the fake is registered. A case creates the
  // service after that, so the initAds calls sent during creation are recorded too.
  void SetUp() override {
    AdsFixture::SetUp();
    host = std::make_unique<HostAdsFake>(settings.bridgeClass);
  }
  // Creates the service if there is none yet, and reads the first vendor entry only. The name must
  // be a known placement, since an unknown one gives a null config that is dereferenced here.
  std::string unit(const std::string& name) { return Ads::getInstance()->findAdsConfig(name)->vendors[0].placementId; }

  // One placement, "REWARD", with two host entries "unit-a" and "unit-b".
  Ads& twoVendorAds() {
    // Creation sends one initAds for each of the two entries, so a case that counts later calls
    // has to clear the host's record first.
    return *Ads::createInstance({AdsConfig{
        "REWARD", 3, 6, {AdsSubConfig{"AdsAdmob", "app", "unit-a"}, AdsSubConfig{"AdsOther", "app", "unit-b"}}}});
  }

  // Destroyed with the fixture, after TearDown has taken the singletons down, so the bridge
  // functions still have their target during the take-down.
  std::unique_ptr<HostAdsFake> host;
};

}  // namespace

TEST_F(AdsTest, StartUpPreparesEveryPlacementWithItsSettings) {
  Ads& ads = *Ads::getInstance();
  const auto calls = host->calls();
  ASSERT_EQ(calls.size(), 3u);
  // All three placements belong to one vendor, so each initAds carries the same comma-joined list
  // of that vendor's units.
  const std::string extra =
      settings.makerUnits.banner + "," + settings.makerUnits.video + "," + settings.makerUnits.reward;
  const struct {
    const char* name;
    std::string unit;
    const char* type;
    const char* pos;
  } rows[] = {{"BANNER", settings.makerUnits.banner, "1", "0"},
              {"VIDEO", settings.makerUnits.video, "2", "6"},
              {"REWARD", settings.makerUnits.reward, "3", "6"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(calls[i].method, "initAds");
    EXPECT_EQ(calls[i].table, (HostTable{{"vendor", "AdsAdmob"},
                                         {"appId", settings.appId},
                                         {"placementId", rows[i].unit},
                                         {"adsType", rows[i].type},
                                         {"adsPos", rows[i].pos},
                                         {"extra", extra}}));
    EXPECT_EQ(ads.findAdsConfig(rows[i].name)->vendors[0].placementId, rows[i].unit);
  }
  EXPECT_EQ(settings.appId.size(), 38u);
  EXPECT_EQ(settings.makerUnits.reward.size(), 38u);
  EXPECT_EQ(ads.findAdsConfig("reward"), nullptr) << "names compare exactly";
}

TEST_F(AdsTest, EachOperationSendsTheFiveKeysToTheHost) {
  Ads& ads = *Ads::getInstance();
  host->clear();
  ads.cacheAds("VIDEO");
  ads.hideAds("VIDEO");
  ads.destroyAds("VIDEO");
  ASSERT_EQ(host->calls().size(), 3u);
  // Tables are compared whole, so an additional key fails as well: "extra" goes out with initAds
  // but not with these operations.
  for (const auto& call : host->calls())
    EXPECT_EQ(call.table, (HostTable{{"vendor", "AdsAdmob"},
                                     {"appId", settings.appId},
                                     {"placementId", settings.makerUnits.video},
                                     {"adsType", "2"},
                                     {"adsPos", "6"}}))
        << call.method;
  EXPECT_EQ(host->summary(), (std::vector<std::string>{"cacheAds " + unit("VIDEO"), "hideAds " + unit("VIDEO"),
                                                       "destroyAds " + unit("VIDEO")}));
}

TEST_F(AdsTest, CacheAllAdsLoadsEverythingButTheRewardedVideo) {
  Ads& ads = *Ads::getInstance();
  host->clear();
  ads.cacheAllAds();
  EXPECT_EQ(host->summary(), (std::vector<std::string>{"cacheAds " + unit("BANNER"), "cacheAds " + unit("VIDEO")}));
}

TEST_F(AdsTest, LoadedQueriesAndShowsGoThroughTheEntriesInOrder) {
  Ads& ads = twoVendorAds();
  struct Case {
    std::set<std::string> loaded;
    bool answer;
    std::vector<std::string> isLoadedCalls;
    std::vector<std::string> showCalls;
  };
  // With only unit-b loaded, a show asks unit-a, asks unit-b, then shows unit-b. With both loaded
  // it stops asking at unit-a, and with none loaded it asks both and shows nothing.
  const Case cases[] = {
      {{"unit-b"},
       true,
       {"isAdsLoaded unit-a", "isAdsLoaded unit-b"},
       {"isAdsLoaded unit-a", "isAdsLoaded unit-b", "showAds unit-b"}},
      {{"unit-a", "unit-b"}, true, {"isAdsLoaded unit-a"}, {"isAdsLoaded unit-a", "showAds unit-a"}},
      {{}, false, {"isAdsLoaded unit-a", "isAdsLoaded unit-b"}, {"isAdsLoaded unit-a", "isAdsLoaded unit-b"}},
  };
  for (const Case& c : cases) {
    host->loaded = c.loaded;
    host->clear();
    EXPECT_EQ(ads.isAdsLoaded("REWARD"), c.answer);
    EXPECT_EQ(host->summary(), c.isLoadedCalls);
    host->clear();
    ads.showAds("REWARD");
    EXPECT_EQ(host->summary(), c.showCalls);
  }
  // Caching does not stop at the first entry as a query does: each entry gets its own call.
  host->clear();
  ads.cacheAds("REWARD");
  EXPECT_EQ(host->summary(), (std::vector<std::string>{"cacheAds unit-a", "cacheAds unit-b"}));
}

TEST_F(AdsTest, InitAdsSendsEachEntryTheUnitsOfItsOwnVendor) {
  twoVendorAds();
  const auto calls = host->calls();
  ASSERT_EQ(calls.size(), 2u);
  // The two entries name different vendors, so neither list contains the other's unit.
  EXPECT_EQ(calls[0].table.at("extra"), "unit-a");
  EXPECT_EQ(calls[1].table.at("extra"), "unit-b");
}

TEST_F(AdsTest, AMissingHostMethodIsLoggedAndCountsAsNotLoaded) {
  Ads& ads = twoVendorAds();
  host->loaded = {"unit-b"};
  // Only showAds is removed. The loaded queries still succeed and pick unit-b, so exactly one
  // failure is logged.
  HostBridge::getInstance().unregisterStaticMethod(settings.bridgeClass, "showAds", HostBridge::VOID_WITH_HASHTABLE);
  LogCapture log;
  ads.showAds("REWARD");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Failed to find static java method. Class name: " +
                                                  settings.bridgeClass + ", method name: showAds"});
  // Now isAdsLoaded is missing too. The first failure counts as not loaded and the search goes on
  // to the second entry, hence two log lines.
  HostBridge::getInstance().clear();
  log.clear();
  EXPECT_FALSE(ads.isAdsLoaded("REWARD"));
  EXPECT_EQ(log.count("Failed to find static java method. Class name: " + settings.bridgeClass +
                      ", method name: isAdsLoaded"),
            2);
}

TEST_F(AdsTest, UnknownPlacementsDoNothing) {
  Ads& ads = *Ads::getInstance();
  host->clear();
  ResultRecorder recorder;
  ads.initAds("INTRO", recorder.callback());
  ads.setAdsCallback("INTRO", recorder.callback());
  ads.cacheAds("INTRO");
  ads.showAds("INTRO");
  ads.hideAds("INTRO");
  ads.destroyAds("INTRO");
  EXPECT_FALSE(ads.isAdsLoaded("INTRO"));
  ads.dispatchAdsResult("INTRO", 5, "");
  // Results are delivered a frame late, so without these frames a wrongly posted one would go
  // unnoticed.
  frames();
  EXPECT_TRUE(host->calls().empty());
  EXPECT_TRUE(recorder.results().empty());
}

// ---- results ----

TEST_F(AdsTest, AHostResultReachesThePlacementsCallbackOnALaterFrame) {
  Ads& ads = *Ads::getInstance();
  ResultRecorder reward, banner;
  ads.setAdsCallback("REWARD", reward.callback());
  ads.setAdsCallback("BOGUS", banner.callback());  // stores nothing
  LogCapture log;
  std::thread hostThread([&] {
    nativeOnAdsCallback(settings.makerUnits.reward, ADS_REWARDED, "coins:1");
    nativeOnAdsCallback("ca-app-pub-unknown", ADS_HIDDEN, "");
  });
  // Both reports have returned by now but no frame has run, so an empty recorder shows that the
  // result was only queued.
  hostThread.join();
  EXPECT_TRUE(reward.results().empty()) << "never inline on the reporting thread";
  frames();
  EXPECT_EQ(reward.results(), (std::vector<Result>{{5, "coins:1"}}));
  EXPECT_TRUE(reward.allOnMainThread());
  EXPECT_TRUE(banner.results().empty());
  // The unknown unit is logged like the known one, though no callback hears it.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"nativeOnAdsCallback(5 coins:1)", "nativeOnAdsCallback(3 )"}));
}

TEST_F(AdsTest, TheEmptyCallbacksOfStartUpHearNothing) {
  Ads::getInstance();
  nativeOnAdsCallback(settings.makerUnits.banner, ADS_SHOWN, "banner shown");
  // The check is that nothing was queued at all, not merely that a queued result had no effect.
  EXPECT_EQ(platform::Director::getInstance().getScheduler().pendingPostCount(), 0u);
}

TEST_F(AdsTest, AResultForAPlacementWhoseSceneLeftReachesNobody) {
  Ads& ads = *Ads::getInstance();
  auto sceneState = std::make_unique<std::vector<int>>();
  std::vector<int>* heard = sceneState.get();
  ads.setAdsCallback("REWARD", [heard](int code, const std::string&) { heard->push_back(code); });
  // Joining at once guarantees that this result is already waiting when the callback is emptied.
  // Delivery must therefore use the callback stored at that later moment, as an older copy would
  // write through the dangling pointer.
  std::thread([&] { nativeOnAdsCallback(settings.makerUnits.reward, ADS_REWARDED, ""); }).join();
  ads.setAdsCallback("REWARD", {});  // the scene leaves before the next frame...
  sceneState.reset();                // ...and is gone
  std::thread([&] { nativeOnAdsCallback(settings.makerUnits.reward, ADS_HIDDEN, ""); }).join();
  frames();  // under the address sanitizer a call would be a use after free

  ResultRecorder next;
  ads.setAdsCallback("REWARD", next.callback());
  frames();
  EXPECT_TRUE(next.results().empty()) << "an old result never reaches the next scene";
}

TEST_F(AdsTest, DestroyAdsForgetsTheCallback) {
  Ads& ads = *Ads::getInstance();
  ResultRecorder recorder;
  ads.setAdsCallback("VIDEO", recorder.callback());
  ads.destroyAds("VIDEO");
  // Reported after destroyAds, so the callback stored above must already be gone.
  ads.onAdsCallback(settings.makerUnits.video, ADS_SHOWN, "");
  frames();
  EXPECT_TRUE(recorder.results().empty());
}

TEST_F(AdsTest, AHostReportingBeforeStartUpCreatesNothing) {
  nativeOnAdsCallback(settings.makerUnits.reward, ADS_REWARDED, "");
  // existingInstance() looks without creating. The unit id above comes from the settings for the
  // same reason: asking the service for it would create the service.
  EXPECT_EQ(Ads::existingInstance(), nullptr);
  EXPECT_TRUE(host->calls().empty()) << "no placement is prepared from a host thread";
}

TEST_F(AdsTest, ResultsFromManyHostThreadsArriveOnTheMainThreadInTheirThreadsOrder) {
  Ads& ads = *Ads::getInstance();
  ResultRecorder recorder;
  ads.setAdsCallback("REWARD", recorder.callback());
  std::vector<std::thread> hosts;
  for (int t = 0; t < 4; ++t)
    hosts.emplace_back([&, t] {
      // The thread number is captured by value because the loop variable changes, while the rest
      // is by reference and relies on the join below.
      for (int i = 0; i < 50; ++i)
        nativeOnAdsCallback(settings.makerUnits.reward, ADS_REWARDED, std::to_string(t) + ":" + std::to_string(i));
    });
  ResultRecorder other;
  // Replaces another placement's callback and runs frames while the host threads report, so
  // storing, looking up and delivering overlap.
  for (int i = 0; i < 50; ++i) {
    ads.setAdsCallback("BANNER", i % 2 ? other.callback() : Ads::AdsCallback());
    frames(1);
  }
  for (auto& h : hosts) h.join();
  // Delivers what was posted after the last frame of the loop above.
  frames();
  ASSERT_EQ(recorder.results().size(), 200u);
  EXPECT_TRUE(recorder.allOnMainThread());
  std::vector<int> next(4, 0);
  // Order is promised only within one thread. For "2:17" the thread is 2 and next[2] must be 17,
  // whatever came between from the others. Reading a single digit works for at most ten threads.
  for (const Result& r : recorder.results()) {
    const int t = r.second[0] - '0';
    EXPECT_EQ(r.second, std::to_string(t) + ":" + std::to_string(next[t]++));
  }
}

// ---- the wrapper's placements ----

TEST_F(AdsTest, FirebaseEntriesGoToTheWrapperAndItsResultsToTheStoredCallback) {
  Ads& ads = *Ads::createInstance(
      {AdsConfig{"REWARD", 3, 6, {AdsSubConfig{"AdsFirebase", "", "REWARD"}, AdsSubConfig{"AdsAdmob", "app", "h"}}}});
  EXPECT_EQ(host->summary(), std::vector<std::string>{"initAds h"});
  EXPECT_EQ(sdk.countCalls("RewardedVideo.initialize"), 1);
  ads.cacheAds("REWARD");
  EXPECT_EQ(sdk.countCalls("RewardedVideo.loadAd " + Firebase::getInstance()->getConfigs().at("REWARD").unitId), 1);
  host->clear();
  EXPECT_TRUE(ads.isAdsLoaded("REWARD"));
  EXPECT_TRUE(host->calls().empty()) << "the wrapper answered first";

  ResultRecorder recorder;
  ads.setAdsCallback("REWARD", recorder.callback());
  ads.showAds("REWARD");
  // The amount and type come back joined as "hint:2" under code 5, between the shown result (1)
  // and the hidden one (3).
  sdk.earnReward({2, "hint"});
  sdk.setRewardedVideoState(0);
  sdk.deliverEventsOnThread();
  frames();
  EXPECT_EQ(recorder.results(),
            (std::vector<Result>{{1, "rewarded_video shown"}, {5, "hint:2"}, {3, "rewarded_video hidden"}}));
  EXPECT_TRUE(recorder.allOnMainThread());
}
