/*
 * Runs the app's advertising and analytics over the platform SDK. init picks a table of named
 * placements for the store edition, and the public calls look a name up there and branch on its
 * kind; a placement goes through initAds, cacheAds and showAds in that order. SDK listeners turn
 * state changes into numeric results, which onAdsResult posts to the main thread for the
 * placement's stored callback. _mutex guards the ad objects, the callbacks and the rewarded
 * video's flag and name, while the placement table is filled before the instance is published.
 */
#include "services/Firebase.h"

#include <atomic>
#include <chrono>
#include <new>
#include <thread>

#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/sdk/AdMob.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/HostContext.h"
#include "services/AdsSettings.h"
#include "services/Utils.h"
#include "services/Version.h"

using platform::Log;
using platform::sdk::AdRequest;
using platform::sdk::AdSize;
using platform::sdk::Analytics;
using platform::sdk::BannerView;
using platform::sdk::Future;
using platform::sdk::FutureStatus;
using platform::sdk::HostContext;
using platform::sdk::InterstitialAd;
using platform::sdk::RewardedVideo;

// Null until init has finished, and null again after resetForTesting; posted results read it to
// find out whether a wrapper still exists.
std::atomic<Firebase*> Firebase::s_Firebase{nullptr};

namespace {

// Recursive: calls made by the initializer may ask for the instance again
// and get the one being made; other threads wait until it is initialized.
std::recursive_mutex& creationMutex() {
  // Allocated once and not freed, so it remains usable while static objects are being destroyed at
  // exit.
  static std::recursive_mutex* m = new std::recursive_mutex();
  return *m;
}

Firebase* g_building = nullptr;  // guarded by creationMutex()

}  // namespace

