/*
 * Plays the life of advertisements per placement: cached, loaded after a delay, shown, then hidden
 * or closed. The host bridge's calls change the placement table and the single full-screen card,
 * while advance moves loads and the reward countdown forward. One mutex guards this state, and
 * results are queued for the report thread rather than delivered inside the call. A placement must
 * have finished loading before showAds does anything with it.
 */
#include "platform/host/DesktopAdsBridge.h"

#include <cstdlib>

namespace platform {

namespace {

enum { BANNER = 1, VIDEO = 2, REWARDED = 3 };

// A missing entry or text that is not a number gives 0, which is none of the three kinds.
int adsTypeOf(const HostTable& table) {
  auto it = table.find("adsType");
  return it == table.end() ? 0 : std::atoi(it->second.c_str());
}

}  // namespace

DesktopAdsBridge::DesktopAdsBridge(Options options, Reporter reporter)
    : _options(options), _reporter(std::move(reporter)) {}

// The report thread finishes what was reported before it stops.
DesktopAdsBridge::~DesktopAdsBridge() = default;

void DesktopAdsBridge::registerInto(HostBridge& bridge, const std::string& classPath) {
  // Wraps a member function for the bridge. The wrapper captures this, and a call without a table
  // as its first argument does nothing and returns an empty-handed HostValue.
  auto voidMethod = [this](void (DesktopAdsBridge::*method)(const HostTable&)) {
    return [this, method](const HostArguments& args) {
      const HostTable* table = args.empty() ? nullptr : std::get_if<HostTable>(&args.front());
      if (table != nullptr) (this->*method)(*table);
      return HostValue();
    };
  };
  bridge.registerStaticMethod(classPath, "initAds", HostBridge::VOID_WITH_HASHTABLE,
                              voidMethod(&DesktopAdsBridge::initAds));
  bridge.registerStaticMethod(classPath, "cacheAds", HostBridge::VOID_WITH_HASHTABLE,
                              voidMethod(&DesktopAdsBridge::cacheAds));
  bridge.registerStaticMethod(classPath, "destroyAds", HostBridge::VOID_WITH_HASHTABLE,
                              voidMethod(&DesktopAdsBridge::destroyAds));
  bridge.registerStaticMethod(classPath, "showAds", HostBridge::VOID_WITH_HASHTABLE,
                              voidMethod(&DesktopAdsBridge::showAds));
  bridge.registerStaticMethod(classPath, "hideAds", HostBridge::VOID_WITH_HASHTABLE,
                              voidMethod(&DesktopAdsBridge::hideAds));
  bridge.registerStaticMethod(classPath, "isAdsLoaded", HostBridge::BOOLEAN_WITH_HASHTABLE,
                              [this](const HostArguments& args) {
                                const HostTable* table = args.empty() ? nullptr : std::get_if<HostTable>(&args.front());
                                return HostValue(table != nullptr && isAdsLoaded(*table));
                              });
}

void DesktopAdsBridge::unregisterFrom(HostBridge& bridge, const std::string& classPath) {
  // METHODS lists only the methods without a result, so isAdsLoaded is taken out separately under
  // its boolean signature.
  for (const char* method : METHODS) bridge.unregisterStaticMethod(classPath, method, HostBridge::VOID_WITH_HASHTABLE);
  bridge.unregisterStaticMethod(classPath, "isAdsLoaded", HostBridge::BOOLEAN_WITH_HASHTABLE);
}

std::string DesktopAdsBridge::placementIdOf(const HostTable& table) {
  auto it = table.find("placementId");
  return it == table.end() ? std::string() : it->second;
}

// Callers hold the lock. A table without a unit id names nothing.
DesktopAdsBridge::Placement* DesktopAdsBridge::placementFor(const HostTable& table) {
  const std::string id = placementIdOf(table);
  if (id.empty()) return nullptr;
  // The first mention of an id creates its entry, so initAds, and even isAdsLoaded, can register a
  // placement.
  Placement& placement = _placements[id];
  // The first type other than 0 sticks; later tables cannot change it.
  if (placement.adsType == 0) placement.adsType = adsTypeOf(table);
  return &placement;
}

void DesktopAdsBridge::report(const std::string& placementId, int code, const std::string& message) {
  if (!_reporter) return;
  // The task owns copies of the texts and the reporter, so it does not depend on the placement
  // still existing. Because it is queued, the reporter does not run inside the caller's hold on
  // _mutex, which it would need to call back in.
  _reportThread.enqueue([reporter = _reporter, placementId, code, message] { reporter(placementId, code, message); });
}

void DesktopAdsBridge::initAds(const HostTable& table) {
  std::lock_guard<std::mutex> lock(_mutex);
  placementFor(table);
}

void DesktopAdsBridge::cacheAds(const HostTable& table) {
  std::lock_guard<std::mutex> lock(_mutex);
  Placement* placement = placementFor(table);
  // Asking again during a load does not restart the delay, and a loaded placement stays loaded.
  if (placement == nullptr || placement->loaded || placement->loading) return;
  placement->loading = true;
  placement->loadLeft = _options.loadDelay;
}

void DesktopAdsBridge::destroyAds(const HostTable& table) {
  std::lock_guard<std::mutex> lock(_mutex);
  const std::string id = placementIdOf(table);
  _placements.erase(id);
  // The card of a destroyed placement comes down without a closing report. A pending load goes
  // with the entry, so caching the id again starts a full delay.
  if (_cardUp && _card.placementId == id) _cardUp = false;
}

bool DesktopAdsBridge::isAdsLoaded(const HostTable& table) {
  std::lock_guard<std::mutex> lock(_mutex);
  Placement* placement = placementFor(table);
  return placement != nullptr && placement->loaded;
}

void DesktopAdsBridge::showAds(const HostTable& table) {
  std::lock_guard<std::mutex> lock(_mutex);
  Placement* placement = placementFor(table);
  if (placement == nullptr || !placement->loaded) return;
  const std::string id = placementIdOf(table);
  if (placement->adsType == BANNER) {
    // Showing a banner leaves its load in place, so it can be hidden and shown again without
    // caching; a repeated show reports nothing.
    if (placement->bannerShown) return;
    placement->bannerShown = true;
    report(id, 1, "banner shown");
    return;
  }
  // This test comes before the load is used up, so a placement refused here stays loaded for a
  // later try.
  if (_cardUp) return;  // one full-screen advertisement at a time
  placement->loaded = false;
  _cardUp = true;
  _card = Card{id, placement->adsType, placement->adsType == REWARDED ? _options.rewardCountdown : 0.0f, false};
  if (placement->adsType == REWARDED) {
    report(id, 1, "rewarded video shown");
    report(id, 6, "rewarded video started");
    return;
  }
  report(id, 5, "");
  report(id, 1, "video shown");
}

void DesktopAdsBridge::hideAds(const HostTable& table) {
  std::lock_guard<std::mutex> lock(_mutex);
  Placement* placement = placementFor(table);
  if (placement == nullptr || !placement->bannerShown) return;
  placement->bannerShown = false;
  report(placementIdOf(table), 3, "banner hidden");
}

void DesktopAdsBridge::advance(float seconds) {
  std::lock_guard<std::mutex> lock(_mutex);
  for (auto& entry : _placements) {
    Placement& placement = entry.second;
    if (!placement.loading) continue;
    placement.loadLeft -= seconds;
    // With a delay of 1 second and steps of 0.5, the first step leaves 0.5 and the second reaches
    // 0 and finishes the load.
    if (placement.loadLeft > 0) continue;
    placement.loading = false;
    placement.loaded = true;
  }
  // Only a rewarded card that has not yet earned its reward counts down, so the reward is reported
  // once however long the card stays up.
  if (!_cardUp || _card.adsType != REWARDED || _card.rewardEarned) return;
  _card.secondsLeft -= seconds;
  if (_card.secondsLeft > 0) return;
  // A long step can overshoot, as 0.25 left minus 0.5 gives -0.25; the card then shows zero.
  _card.secondsLeft = 0;
  _card.rewardEarned = true;
  report(_card.placementId, 5, "reward:1");
}

void DesktopAdsBridge::closeCard() {
  std::lock_guard<std::mutex> lock(_mutex);
  // A second close finds no card and reports nothing.
  if (!_cardUp) return;
  _cardUp = false;
  // Taking the card down only clears the flag, so _card still holds the id and type needed here.
  report(_card.placementId, 3, _card.adsType == REWARDED ? "rewarded video closed" : "video closed");
}

bool DesktopAdsBridge::hasCard() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _cardUp;
}

DesktopAdsBridge::Card DesktopAdsBridge::card() const {
  std::lock_guard<std::mutex> lock(_mutex);
  // A closed card's old contents stay in _card, so callers get a default one instead.
  return _cardUp ? _card : Card();
}

bool DesktopAdsBridge::isBannerShown(const std::string& placementId) const {
  std::lock_guard<std::mutex> lock(_mutex);
  // A lookup with find does not create an entry for an unknown id.
  auto it = _placements.find(placementId);
  return it != _placements.end() && it->second.bannerShown;
}

// The lock is not taken here: a queued reporter that calls back into the bridge needs it to
// finish, and holding it while waiting would block both.
void DesktopAdsBridge::waitUntilReported() { _reportThread.waitUntilIdle(); }

}  // namespace platform
