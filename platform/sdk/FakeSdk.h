#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/AdTypes.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Future.h"
#include "platform/sdk/Promise.h"

namespace platform {
namespace sdk {

// The stand-in behind the SDK's interface classes (BannerView,
// InterstitialAd, RewardedVideo, Analytics, App, AdMob), and the controls
// with which tests and the desktop host play the advertisement network and
// the user.
//
// Outcomes: initialisations and loads succeed at once unless a policy says
// they fail with an error or stay pending until completeInitialize /
// completeLoad. Showing changes the presentation state at once; a shown
// full-screen advertisement uses up its load.
//
// Listener events (presentation changes, the reward, bounding boxes) are
// queued, never called inside an SDK call: deliverEvents() calls them on the
// calling thread, deliverEventsOnThread() on a fresh thread, as the SDK's own
// threads would. Events of an object destroyed meanwhile are dropped. A
// listener receives its object's pointer for identity only.
//
// Thread-safe: one mutex guards every record; listeners and the analytics
// sink run outside it, so they may call back into the SDK.
class FakeSdk {
 public:
  enum class Kind { Banner, Interstitial, Rewarded };
  enum class Outcome { Succeed, Fail, Pending };
  struct Policy {
    Outcome outcome = Outcome::Succeed;
    int error = 0;
    std::string message;

    static Policy pending() { return Policy{Outcome::Pending, 0, std::string()}; }
    static Policy fail(int error, const std::string& message) { return Policy{Outcome::Fail, error, message}; }
  };
  using AnalyticsSink = std::function<void(const Analytics::Event&)>;

  static FakeSdk& getInstance();
  // Everything back to the first state: no objects, default policies, no
  // queued events, no recorded calls or analytics, the default host context.
  void reset();

  // ---- controls ----
  void setInitializePolicy(Kind kind, Policy policy);
  void setLoadPolicy(Kind kind, Policy policy);
  // Complete the pending initialisation or load of the newest object of the
  // kind with the unit id (the rewarded video has one object: any unit id).
  // False when there is none pending.
  bool completeInitialize(Kind kind, const std::string& unitId, int error, const std::string& message = "");
  bool completeLoad(Kind kind, const std::string& unitId, int error, const std::string& message = "");
  // Presentation changes of the newest object with the unit id, as the user
  // or the network causes them (closing, opening, a video that starts).
  bool setBannerState(const std::string& unitId, int state);
  bool changeBannerBox(const std::string& unitId, BoundingBox box);
  bool setInterstitialState(const std::string& unitId, int state);
  bool setRewardedVideoState(int state);
  bool earnReward(const RewardItem& reward);

  size_t deliverEvents();
  size_t deliverEventsOnThread();
  size_t pendingEventCount() const;

  // ---- observations ----
  // One line a call: "BannerView.initialize <unit> 320x50", "BannerView.loadAd
  // <unit>", "BannerView.moveTo <unit> 0", "RewardedVideo.show <unit>", ...
  std::vector<std::string> calls() const;
  void clearCalls();
  int countCalls(const std::string& line) const;
  AdRequest lastRequest() const;
  int presentationState(Kind kind, const std::string& unitId) const;
  size_t liveObjectCount(Kind kind) const;
  std::vector<Analytics::Event> analyticsEvents() const;
  // Receives every collected analytics event (the desktop host's log).
  void setAnalyticsSink(AnalyticsSink sink);

  // ---- the SDK side, for the interface classes ----
  using StateHandler = std::function<void(int state)>;
  using BoxHandler = std::function<void(BoundingBox box)>;
  using RewardHandler = std::function<void(const RewardItem& reward)>;

  void attach(const void* object, Kind kind);
  void detach(const void* object);
  Future initialize(const void* object, const std::string& unitId, const std::string& call);
  Future loadAd(const void* object, const std::string& unitId, const AdRequest& request, const std::string& call);
  Future initializeLastResult(const void* object) const;
  Future loadAdLastResult(const void* object) const;
  Future show(const void* object, bool hasWindow);
  Future hide(const void* object);
  Future moveTo(const void* object, int position);
  // Pause, resume and the like: recorded, always succeed.
  Future note(const void* object, const std::string& call);
  int stateOf(const void* object) const;
  void setHandlers(const void* object, StateHandler onState, BoxHandler onBox, RewardHandler onReward);
  // The rewarded video's one object; destroy forgets its initialisation.
  static const void* rewardedVideoObject();
  void destroyRewardedVideo();

  void recordCall(const std::string& call);
  void setAnalyticsState(bool initialised, bool enabled);
  void setAnalyticsCollection(bool enabled);
  void logAnalytics(Analytics::Event event);

 private:
  struct Object {
    Kind kind = Kind::Banner;
    std::string unitId;
    uint64_t sequence = 0;
    int state = 0;
    Future init;
    Future load;
    std::shared_ptr<Promise> pendingInit;
    std::shared_ptr<Promise> pendingLoad;
    StateHandler onState;
    BoxHandler onBox;
    RewardHandler onReward;
  };
  struct Event {
    const void* object = nullptr;
    enum class What { State, Box, Reward } what = What::State;
    int state = 0;
    BoundingBox box;
    RewardItem reward;
  };

  FakeSdk();
  static const char* kindName(Kind kind);
  Object* find(const void* object);
  const Object* find(const void* object) const;
  Object* newest(Kind kind, const std::string& unitId);
  const Object* newest(Kind kind, const std::string& unitId) const;
  Future settle(const Policy& policy, std::shared_ptr<Promise>& pending);
  bool loaded(const Object& object) const;
  bool changeState(Kind kind, const std::string& unitId, int state);
  bool popEvent(std::function<void()>& call);

  mutable std::mutex _mutex;
  std::map<const void*, Object> _objects;
  uint64_t _sequence = 0;
  std::map<Kind, Policy> _initPolicy;
  std::map<Kind, Policy> _loadPolicy;
  std::deque<Event> _events;
  std::vector<std::string> _calls;
  AdRequest _lastRequest;
  bool _analyticsInitialised = false;
  bool _analyticsEnabled = false;
  std::vector<Analytics::Event> _analytics;
  AnalyticsSink _sink;
};

}  // namespace sdk
}  // namespace platform