namespace {

// Stored in AdsConfig::kind; it decides which group of methods and which SDK object serve a
// placement.
enum Kind { KIND_BANNER = 1, KIND_INTERSTITIAL = 2, KIND_REWARDED = 3 };

// Marks are unique for the whole process, so a result posted before the
// wrapper was rebuilt can never pass for one of the new wrapper's.
uint64_t nextMark() {
  // The increment is atomic, so two threads storing callbacks at once get different marks. The
  // first mark is 1.
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

// The placement names are the same in every table and only the unit ids differ, so callers use
// "BANNER", "VIDEO" and "REWARD" whatever the market. Position and size are read for banners
// alone, hence the zeros in the other rows.
std::vector<Firebase::AdsConfig> makeTable(const AdsSettings::Units& units) {
  return {
      Firebase::AdsConfig{"BANNER", units.banner, KIND_BANNER, BannerView::kPositionTop, 320, 50},
      Firebase::AdsConfig{"VIDEO", units.video, KIND_INTERSTITIAL, 0, 0, 0},
      Firebase::AdsConfig{"REWARD", units.reward, KIND_REWARDED, 0, 0, 0},
  };
}

// Logs why a future of the named object does not count, or answers true.
bool completedWithoutError(const std::string& name, const Future& future, const char* notComplete, const char* failed) {
  // A future that is still pending and one that was never started both end here, before its error
  // is looked at. The notComplete format must take one string; the failed format must take a
  // string, an int and two more strings, in that order.
  if (future.status() != FutureStatus::Complete) {
    Log::write(notComplete, name.c_str());
    return false;
  }
  if (future.error() != 0) {
    Log::write(failed, name.c_str(), future.error(), Firebase::FutureErrorMessage(future.error()).c_str(),
               future.errorMessage().c_str());
    return false;
  }
  return true;
}

bool initialisedWell(const std::string& name, const Future& init) {
  return completedWithoutError(name, init, "%s initialize not complete",
                               "%s initialized failed with error code %d(%s) and message \"%s\"");
}

// A result as callbacks receive it. Codes in use: 1 shown, 2 banner shown without an ad, 3 hidden,
// 4 banner opened, 6 rewarded video started, 8 unknown state. Code 5, the reward, is sent by the
// listeners directly and does not come from these tables.
struct AdsOutcome {
  int code;
  // Points to a string literal, so an AdsOutcome can be copied freely without owning its text.
  const char* message;
};

AdsOutcome bannerOutcome(BannerView::PresentationState state) {
  switch (state) {
    case BannerView::kPresentationStateHidden: return {3, "BannerView Hidden"};
    case BannerView::kPresentationStateVisibleWithoutAd: return {2, "BannerView shown without Ad"};
    case BannerView::kPresentationStateVisibleWithAd: return {1, "BannerView shown"};
    case BannerView::kPresentationStateOpenedPartialOverlay:
    case BannerView::kPresentationStateCoveringUI: return {4, "BannerView opened"};
  }
  // Reached when the SDK reports a value that none of the cases names; the switch has no default,
  // so a compiler can warn about an enumerator that was left out.
  return {8, "BannerView state unknown"};
}

AdsOutcome interstitialOutcome(InterstitialAd::PresentationState state) {
  switch (state) {
    case InterstitialAd::kPresentationStateHidden: return {3, "InterstitialAd hidden"};
    case InterstitialAd::kPresentationStateCoveringUI: return {1, "InterstitialAd shown"};
  }
  return {8, "InterstitialAd unknown state"};
}

// The video's completion is not a result of its own.
AdsOutcome rewardedOutcome(RewardedVideo::PresentationState state) {
  switch (state) {
    case RewardedVideo::kPresentationStateHidden: return {3, "rewarded_video hidden"};
    case RewardedVideo::kPresentationStateCoveringUI: return {1, "rewarded_video shown"};
    case RewardedVideo::kPresentationStateVideoHasStarted: return {6, "rewarded_video started"};
    default: return {8, "rewarded_video unknown state"};
  }
}

bool loadedWell(const std::string& name, const Future& load) {
  return completedWithoutError(name, load, "%s load not complete",
                               "%s load failed with error code %d(%s) and message \"%s\"");
}

}  // namespace

// ---- creation ----

Firebase::Firebase() : bannerListener(*this), interstitialListener(*this), rewardListener(*this) {}

// Creates the wrapper on first use. The first load avoids the lock once the instance exists, and
// its acquire pairs with the release store below, so a thread that sees the pointer also sees
// everything init wrote. Null is returned when the allocation fails, and the next call tries
// again.
Firebase* Firebase::getInstance() {
  if (Firebase* ready = s_Firebase.load(std::memory_order_acquire)) return ready;
  std::lock_guard<std::recursive_mutex> lock(creationMutex());
  // Another thread may have finished the creation while this one waited for the lock.
  if (Firebase* ready = s_Firebase.load(std::memory_order_acquire)) return ready;
  // Other threads are held back by the mutex during creation, so this can only be the creating
  // thread asking again from inside init. Without this branch it would build a second wrapper and
  // recurse.
  if (g_building != nullptr) return g_building;
  Firebase* made = new (std::nothrow) Firebase();
  Log::write("Firebase create");
  if (made == nullptr) return nullptr;
  g_building = made;
  made->init();
  g_building = nullptr;
  // Published last: an earlier store would let other threads take the fast path to a wrapper whose
  // placement table is still empty.
  s_Firebase.store(made, std::memory_order_release);
  return made;
}

void Firebase::resetForTesting() {
  std::lock_guard<std::recursive_mutex> lock(creationMutex());
  // The pointer is cleared before the destructor runs, so results still queued for the main thread
  // find no instance and are dropped. Deleting null, when there was no wrapper, does nothing.
  delete s_Firebase.exchange(nullptr);
}

void Firebase::init() {
  // The default for the 360 and Tencent editions and for an unknown one; the Google and iOS cases
  // replace it.
  const std::vector<AdsConfig>* table = &ChinaAdsConfigs();
  // The store edition the build is for.
  const Version* version = Version::getInstance();
  // A missing Version is treated as patch 0.
  switch (version != nullptr ? version->patch : 0) {
    case Version::MARKET_360:
    case Version::MARKET_TENCENT: Log::write("Firebase Ads for China Market."); break;
    case Version::MARKET_GOOGLE:
      table = &GoogleAdsConfigs();
      Log::write("Firebase Ads for Google Market.");
      break;
    case Version::MARKET_IOS:
      table = &IOSAdsConfigs();
      Log::write("Firebase Ads for IOS Market.");
      break;
    default: Log::write("Firebase Ads for Unknown Market."); break;
  }
  // Copied into the map by name, so later lookups do not depend on which table was chosen.
  for (const AdsConfig& row : *table) configs[row.name] = row;
  _testDevices = AdsSettings::current().testDevices;
  // Comes before the analytics calls, because Analytics::initialize needs the App object.
  app = platform::sdk::App::create(HostContext::environment(), HostContext::activity());
  Analytics::initialize(*app);
  Analytics::setAnalyticsCollectionEnabled(true);
  std::lock_guard<std::mutex> lock(_mutex);
  rewardedVideoInited = false;
}

Firebase::~Firebase() {
  Log::write("Firebase destroy");
  platform::sdk::AdMob::terminate();
  Analytics::terminate();
  // The rewarded video is a process-wide SDK object while its listener is a member of this
  // wrapper, so it must be detached before the member goes away.
  RewardedVideo::setListener(nullptr);
  std::lock_guard<std::mutex> lock(_mutex);
  for (auto& entry : banners) delete entry.second;
  for (auto& entry : interstitials) delete entry.second;
  banners.clear();
  interstitials.clear();
  callbacks.clear();
}

// Built from the settings on the first call and kept for the whole process. Settings changed
// afterwards do not reach the table, not even when the wrapper is rebuilt; the other tables work
// the same way.
const std::vector<Firebase::AdsConfig>& Firebase::GoogleAdsConfigs() {
  static const std::vector<AdsConfig> table = makeTable(AdsSettings::current().makerUnits);
  return table;
}

const std::vector<Firebase::AdsConfig>& Firebase::IOSAdsConfigs() {
  static const std::vector<AdsConfig> table = makeTable(AdsSettings::current().sampleUnits);
  return table;
}

const std::vector<Firebase::AdsConfig>& Firebase::ChinaAdsConfigs() {
  static const std::vector<AdsConfig> table = makeTable(AdsSettings::current().chinaUnits);
  return table;
}

const std::vector<Firebase::AdsConfig>& Firebase::TestAdsConfigs() {
  static const std::vector<AdsConfig> table = makeTable(AdsSettings::current().testUnits);
  return table;
}

// Uses the error code as an index, so the order of the names must follow the SDK's numbering. Code
// 3 gives "kAdMobErrorLoadInProgress"; the nine names cover 0 to 8, and -1 or 9 gives an empty
// string.
std::string Firebase::FutureErrorMessage(int code) {
  static const char* const names[] = {
      "kAdMobErrorNone",           "kAdMobErrorUninitialized", "kAdMobErrorAlreadyInitialized",
      "kAdMobErrorLoadInProgress", "kAdMobErrorInternalError", "kAdMobErrorInvalidRequest",
      "kAdMobErrorNetworkError",   "kAdMobErrorNoFill",        "kAdMobErrorNoWindowToken",
  };
  if (code < 0 || code >= static_cast<int>(sizeof(names) / sizeof(names[0]))) return std::string();
  return names[code];
}

// ---- helpers ----

const Firebase::AdsConfig* Firebase::findConfig(const std::string& name) const {
  // An unknown name gives null, which the public placement methods turn into doing nothing or
  // answering false.
  auto it = configs.find(name);
  return it == configs.end() ? nullptr : &it->second;
}

AdRequest Firebase::makeRequest() const {
  AdRequest request;
  request.testDeviceIds = _testDevices;
  return request;
}

// Gives the callback a new mark even when the same function is stored again. If a result was
// posted under mark 4 and the callback is then replaced under mark 5, isCurrent(name, 4) is false
// and the old result is dropped instead of reaching the wrong scene.
void Firebase::storeCallback(const std::string& name, const AdsCallback& callback) {
  std::lock_guard<std::mutex> lock(_mutex);
  callbacks[name] = StoredCallback{callback, nextMark()};
}

// keepMark: results already posted for the placement still arrive.
void Firebase::dropCallback(const std::string& name, bool keepMark) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!keepMark) {
    // The mark goes with the entry, so results already posted fail isCurrent as well.
    callbacks.erase(name);
    return;
  }
  auto it = callbacks.find(name);
  // An empty callback makes onAdsResult post nothing new, while tasks already posted carry their
  // own copy of the function and still match the mark.
  if (it != callbacks.end()) it->second.callback = nullptr;
}

