/*
 * Routes advertisement requests by placement name through a fixed table to either the Firebase
 * wrapper or the host bridge, and brings results back. A host result names a unit id, which is
 * mapped to its placement, paired with the callback stored at that moment and posted to the main
 * thread, where it runs only if that callback's mark is still current. The table is constant after
 * construction and read without a lock; `_mutex` guards only the callback map. Creation prepares
 * every placement with an empty callback, so a screen sets its own afterwards.
 */
#include "services/Ads.h"

#include <new>

#include "platform/Director.h"
#include "platform/Log.h"
#include "services/AdsSettings.h"
#include "services/Firebase.h"
#include "services/Utils.h"

using platform::HostBridge;
using platform::HostTable;
using platform::Log;

std::atomic<Ads*> Ads::s_Ads{nullptr};
std::atomic<Ads*> Ads::s_ready{nullptr};

namespace {

// Marks are unique for the whole process, so a result posted before the
// singleton was rebuilt never passes for one of the new singleton's.
uint64_t nextMark() {
  // Counting starts at 1, so the default mark 0 of a StoredCallback never equals a stored one.
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

bool isFirebase(const AdsSubConfig& entry) { return entry.vendor == Ads::VENDOR_FIREBASE; }

// Recursive: a host that answers inside initAds may reach getInstance on the
// creating thread; other threads wait until the placements are prepared.
std::recursive_mutex& creationMutex() {
  // Allocated and never freed, so the mutex still exists for a thread that asks for the singleton
  // while static objects are destroyed at exit.
  static std::recursive_mutex* m = new std::recursive_mutex();
  return *m;
}

}  // namespace

const std::vector<AdsConfig>& Ads::AdsConfigs() {
  // The settings are read once, on the first call; a later AdsSettings::install() leaves this
  // table unchanged.
  static const std::vector<AdsConfig> table = [] {
    const AdsSettings settings = AdsSettings::current();
    const std::string& app = settings.appId;
    return std::vector<AdsConfig>{
        AdsConfig{"BANNER", 1, 0, {AdsSubConfig{VENDOR_ADMOB, app, settings.makerUnits.banner}}},
        AdsConfig{"VIDEO", 2, 6, {AdsSubConfig{VENDOR_ADMOB, app, settings.makerUnits.video}}},
        AdsConfig{"REWARD", 3, 6, {AdsSubConfig{VENDOR_ADMOB, app, settings.makerUnits.reward}}},
    };
  }();
  return table;
}

Ads::Ads(std::vector<AdsConfig> configs)
    : _configs(std::move(configs)), _bridgeClass(AdsSettings::current().bridgeClass) {}

Ads* Ads::getInstance() {
  if (Ads* ready = s_ready.load(std::memory_order_acquire)) return ready;
  return createInstance(AdsConfigs());
}

Ads* Ads::createInstance(std::vector<AdsConfig> configs) {
  std::lock_guard<std::recursive_mutex> lock(creationMutex());
  // A thread that waited at the lock, or the creating thread coming back from inside init(), finds
  // the instance here, and its own `configs` are dropped.
  if (Ads* existing = s_Ads.load()) return existing;
  Ads* ads = new (std::nothrow) Ads(std::move(configs));
  if (ads == nullptr) return nullptr;
  // Published before the placements are prepared, so a host that answers
  // during initAds already finds it.
  s_Ads.store(ads);
  ads->init();
  // Pairs with the acquire load in getInstance: a thread that sees the pointer there also sees the
  // finished preparation. Until then other threads go to the lock and wait.
  s_ready.store(ads, std::memory_order_release);
  return ads;
}

void Ads::resetForTesting() {
  std::lock_guard<std::recursive_mutex> lock(creationMutex());
  // Cleared before the delete, so the lock-free path of getInstance stops handing out the old
  // pointer first.
  s_ready.store(nullptr);
  delete s_Ads.exchange(nullptr);
}

Ads* Ads::existingInstance() { return s_Ads.load(); }

void Ads::init() {
  for (const AdsConfig& config : _configs) initAds(config.name, AdsCallback());
}

const AdsConfig* Ads::findAdsConfig(const std::string& name) const {
  for (const AdsConfig& config : _configs)
    if (config.name == name) return &config;
  return nullptr;
}

// ---- the host bridge ----

HostTable Ads::hostTable(const AdsConfig& config, const AdsSubConfig& entry) const {
  return HostTable{{"vendor", entry.vendor},
                   {"appId", entry.appId},
                   {"placementId", entry.placementId},
                   {"adsType", Utils::toString<AdsType>(config.adsType)},
                   {"adsPos", Utils::toString<AdsPos>(config.adsPos)}};
}

// Every unit id of the vendor in the whole table, in table order.
std::string Ads::extraFor(const std::string& vendor) const {
  // For "AdsAdmob" in the shipped table the result is the banner, video and reward units joined by
  // two commas; a vendor without entries gives an empty string.
  std::string extra;
  for (const AdsConfig& config : _configs)
    for (const AdsSubConfig& entry : config.vendors) {
      if (entry.vendor != vendor) continue;
      if (!extra.empty()) extra += ",";
      extra += entry.placementId;
    }
  return extra;
}

void Ads::callJavaStaticVoidWithHashtable(const std::string& classPath, const std::string& method,
                                          const HostTable& table) {
  HostBridge::getInstance().callStaticVoidWithHashtable(classPath, method, table);
}

bool Ads::callJavaStaticBooleanWithHashtable(const std::string& classPath, const std::string& method,
                                             const HostTable& table) {
  return HostBridge::getInstance().callStaticBooleanWithHashtable(classPath, method, table);
}

// ---- placements ----

void Ads::initAds(const std::string& name, const AdsCallback& callback) {
  const AdsConfig* config = findAdsConfig(name);
  if (config == nullptr) return;
  for (const AdsSubConfig& entry : config->vendors) {
    if (isFirebase(entry)) {
      if (Firebase* firebase = Firebase::getInstance()) firebase->initAds(entry.placementId, callback);
      continue;
    }
    HostTable table = hostTable(*config, entry);
    table["extra"] = extraFor(entry.vendor);
    callJavaStaticVoidWithHashtable(_bridgeClass, "initAds", table);
  }
  storeCallback(name, callback);
}

void Ads::cacheAds(const std::string& name) {
  const AdsConfig* config = findAdsConfig(name);
  if (config == nullptr) return;
  for (const AdsSubConfig& entry : config->vendors) {
    if (!isFirebase(entry)) {
      callJavaStaticVoidWithHashtable(_bridgeClass, "cacheAds", hostTable(*config, entry));
    } else if (Firebase* firebase = Firebase::getInstance()) {
      firebase->cacheAds(entry.placementId);
    }
  }
}

void Ads::cacheAllAds() {
  // Rewarded video is left out, so it is loaded only by an explicit cacheAds("REWARD").
  for (const AdsConfig& config : _configs)
    if (config.name != "REWARD") cacheAds(config.name);
}

bool Ads::isAdsLoaded(const std::string& name) {
  const AdsConfig* config = findAdsConfig(name);
  if (config == nullptr) return false;
  for (const AdsSubConfig& entry : config->vendors) {
    if (!isFirebase(entry)) {
      if (callJavaStaticBooleanWithHashtable(_bridgeClass, "isAdsLoaded", hostTable(*config, entry))) return true;
    } else if (Firebase* firebase = Firebase::getInstance()) {
      if (firebase->isAdsLoaded(entry.placementId)) return true;
    }
  }
  return false;
}

void Ads::showAds(const std::string& name) {
  const AdsConfig* config = findAdsConfig(name);
  if (config == nullptr) return;
  // At most one entry is shown: the first in table order that reports itself loaded. With two
  // entries of which only the second is loaded, the first is skipped and the second shown; with
  // none loaded nothing happens.
  for (const AdsSubConfig& entry : config->vendors) {
    if (!isFirebase(entry)) {
      const HostTable table = hostTable(*config, entry);
      if (!callJavaStaticBooleanWithHashtable(_bridgeClass, "isAdsLoaded", table)) continue;
      callJavaStaticVoidWithHashtable(_bridgeClass, "showAds", table);
      return;
    }
    Firebase* firebase = Firebase::getInstance();
    if (firebase == nullptr || !firebase->isAdsLoaded(entry.placementId)) continue;
    firebase->showAds(entry.placementId);
    return;
  }
}

void Ads::hideAds(const std::string& name) {
  const AdsConfig* config = findAdsConfig(name);
  if (config == nullptr) return;
  for (const AdsSubConfig& entry : config->vendors) {
    if (!isFirebase(entry)) {
      callJavaStaticVoidWithHashtable(_bridgeClass, "hideAds", hostTable(*config, entry));
    } else if (Firebase* firebase = Firebase::getInstance()) {
      firebase->hideAds(entry.placementId);
    }
  }
}

void Ads::destroyAds(const std::string& name) {
  const AdsConfig* config = findAdsConfig(name);
  if (config == nullptr) return;
  for (const AdsSubConfig& entry : config->vendors) {
    if (!isFirebase(entry)) {
      callJavaStaticVoidWithHashtable(_bridgeClass, "destroyAds", hostTable(*config, entry));
    } else if (Firebase* firebase = Firebase::getInstance()) {
      firebase->destroyAds(entry.placementId);
    }
  }
  // Locked only after the vendor calls, because a host that answers on this thread from inside
  // them reaches dispatchAdsResult, which takes the same non-recursive mutex. Once the entry is
  // erased, isCurrent rejects results still queued for it.
  std::lock_guard<std::mutex> lock(_mutex);
  callbacks.erase(name);
}

void Ads::setAdsCallback(const std::string& name, const AdsCallback& callback) {
  const AdsConfig* config = findAdsConfig(name);
  if (config == nullptr) return;
  // Stored for every vendor, since host results find their callback only in this map; the loop
  // below also hands it to the wrapper.
  storeCallback(name, callback);
  for (const AdsSubConfig& entry : config->vendors) {
    if (!isFirebase(entry)) continue;
    if (Firebase* firebase = Firebase::getInstance()) firebase->setAdsCallback(entry.placementId, callback);
    return;
  }
}

void Ads::storeCallback(const std::string& name, const AdsCallback& callback) {
  std::lock_guard<std::mutex> lock(_mutex);
  // Storing the same callback again still gives a new mark: when mark 4 is replaced by 5, a result
  // posted with 4 no longer matches and is dropped.
  callbacks[name] = StoredCallback{callback, nextMark()};
}

bool Ads::isCurrent(const std::string& name, uint64_t mark) {
  std::lock_guard<std::mutex> lock(_mutex);
  auto it = callbacks.find(name);
  return it != callbacks.end() && it->second.mark == mark;
}

// ---- results ----

void Ads::onAdsCallback(const std::string& placementId, int code, const std::string& message) {
  // The first match wins: an id listed under two placements reaches only the earlier one, and an
  // unknown id is ignored.
  for (const AdsConfig& config : _configs)
    for (const AdsSubConfig& entry : config.vendors)
      if (entry.placementId == placementId) {
        dispatchAdsResult(config.name, code, message);
        return;
      }
}

void Ads::dispatchAdsResult(const std::string& name, int code, const std::string& message) {
  StoredCallback stored;
  {
    // Callback and mark are copied together so that they belong to each other. The lock ends with
    // this block, and the callback later runs without it, so it may itself call setAdsCallback or
    // destroyAds.
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = callbacks.find(name);
    if (it == callbacks.end()) return;
    stored = it->second;
  }
  if (!stored.callback) return;
  platform::Director::getInstance().getScheduler().postToMainThread(
      [name, code, message, callback = stored.callback, mark = stored.mark] {
        // A callback replaced or removed since belonged to a screen that has
        // gone: the result is nobody's.
        Ads* ads = s_Ads.load();
        // The singleton is looked up again instead of captured, since it may have been taken down
        // between posting and running.
        if (ads == nullptr || !ads->isCurrent(name, mark)) return;
        callback(code, message);
      });
}

void nativeOnAdsCallback(const std::string& placementId, int code, const std::string& message) {
  Log::write("nativeOnAdsCallback(%d %s)", code, message.c_str());
  // Results come on host threads: use the singleton start-up made, never
  // create one here.
  if (Ads* ads = Ads::existingInstance()) ads->onAdsCallback(placementId, code, message);
}
