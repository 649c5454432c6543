#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/HostBridge.h"
#include "platform/TaskWorker.h"

namespace platform {

// The desktop host's advertisement bridge: the static methods a phone host
// offers the library ("initAds", "cacheAds", "destroyAds", "isAdsLoaded",
// "showAds", "hideAds", each taking one table of texts), played without an
// advertisement network.
//
// A load finishes `loadDelay` seconds of host time after it was asked for.
// Showing a full-screen placement puts up a card that the user closes; a
// rewarded card counts `rewardCountdown` seconds down and earns its reward
// when it reaches zero, so closing it earlier earns nothing. A shown card
// uses up its load.
//
// Results go to the reporter (the host wires it to nativeOnAdsCallback) on
// the bridge's own thread, as a phone host reports from its UI thread, with
// the placement's unit id and these codes: banner shown 1 and hidden 3;
// full-screen video 5 and 1 when it is up (it counts as watched), 3 when
// closed; rewarded video 1 and 6 when it is up, 5 when the countdown ends,
// 3 when closed.
//
// The host calls, advance and closeCard run on the main thread; all state
// is guarded, so the reporter may call back into the bridge.
class DesktopAdsBridge {
 public:
  using Reporter = std::function<void(const std::string& placementId, int code, const std::string& message)>;

  struct Options {
    float loadDelay = 1.0f;
    float rewardCountdown = 5.0f;
  };

  // What the host draws over the scene while a full-screen advertisement is up.
  struct Card {
    std::string placementId;
    int adsType = 0;
    float secondsLeft = 0;  // rewarded: until the reward is earned
    bool rewardEarned = false;
  };

  static constexpr const char* METHODS[] = {"initAds", "cacheAds", "destroyAds", "showAds", "hideAds"};

  DesktopAdsBridge(Options options, Reporter reporter);
  ~DesktopAdsBridge();
  DesktopAdsBridge(const DesktopAdsBridge&) = delete;
  DesktopAdsBridge& operator=(const DesktopAdsBridge&) = delete;

  // Offers the six methods under the class path; unregister before the
  // bridge goes.
  void registerInto(HostBridge& bridge, const std::string& classPath);
  void unregisterFrom(HostBridge& bridge, const std::string& classPath);

  void initAds(const HostTable& table);
  void cacheAds(const HostTable& table);
  void destroyAds(const HostTable& table);
  bool isAdsLoaded(const HostTable& table);
  void showAds(const HostTable& table);
  void hideAds(const HostTable& table);

  // Host time passes: loads finish, the reward countdown runs.
  void advance(float seconds);
  // The card's close button.
  void closeCard();
  bool hasCard() const;
  Card card() const;
  bool isBannerShown(const std::string& placementId) const;
  // Blocks until every result reported so far has reached the reporter.
  void waitUntilReported();

 private:
  struct Placement {
    int adsType = 0;
    bool loaded = false;
    bool loading = false;
    float loadLeft = 0;
    bool bannerShown = false;
  };

  static std::string placementIdOf(const HostTable& table);
  Placement* placementFor(const HostTable& table);
  void report(const std::string& placementId, int code, const std::string& message);

  const Options _options;
  const Reporter _reporter;
  mutable std::mutex _mutex;
  std::map<std::string, Placement> _placements;
  bool _cardUp = false;
  Card _card;
  TaskWorker _reportThread;
};

}  // namespace platform