bool Firebase::isCurrent(const std::string& name, uint64_t mark) {
  std::lock_guard<std::mutex> lock(_mutex);
  auto it = callbacks.find(name);
  // False as well when the entry was erased, which is how destroyAds silences a placement.
  return it != callbacks.end() && it->second.mark == mark;
}

// The lock covers the lookup alone. The listeners take _mutex too and it is not recursive, so an
// SDK call made while holding it could deadlock if the SDK called a listener from inside that
// call.
BannerView* Firebase::banner(const std::string& name) {
  std::lock_guard<std::mutex> lock(_mutex);
  auto it = banners.find(name);
  return it == banners.end() ? nullptr : it->second;
}

InterstitialAd* Firebase::interstitial(const std::string& name) {
  std::lock_guard<std::mutex> lock(_mutex);
  auto it = interstitials.find(name);
  return it == interstitials.end() ? nullptr : it->second;
}

bool Firebase::rewardedInited() {
  std::lock_guard<std::mutex> lock(_mutex);
  return rewardedVideoInited;
}

// Blocks the caller until the future leaves Pending or 500 polls have passed. Each poll sleeps at
// least 1 ms, so the limit is half a second or somewhat more. Running out of polls is not
// reported; callers learn of it later, when the inited checks look at the same future.
void Firebase::WaitForFutureCompletion(const Future& future) {
  for (int poll = 0; poll < 500; ++poll) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (future.status() != FutureStatus::Pending) {
      Log::write("WaitForFutureCompletion done.");
      break;
    }
  }
  // A future that was never started is left out, since it stands for no action whose error could
  // be read.
  if (future.status() != FutureStatus::Invalid && future.error() != 0)
    Log::write("ERROR: Action failed with error code %d and message \"%s\"", future.error(),
               future.errorMessage().c_str());
}

void Firebase::checkFuture(const Future& future) {
  if (future.status() != FutureStatus::Complete) {
    Log::write("Action not Complete");
    return;
  }
  if (future.error() == 0) {
    Log::write("Action ok");
    return;
  }
  Log::write("ERROR: Action failed with error code %d and message \"%s\"", future.error(),
             future.errorMessage().c_str());
}

// ---- placements ----

