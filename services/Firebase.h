#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/App.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/Future.h"
#include "platform/sdk/InterstitialAd.h"
#include "platform/sdk/RewardedVideo.h"

// The wrapper around the vendor SDK: advertisement placements of its own
// (banner views, interstitial ads, the rewarded video) for placements that
// `Ads` routes here, and the analytics events of the whole system.
//
// Threads: placement, analytics and life-cycle calls come on the main
// thread; the SDK's listeners call in from its own threads. One mutex guards
// the banner and interstitial tables, the callbacks and the rewarded-video
// state; it is held only while a table is read or changed, never across an
// SDK call that waits nor while a callback runs. Results always reach their
// callback on the main thread, and only while the placement still has the
// callback that was stored when the result arrived: a result that arrives
// after the placement's callback was replaced or removed reaches nobody.
class Firebase {
 public:
  using AdsCallback = std::function<void(int code, const std::string& message)>;

  struct AdsConfig {
    std::string name;
    std::string unitId;
    int kind = 0;  // 1 banner, 2 interstitial, 3 rewarded video
    int position = 0;
    int width = 0;
    int height = 0;
  };

  static Firebase* getInstance();
  // Test-only: takes the wrapper down; the application never does.
  static void resetForTesting();
  virtual ~Firebase();

  // The four placement tables; the market picks one.
  static const std::vector<AdsConfig>& GoogleAdsConfigs();
  static const std::vector<AdsConfig>& IOSAdsConfigs();
  static const std::vector<AdsConfig>& ChinaAdsConfigs();
  static const std::vector<AdsConfig>& TestAdsConfigs();

  static std::string FutureErrorMessage(int code);

  // ---- placements ----
  void initAds(const std::string& name, const AdsCallback& callback);
  void setAdsCallback(const std::string& name, const AdsCallback& callback);
  void cacheAds(const std::string& name);
  bool isAdsLoaded(const std::string& name);
  void showAds(const std::string& name);
  void hideAds(const std::string& name);
  void destroyAds(const std::string& name);
  void onAdsResult(const std::string& name, int code, const std::string& message);
  void cacheAllAds();
  bool isAdsShown(const std::string& name);
  void checkFuture(const platform::sdk::Future& future);

  // ---- life cycle ----
  void pause();
  void resume();

  // ---- analytics ----
  void LogEventSelectContent(const std::string& contentType, const std::string& itemId);
  void LogEventViewItem(const std::string& itemId, const std::string& itemName, const std::string& itemCategory);
  void LogEventLevelUp(int level, const std::string& character);
  void LogEventUnlockAchievement(const std::string& id);
  void LogEventPostScore(int score, int level, const std::string& character);
  void LogEventShare(const std::string& contentType, const std::string& itemId);
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);

  const std::map<std::string, AdsConfig>& getConfigs() const { return configs; }

 private:
  class MyBannerListener : public platform::sdk::BannerView::Listener {
   public:
    explicit MyBannerListener(Firebase& owner) : _owner(owner) {}
    void OnPresentationStateChanged(platform::sdk::BannerView* view,
                                    platform::sdk::BannerView::PresentationState state) override;
    void OnBoundingBoxChanged(platform::sdk::BannerView* view, platform::sdk::BoundingBox box) override;
    ~MyBannerListener() override = default;

   private:
    Firebase& _owner;
  };

  class MyInterstitialListener : public platform::sdk::InterstitialAd::Listener {
   public:
    explicit MyInterstitialListener(Firebase& owner) : _owner(owner) {}
    void OnPresentationStateChanged(platform::sdk::InterstitialAd* ad,
                                    platform::sdk::InterstitialAd::PresentationState state) override;
    ~MyInterstitialListener() override = default;

   private:
    Firebase& _owner;
  };

  class MyRewardListener : public platform::sdk::RewardedVideo::Listener {
   public:
    explicit MyRewardListener(Firebase& owner) : _owner(owner) {}
    void OnRewarded(platform::sdk::RewardItem reward) override;
    void OnPresentationStateChanged(platform::sdk::RewardedVideo::PresentationState state) override;
    ~MyRewardListener() override = default;

   private:
    Firebase& _owner;
  };

  // A stored callback and the mark of its storing: a posted result carries
  // the mark and runs only while it is still the placement's.
  struct StoredCallback {
    AdsCallback callback;
    uint64_t mark = 0;
  };

  Firebase();
  void init();
  const AdsConfig* findConfig(const std::string& name) const;
  platform::sdk::AdRequest makeRequest() const;
  void storeCallback(const std::string& name, const AdsCallback& callback);
  void dropCallback(const std::string& name, bool keepMark);
  bool isCurrent(const std::string& name, uint64_t mark);
  void recycleInterstitial(const std::string& name);
  static void WaitForFutureCompletion(const platform::sdk::Future& future);

  platform::sdk::BannerView* banner(const std::string& name);
  platform::sdk::InterstitialAd* interstitial(const std::string& name);
  // The interstitial of config when it initialised well, else null. A closed
  // one is replaced by a fresh one on the listener's thread, so a caller
  // looks it up once and keeps that one (deleted only later, on this thread).
  platform::sdk::InterstitialAd* initedInterstitial(const AdsConfig& config);
  bool rewardedInited();

  void initBannerAds(const AdsConfig& config);
  bool isBannerAdsInited(const AdsConfig& config);
  void cacheBannerAds(const AdsConfig& config);
  bool isBannerAdsLoaded(const AdsConfig& config);
  void showBannerAds(const AdsConfig& config);
  bool isBannerAdsShown(const AdsConfig& config);
  void hideBannerAds(const AdsConfig& config);
  void destroyBannerAds(const AdsConfig& config);

  void initInterstitialAds(const AdsConfig& config);
  bool isInterstitialAdsInited(const AdsConfig& config);
  void cacheInterstitialAds(const AdsConfig& config);
  bool isInterstitialAdsLoaded(const AdsConfig& config);
  void showInterstitialAds(const AdsConfig& config);
  void hideInterstitialAds(const AdsConfig& config);
  void destroyInterstitialAds(const AdsConfig& config);

  void initRewardedVideoAds(const AdsConfig& config);
  bool isRewardedVideoAdsInited(const AdsConfig& config);
  void cacheRewardedVideoAds(const AdsConfig& config);
  bool isRewardedVideoAdsLoaded(const AdsConfig& config);
  void showRewardedVideoAds(const AdsConfig& config);
  void hideRewardedVideoAds(const AdsConfig& config);
  void destroyRewardedVideoAds(const AdsConfig& config);

  // Set once the instance is initialized; the first getInstance may come
  // from any thread, and however many ask at once one instance is made.
  static std::atomic<Firebase*> s_Firebase;

  std::map<std::string, AdsConfig> configs;
  std::map<std::string, platform::sdk::BannerView*> banners;
  std::map<std::string, platform::sdk::InterstitialAd*> interstitials;
  bool rewardedVideoInited = false;
  std::string rewardedVideoName;
  std::map<std::string, StoredCallback> callbacks;
  std::unique_ptr<platform::sdk::App> app;
  MyBannerListener bannerListener;
  MyInterstitialListener interstitialListener;
  MyRewardListener rewardListener;

  std::mutex _mutex;
  std::vector<std::string> _testDevices;
};