void Firebase::initAds(const std::string& name, const AdsCallback& callback) {
  const AdsConfig* config = findConfig(name);
  if (config == nullptr) return;
  // Stored before the SDK object is set up, and also when the placement already exists, so calling
  // initAds again replaces the callback even though the ad itself is kept.
  storeCallback(name, callback);
  switch (config->kind) {
    case KIND_BANNER: initBannerAds(*config); break;
    case KIND_INTERSTITIAL: initInterstitialAds(*config); break;
    case KIND_REWARDED: {
      initRewardedVideoAds(*config);
      // Taken only now because initRewardedVideoAds locks the same non-recursive mutex itself.
      std::lock_guard<std::mutex> lock(_mutex);
      // The rewarded video's listener is not told which placement it serves, so its results go to
      // the name kept here.
      rewardedVideoName = name;
      break;
    }
    default: break;
  }
}

// Replaces the callback without touching the SDK object, for instance when another scene takes
// over a placement that is already loaded. Results posted for the previous callback are dropped
// through the new mark.
void Firebase::setAdsCallback(const std::string& name, const AdsCallback& callback) {
  const AdsConfig* config = findConfig(name);
  if (config == nullptr) return;
  storeCallback(name, callback);
  // Banners and interstitials are found by their object; the rewarded video needs its name
  // redirected as well.
  if (config->kind != KIND_REWARDED) return;
  std::lock_guard<std::mutex> lock(_mutex);
  rewardedVideoName = name;
}

// Starts a load and returns without waiting for it; isAdsLoaded tells when it is done. A placement
// that initAds has not set up successfully is left alone by the method of its kind.
void Firebase::cacheAds(const std::string& name) {
  const AdsConfig* config = findConfig(name);
  if (config == nullptr) return;
  if (config->kind == KIND_BANNER) cacheBannerAds(*config);
  if (config->kind == KIND_INTERSTITIAL) cacheInterstitialAds(*config);
  if (config->kind == KIND_REWARDED) cacheRewardedVideoAds(*config);
}

// True only when both the initialisation and the last load completed without error; a load still
// running counts as not loaded.
bool Firebase::isAdsLoaded(const std::string& name) {
  const AdsConfig* config = findConfig(name);
  if (config == nullptr) return false;
  if (config->kind == KIND_BANNER) return isBannerAdsLoaded(*config);
  if (config->kind == KIND_INTERSTITIAL) return isInterstitialAdsLoaded(*config);
  if (config->kind == KIND_REWARDED) return isRewardedVideoAdsLoaded(*config);
  return false;
}

void Firebase::showAds(const std::string& name) {
  const AdsConfig* config = findConfig(name);
  if (config == nullptr) return;
  if (config->kind == KIND_BANNER) showBannerAds(*config);
  if (config->kind == KIND_INTERSTITIAL) showInterstitialAds(*config);
  if (config->kind == KIND_REWARDED) showRewardedVideoAds(*config);
}

// Takes down banners only. For the two full-screen kinds the call writes a log line and the ad
// stays as it is.
void Firebase::hideAds(const std::string& name) {
  const AdsConfig* config = findConfig(name);
  if (config == nullptr) return;
  if (config->kind == KIND_BANNER) hideBannerAds(*config);
  if (config->kind == KIND_INTERSTITIAL) hideInterstitialAds(*config);
  if (config->kind == KIND_REWARDED) hideRewardedVideoAds(*config);
}

void Firebase::destroyAds(const std::string& name) {
  const AdsConfig* config = findConfig(name);
  if (config == nullptr) return;
  // Done before the ad object goes, so neither results already queued nor state changes caused by
  // the destruction reach the caller.
  dropCallback(name, false);
  if (config->kind == KIND_BANNER) destroyBannerAds(*config);
  if (config->kind == KIND_INTERSTITIAL) destroyInterstitialAds(*config);
  if (config->kind == KIND_REWARDED) destroyRewardedVideoAds(*config);
}

// Carries a result from the thread that reported it to the placement's callback on the main
// thread. The callback and its mark are copied under the lock and checked again when the task
// runs, because the placement may be destroyed or given another callback in between. A name
// without an entry, or with an empty callback, ends here after the log line.
void Firebase::onAdsResult(const std::string& name, int code, const std::string& message) {
  Log::write("OnAdsResult, name : %s, code : %d, msg : %s", name.c_str(), code, message.c_str());
  StoredCallback stored;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = callbacks.find(name);
    if (it == callbacks.end()) return;
    stored = it->second;
  }
  if (!stored.callback) return;
  // Listeners run on SDK threads while callbacks expect the main thread. Posting happens after the
  // lock is released, so the scheduler is not called with _mutex held.
  platform::Director::getInstance().getScheduler().postToMainThread(
      [name, code, message, callback = stored.callback, mark = stored.mark] {
        // The placement's callback may have changed since: then the scene
        // that asked is gone and the result is nobody's.
        Firebase* firebase = s_Firebase.load(std::memory_order_acquire);
        // Asks the current instance and not the one that posted, which may have been deleted by
        // now; the task therefore captures no pointer to it.
        if (firebase == nullptr || !firebase->isCurrent(name, mark)) return;
        callback(code, message);
      });
}

// Placements that were not initialised are skipped by the methods of their kind, and one that is
// already loading keeps its running load.
void Firebase::cacheAllAds() {
  for (const auto& entry : configs) cacheAds(entry.first);
}

bool Firebase::isAdsShown(const std::string& name) {
  const AdsConfig* config = findConfig(name);
  if (config == nullptr) return false;
  if (config->kind == KIND_BANNER) return isBannerAdsShown(*config);
  return true;
}

// ---- banners ----

void Firebase::initBannerAds(const AdsConfig& config) {
  // Stays null when the placement already has a view, which is how the code after the lock tells
  // the two cases apart.
  BannerView* view = nullptr;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (banners.count(config.name) == 0) {
      view = new BannerView();
      // Looked up and inserted under one lock, so two threads initialising the same placement
      // create one view. The SDK calls follow outside the lock.
      banners[config.name] = view;
    }
  }
  if (view == nullptr) {
    Log::write("initBannerAds %s already init before", config.name.c_str());
    return;
  }
  Log::write("initBannerAds %s", config.name.c_str());
  view->initialize(HostContext::activity(), config.unitId,
                   AdSize{platform::sdk::AdSizeType::Standard, config.width, config.height});
  // Gives the initialisation a chance to finish, so that a cacheAds right after initAds usually
  // gets past isBannerAdsInited.
  WaitForFutureCompletion(view->initializeLastResult());
}

// Tells a view that exists from one that is usable: the view enters the map before its
// initialisation has finished, and it stays there when that fails.
bool Firebase::isBannerAdsInited(const AdsConfig& config) {
  BannerView* view = banner(config.name);
  if (view == nullptr) {
    Log::write("%s not initialize yet", config.name.c_str());
    return false;
  }
  return initialisedWell(config.name, view->initializeLastResult());
}

void Firebase::cacheBannerAds(const AdsConfig& config) {
  if (!isBannerAdsInited(config)) return;
  BannerView* view = banner(config.name);
  // A pending load is left to finish. One that has completed, well or not, is followed by a new
  // load, so calling cacheAds again is how a failed load is retried.
  if (view->loadAdLastResult().status() == FutureStatus::Pending) {
    Log::write("cacheBannerAds: %s already in loading, ignore", config.name.c_str());
    return;
  }
  // Set before the load, so that state changes from then on are reported. One listener serves all
  // banners and finds the placement by the view's address.
  view->setListener(&bannerListener);
  view->loadAd(makeRequest());
  Log::write("cacheBannerAds %s", config.name.c_str());
}

bool Firebase::isBannerAdsLoaded(const AdsConfig& config) {
  if (!isBannerAdsInited(config)) return false;
  return loadedWell(config.name, banner(config.name)->loadAdLastResult());
}

void Firebase::showBannerAds(const AdsConfig& config) {
  if (!isBannerAdsInited(config)) return;
  BannerView* view = banner(config.name);
  // Any state but hidden counts as shown, including a banner that is visible without an ad; such a
  // banner is not moved either.
  if (view->presentationState() != BannerView::kPresentationStateHidden) {
    Log::write("already shown BannerAds %s", config.name.c_str());
    return;
  }
  view->show();
  Log::write("showBannerAds %s", config.name.c_str());
  // The table keeps the position as a plain int, so a row must hold a value of
  // BannerView::Position.
  view->moveTo(static_cast<BannerView::Position>(config.position));
}

bool Firebase::isBannerAdsShown(const AdsConfig& config) {
  return isBannerAdsInited(config) && banner(config.name)->presentationState() != BannerView::kPresentationStateHidden;
}

void Firebase::hideBannerAds(const AdsConfig& config) {
  if (!isBannerAdsInited(config)) return;
  BannerView* view = banner(config.name);
  // Hiding twice is harmless: the second call stops here with a log line.
  if (view->presentationState() == BannerView::kPresentationStateHidden) {
    Log::write("already hide BannerAds %s", config.name.c_str());
    return;
  }
  view->hide();
  Log::write("hideBannerAds %s", config.name.c_str());
}

void Firebase::destroyBannerAds(const AdsConfig& config) {
  BannerView* view = nullptr;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = banners.find(config.name);
    if (it == banners.end()) return;
    view = it->second;
    // Removed from the map before the SDK's destroy, so a state change reported during the
    // destruction finds no name and is not passed on. It also leaves the name free for another
    // initAds.
    banners.erase(it);
  }
  Log::write("destroyBannerAds %s", config.name.c_str());
  view->destroy();
  delete view;
}

// ---- interstitials ----

void Firebase::initInterstitialAds(const AdsConfig& config) {
  // Same scheme as for banners: null after the locked block means the name is taken.
  // recycleInterstitial relies on this method too, so it can run on the listener's thread as well
  // as from initAds.
  InterstitialAd* ad = nullptr;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (interstitials.count(config.name) == 0) {
      ad = new InterstitialAd();
      interstitials[config.name] = ad;
    }
  }
  if (ad == nullptr) {
    Log::write("initInterstitialAds %s already init before", config.name.c_str());
    return;
  }
  Log::write("initInterstitialAds %s", config.name.c_str());
  ad->initialize(HostContext::activity(), config.unitId);
  WaitForFutureCompletion(ad->initializeLastResult());
}

// Returns the ad only when its initialisation has completed without error. Callers keep using this
// one pointer and do not look the name up a second time, because a closed ad can be replaced in
// the map from a listener in the meantime.
InterstitialAd* Firebase::initedInterstitial(const AdsConfig& config) {
  InterstitialAd* ad = interstitial(config.name);
  if (ad == nullptr) {
    Log::write("%s not initialize yet", config.name.c_str());
    return nullptr;
  }
  return initialisedWell(config.name, ad->initializeLastResult()) ? ad : nullptr;
}

bool Firebase::isInterstitialAdsInited(const AdsConfig& config) { return initedInterstitial(config) != nullptr; }

void Firebase::cacheInterstitialAds(const AdsConfig& config) {
  InterstitialAd* ad = initedInterstitial(config);
  if (ad == nullptr) return;
  if (ad->loadAdLastResult().status() == FutureStatus::Pending) {
    Log::write("cacheInterstitialAds: %s already in loading, ignore", config.name.c_str());
    return;
  }
  // Needed with every load and not once per placement: after recycling, the name stands for a new
  // object that has no listener yet.
  ad->setListener(&interstitialListener);
  ad->loadAd(makeRequest());
  Log::write("cacheInterstitialAds %s", config.name.c_str());
}

bool Firebase::isInterstitialAdsLoaded(const AdsConfig& config) {
  InterstitialAd* ad = initedInterstitial(config);
  return ad != nullptr && loadedWell(config.name, ad->loadAdLastResult());
}

void Firebase::showInterstitialAds(const AdsConfig& config) {
  InterstitialAd* ad = initedInterstitial(config);
  if (ad == nullptr) return;
  // The ad is already on the screen, so it is not shown a second time.
  if (ad->presentationState() != InterstitialAd::kPresentationStateHidden) {
    Log::write("already shown InterstitialAd %s", config.name.c_str());
    return;
  }
  Log::write("showInterstitialAds %s", config.name.c_str());
  ad->show();
}

void Firebase::hideInterstitialAds(const AdsConfig& config) {
  // Nothing is hidden here; the call leaves just a log line, and that only for an initialised ad.
  if (isInterstitialAdsInited(config)) Log::write("hideInterstitialAds %s", config.name.c_str());
}

// May run on an SDK thread (a closed ad is replaced from its listener); the
// ad is destroyed on the main thread, where callers may still hold it.
void Firebase::destroyInterstitialAds(const AdsConfig& config) {
  InterstitialAd* ad = nullptr;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = interstitials.find(config.name);
    if (it == interstitials.end()) return;
    ad = it->second;
    // Out of the map at once, although the object lives on until the posted task has run; the name
    // can be initialised again right away.
    interstitials.erase(it);
  }
  Log::write("destroyInterstitialAds %s", config.name.c_str());
  // Shared ownership lets the task be copied, and the ad is deleted when the last reference goes,
  // after destroy() has run if the task was executed.
  std::shared_ptr<InterstitialAd> owned(ad);
  platform::Director::getInstance().getScheduler().postToMainThread([owned] { owned->destroy(); });
}

// A closed interstitial cannot show again: it makes way for a fresh,
// unloaded one without a callback. Results it posted on its way out still
// reach the callback that was stored when they arrived.
void Firebase::recycleInterstitial(const std::string& name) {
  const AdsConfig* config = findConfig(name);
  if (config == nullptr) return;
  // New results for the old callback stop here, but those already posted, such as the hidden
  // result 3, keep their mark and are still delivered.
  dropCallback(name, true);
  destroyInterstitialAds(*config);
  // Must follow the destroy call, which frees the name; otherwise the method would find the old ad
  // and stop. To use the placement again, the caller stores a callback and loads the new ad.
  initInterstitialAds(*config);
}

// ---- the rewarded video ----

void Firebase::initRewardedVideoAds(const AdsConfig&) {
  // The SDK has one rewarded video for the process, so a flag takes the place of the maps that the
  // other kinds use.
  if (rewardedInited()) {
    Log::write("initRewardedVideoAds already init before");
    return;
  }
  RewardedVideo::initialize();
  WaitForFutureCompletion(RewardedVideo::initializeLastResult());
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Records that initialize was called, not that it succeeded: the wait may have run out or the
    // action failed. isRewardedVideoAdsInited reads the future for that.
    rewardedVideoInited = true;
  }
  Log::write("initRewardedVideoAds");
}

bool Firebase::isRewardedVideoAdsInited(const AdsConfig& config) {
  if (!rewardedInited()) return false;
  return initialisedWell(config.name, RewardedVideo::initializeLastResult());
}

void Firebase::cacheRewardedVideoAds(const AdsConfig& config) {
  if (!isRewardedVideoAdsInited(config)) return;
  if (RewardedVideo::loadAdLastResult().status() == FutureStatus::Pending) {
    Log::write("cacheRewardedVideoAds: %s already in loading, ignore", config.name.c_str());
    return;
  }
  RewardedVideo::setListener(&rewardListener);
  // The unit id goes with every load here, whereas banners and interstitials receive theirs once,
  // when they are initialised.
  RewardedVideo::loadAd(config.unitId, makeRequest());
  Log::write("cacheRewardedVideoAds %s", config.name.c_str());
}

bool Firebase::isRewardedVideoAdsLoaded(const AdsConfig& config) {
  if (!isRewardedVideoAdsInited(config)) return false;
  return loadedWell(config.name, RewardedVideo::loadAdLastResult());
}

void Firebase::showRewardedVideoAds(const AdsConfig& config) {
  if (!isRewardedVideoAdsInited(config)) return;
  // Anything but hidden means the video is still up, so a second request is refused.
  if (RewardedVideo::presentationState() != RewardedVideo::kPresentationStateHidden) {
    Log::write("already show RewardedVideoAds %s", config.name.c_str());
    return;
  }
  Log::write("showRewardedVideoAds %s", config.name.c_str());
  // Asked for anew at each show. Without an activity nothing is shown, although the log line above
  // has been written.
  const void* activity = HostContext::activity();
  if (activity != nullptr) RewardedVideo::show(activity);
}

void Firebase::hideRewardedVideoAds(const AdsConfig& config) {
  if (isRewardedVideoAdsInited(config)) Log::write("hideRewardedVideoAds %s", config.name.c_str());
}

void Firebase::destroyRewardedVideoAds(const AdsConfig&) {
  // Tests the flag and not the future, so a video whose initialisation failed is cleaned up as
  // well.
  if (!rewardedInited()) return;
  RewardedVideo::destroy();
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Lets a later initAds go through the SDK's initialisation again.
    rewardedVideoInited = false;
  }
  Log::write("destroyRewardedVideoAds");
}

// ---- listeners (SDK threads) ----

void Firebase::MyBannerListener::OnPresentationStateChanged(BannerView* view, BannerView::PresentationState state) {
  Log::write("BannerView PresentationState has changed to %d.", static_cast<int>(state));
  const AdsOutcome result = bannerOutcome(state);
  std::string name;
  {
    // The lock must end before onAdsResult, which takes the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(_owner._mutex);
    for (const auto& entry : _owner.banners)
      if (entry.second == view) {
        name = entry.first;
        break;
      }
  }
  // No name means that the view has already left the map, so its late state changes have no
  // receiver.
  if (!name.empty()) _owner.onAdsResult(name, result.code, result.message);
}

// Logged for information; callbacks receive no result for a moved or resized banner.
void Firebase::MyBannerListener::OnBoundingBoxChanged(BannerView*, platform::sdk::BoundingBox box) {
  Log::write("BannerView BoundingBox has changed to (x: %d, y: %d, width: %d, height %d).", box.x, box.y, box.width,
             box.height);
}

void Firebase::MyInterstitialListener::OnPresentationStateChanged(InterstitialAd* ad,
                                                                  InterstitialAd::PresentationState state) {
  Log::write("InterstitialAd PresentationState has changed to %d.", static_cast<int>(state));
  // Collected under the lock and reported after it, since onAdsResult and recycleInterstitial lock
  // the mutex themselves.
  std::vector<std::string> names;
  {
    std::lock_guard<std::mutex> lock(_owner._mutex);
    for (const auto& entry : _owner.interstitials)
      if (entry.second == ad) names.push_back(entry.first);
  }
  // A shown ad therefore sends two results in this order: 5 with an empty message, then 1 with
  // "InterstitialAd shown".
  if (state == InterstitialAd::kPresentationStateCoveringUI) {
    // A full-screen video counts as watched once it is up, so an offer that
    // falls back to it rewards like a rewarded video.
    for (const std::string& name : names) _owner.onAdsResult(name, 5, "");
  }
  const AdsOutcome result = interstitialOutcome(state);
  // The ad was already taken out of the map by a destroy or an earlier recycling, so there is
  // nobody to tell.
  if (names.empty()) return;
  _owner.onAdsResult(names.front(), result.code, result.message);
  // Code 3 is the hidden state. Recycling has to come after the report, because it empties the
  // stored callback and the result would then not be posted.
  if (result.code == 3) _owner.recycleInterstitial(names.front());
}

// Reports the reward as code 5 with the message "type:amount". An interstitial sends the same code
// with an empty message, so a receiver must be ready for a text without the two parts.
void Firebase::MyRewardListener::OnRewarded(platform::sdk::RewardItem reward) {
  Log::write("Rewarding user with %f %s.", reward.amount, reward.rewardType.c_str());
  std::string name;
  {
    std::lock_guard<std::mutex> lock(_owner._mutex);
    name = _owner.rewardedVideoName;
  }
  _owner.onAdsResult(name, 5, reward.rewardType + ":" + Utils::toString<float>(reward.amount));
}

// Reports what the video is doing. Code 3 says just that it is hidden; whether a reward was earned
// arrives separately as code 5 from OnRewarded.
void Firebase::MyRewardListener::OnPresentationStateChanged(RewardedVideo::PresentationState state) {
  Log::write("Rewarded Video PresentationState has changed to %d.", static_cast<int>(state));
  const AdsOutcome result = rewardedOutcome(state);
  std::string name;
  {
    std::lock_guard<std::mutex> lock(_owner._mutex);
    name = _owner.rewardedVideoName;
  }
  _owner.onAdsResult(name, result.code, result.message);
}

// ---- life cycle ----

void Firebase::pause() {
  Log::write("Firebase pause");
  std::map<std::string, BannerView*> views;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Works on a copy, because isBannerAdsInited locks _mutex through banner() and would deadlock
    // if the lock were still held in the loop.
    views = banners;
  }
  for (const auto& entry : views) {
    const AdsConfig* config = findConfig(entry.first);
    if (config != nullptr && isBannerAdsInited(*config)) entry.second->pause();
  }
  // Interstitials have no part in this. The tables carry one rewarded row, so the process-wide
  // video is paused once.
  for (const auto& entry : configs)
    if (entry.second.kind == KIND_REWARDED && isRewardedVideoAdsInited(entry.second)) RewardedVideo::pause();
}

void Firebase::resume() {
  Log::write("Firebase resume");
  std::map<std::string, BannerView*> views;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Copied for the same reason as in pause; this method mirrors it step by step, and the two
    // need to cover the same ads.
    views = banners;
  }
  for (const auto& entry : views) {
    const AdsConfig* config = findConfig(entry.first);
    if (config != nullptr && isBannerAdsInited(*config)) entry.second->resume();
  }
  for (const auto& entry : configs)
    if (entry.second.kind == KIND_REWARDED && isRewardedVideoAdsInited(entry.second)) RewardedVideo::resume();
}

// ---- analytics ----

void Firebase::LogEventSelectContent(const std::string& contentType, const std::string& itemId) {
  Log::write("analytics: LogEventSelectContent(%s, %s)", contentType.c_str(), itemId.c_str());
  // The event and parameter names are those Firebase Analytics predefines, so its standard reports
  // recognise them; renaming one would turn it into a custom event. The other named events below
  // follow the same rule.
  Analytics::logEvent("select_content", {{"content_type", contentType}, {"item_id", itemId}});
}

void Firebase::LogEventViewItem(const std::string& itemId, const std::string& itemName,
                                const std::string& itemCategory) {
  Log::write("analytics: LogEventViewItem(%s, %s, %s)", itemId.c_str(), itemName.c_str(), itemCategory.c_str());
  Analytics::logEvent("view_item", {{"item_id", itemId}, {"item_name", itemName}, {"item_category", itemCategory}});
}

void Firebase::LogEventLevelUp(int level, const std::string& character) {
  Log::write("analytics: LogEventLevelUp(%d, %s)", level, character.c_str());
  // The level travels as a 64-bit integer and not as text, so it can be evaluated as a number.
  Analytics::logEvent("level_up", {{"level", static_cast<int64_t>(level)}, {"character", character}});
}

void Firebase::LogEventUnlockAchievement(const std::string& id) {
  Log::write("analytics: LogEventUnlockAchievement(%s)", id.c_str());
  Analytics::logEvent("unlock_achievement", {{"achievement_id", id}});
}

void Firebase::LogEventPostScore(int score, int level, const std::string& character) {
  Log::write("analytics: LogEventPostScore(%d, %d, %s)", score, level, character.c_str());
  // Score and level are sent as integers, the character as text.
  Analytics::logEvent(
      "post_score",
      {{"score", static_cast<int64_t>(score)}, {"level", static_cast<int64_t>(level)}, {"character", character}});
}

void Firebase::LogEventShare(const std::string& contentType, const std::string& itemId) {
  Log::write("analytics: LogEventShare(%s, %s)", contentType.c_str(), itemId.c_str());
  Analytics::logEvent("share", {{"content_type", contentType}, {"item_id", itemId}});
}

void Firebase::LogEvent(const std::string& name) {
  Log::write("analytics: LogEvent(%s)", name.c_str());
  // The name is sent as given, so it must keep to Firebase's rules: letters, digits and
  // underscores, beginning with a letter, at most 40 characters.
  Analytics::logEvent(name);
}

void Firebase::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
  Log::write("analytics: LogEvent(%s %s %s)", name.c_str(), parameterName.c_str(), value.c_str());
  // The value is sent as text, even when it holds digits.
  Analytics::logEvent(name, parameterName, value);
}
