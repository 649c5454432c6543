/*
 * Plays the advertisement SDK in memory, with one record per interface object, keyed by its
 * address. A call takes the mutex, logs a line, looks up the record, settles a future by the
 * kind's policy and may queue an event; the deliver methods later run the handlers without the
 * lock. An object must be attached before it is initialised, and initialised with success before
 * it can load or show. The private helpers find, newest, settle and loaded take no lock: their
 * callers already hold the mutex, which is not recursive.
 */
#include "platform/sdk/FakeSdk.h"

#include <algorithm>
#include <thread>

#include "platform/sdk/HostContext.h"

namespace platform {
namespace sdk {

namespace {

// Only the address matters: it is the map key of the rewarded video's single record.
const char kRewardedVideoObject = 0;

Future completed(int error, const std::string& message = std::string()) {
  Promise promise;
  promise.complete(error, message);
  return promise.future();
}

// The status check is needed because error() is also 0 for a pending or invalid future.
bool succeeded(const Future& future) { return future.status() == FutureStatus::Complete && future.error() == 0; }

}  // namespace

FakeSdk& FakeSdk::getInstance() {
  // Allocated once and not deleted, so destructors of static objects can still call it while the
  // program exits.
  static FakeSdk* sdk = new FakeSdk();
  return *sdk;
}

FakeSdk::FakeSdk() = default;

void FakeSdk::reset() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Interface objects that still exist lose their records as well, so their later calls answer
    // as if they had been destroyed.
    _objects.clear();
    _sequence = 0;
    _initPolicy.clear();
    _loadPolicy.clear();
    _events.clear();
    _calls.clear();
    _lastRequest = AdRequest();
    _analyticsInitialised = false;
    _analyticsEnabled = false;
    _analytics.clear();
    _sink = nullptr;
  }
  HostContext::reset();
}

const char* FakeSdk::kindName(Kind kind) {
  switch (kind) {
    case Kind::Banner: return "BannerView";
    case Kind::Interstitial: return "InterstitialAd";
    case Kind::Rewarded: return "RewardedVideo";
  }
  return "";
}

const void* FakeSdk::rewardedVideoObject() { return &kRewardedVideoObject; }

FakeSdk::Object* FakeSdk::find(const void* object) {
  auto it = _objects.find(object);
  return it == _objects.end() ? nullptr : &it->second;
}

const FakeSdk::Object* FakeSdk::find(const void* object) const {
  auto it = _objects.find(object);
  return it == _objects.end() ? nullptr : &it->second;
}

// Compares attach sequence numbers among the matching records. Two banners with the same unit id
// and sequences 3 and 5 give the one with 5. The rewarded video matches under any unit id; null
// means no match.
FakeSdk::Object* FakeSdk::newest(Kind kind, const std::string& unitId) {
  Object* best = nullptr;
  for (auto& entry : _objects) {
    Object& o = entry.second;
    if (o.kind != kind || (kind != Kind::Rewarded && o.unitId != unitId)) continue;
    if (best == nullptr || o.sequence > best->sequence) best = &o;
  }
  return best;
}

const FakeSdk::Object* FakeSdk::newest(Kind kind, const std::string& unitId) const {
  // Casting const away is sound here because the other overload only searches and changes no
  // record.
  return const_cast<FakeSdk*>(this)->newest(kind, unitId);
}

// ---- controls ----

void FakeSdk::setInitializePolicy(Kind kind, Policy policy) {
  std::lock_guard<std::mutex> lock(_mutex);
  _initPolicy[kind] = std::move(policy);
}

void FakeSdk::setLoadPolicy(Kind kind, Policy policy) {
  std::lock_guard<std::mutex> lock(_mutex);
  _loadPolicy[kind] = std::move(policy);
}

bool FakeSdk::completeInitialize(Kind kind, const std::string& unitId, int error, const std::string& message) {
  std::lock_guard<std::mutex> lock(_mutex);
  Object* o = newest(kind, unitId);
  if (o == nullptr || !o->pendingInit) return false;
  o->pendingInit->complete(error, message);
  // Dropping the promise makes a second completion return false, while the futures already handed
  // out keep the result.
  o->pendingInit.reset();
  return true;
}

bool FakeSdk::completeLoad(Kind kind, const std::string& unitId, int error, const std::string& message) {
  std::lock_guard<std::mutex> lock(_mutex);
  Object* o = newest(kind, unitId);
  if (o == nullptr || !o->pendingLoad) return false;
  o->pendingLoad->complete(error, message);
  o->pendingLoad.reset();
  return true;
}

bool FakeSdk::changeState(Kind kind, const std::string& unitId, int state) {
  std::lock_guard<std::mutex> lock(_mutex);
  Object* o = newest(kind, unitId);
  if (o == nullptr) return false;
  const void* key = nullptr;
  // newest gives the record but not its key, so the key is found by comparing record addresses.
  // The event stores the key rather than a record pointer, which lets delivery notice that the
  // object has gone.
  for (const auto& entry : _objects)
    if (&entry.second == o) key = entry.first;
  // The state changes now, before the listener hears of it, so stateOf may already show a value
  // whose event is still queued.
  o->state = state;
  Event event;
  event.object = key;
  event.state = state;
  _events.push_back(event);
  return true;
}

bool FakeSdk::setBannerState(const std::string& unitId, int state) { return changeState(Kind::Banner, unitId, state); }

bool FakeSdk::setInterstitialState(const std::string& unitId, int state) {
  return changeState(Kind::Interstitial, unitId, state);
}

bool FakeSdk::setRewardedVideoState(int state) { return changeState(Kind::Rewarded, std::string(), state); }

// The box travels only in the event; the record keeps no copy of it.
bool FakeSdk::changeBannerBox(const std::string& unitId, BoundingBox box) {
  std::lock_guard<std::mutex> lock(_mutex);
  Object* o = newest(Kind::Banner, unitId);
  if (o == nullptr) return false;
  for (const auto& entry : _objects)
    if (&entry.second == o) {
      Event event;
      event.object = entry.first;
      event.what = Event::What::Box;
      event.box = box;
      _events.push_back(event);
    }
  return true;
}

bool FakeSdk::earnReward(const RewardItem& reward) {
  std::lock_guard<std::mutex> lock(_mutex);
  // Needs only an attached rewarded video; whether one is loaded or showing is not checked.
  if (find(rewardedVideoObject()) == nullptr) return false;
  Event event;
  event.object = rewardedVideoObject();
  event.what = Event::What::Reward;
  event.reward = reward;
  _events.push_back(event);
  return true;
}

// Takes the next event whose object still exists and binds its handler, so
// the handler runs after the lock is released.
bool FakeSdk::popEvent(std::function<void()>& call) {
  std::lock_guard<std::mutex> lock(_mutex);
  while (!_events.empty()) {
    const Event event = _events.front();
    _events.pop_front();
    const Object* o = find(event.object);
    if (o == nullptr) continue;
    switch (event.what) {
      case Event::What::State:
        // The handler is copied at delivery, not when the event was queued, so the listener set
        // last receives older events too. Without a handler, call stays empty but the result is
        // still true, which tells deliverEvents to go on.
        if (o->onState) call = [fn = o->onState, state = event.state] { fn(state); };
        break;
      case Event::What::Box:
        if (o->onBox) call = [fn = o->onBox, box = event.box] { fn(box); };
        break;
      case Event::What::Reward:
        if (o->onReward) call = [fn = o->onReward, reward = event.reward] { fn(reward); };
        break;
    }
    return true;
  }
  return false;
}

// Runs until the queue is empty, including events that the handlers themselves cause, and counts
// only handlers that ran. With three queued events, one for a destroyed object and one without a
// handler, the result is 1.
size_t FakeSdk::deliverEvents() {
  size_t delivered = 0;
  for (;;) {
    std::function<void()> call;
    if (!popEvent(call)) return delivered;
    if (!call) continue;
    call();
    ++delivered;
  }
}

size_t FakeSdk::deliverEventsOnThread() {
  size_t delivered = 0;
  std::thread sdkThread([this, &delivered] { delivered = deliverEvents(); });
  // Joining makes it valid to read delivered afterwards. The caller is blocked meanwhile, so it
  // must not hold a lock that a handler needs.
  sdkThread.join();
  return delivered;
}

size_t FakeSdk::pendingEventCount() const {
  std::lock_guard<std::mutex> lock(_mutex);
  // Includes events of destroyed objects, which leave the queue only during delivery.
  return _events.size();
}

// ---- observations ----

std::vector<std::string> FakeSdk::calls() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _calls;
}

void FakeSdk::clearCalls() {
  std::lock_guard<std::mutex> lock(_mutex);
  _calls.clear();
}

int FakeSdk::countCalls(const std::string& line) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return static_cast<int>(std::count(_calls.begin(), _calls.end(), line));
}

AdRequest FakeSdk::lastRequest() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _lastRequest;
}

int FakeSdk::presentationState(Kind kind, const std::string& unitId) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const Object* o = newest(kind, unitId);
  // A missing object gives 0, the same as a hidden one.
  return o ? o->state : 0;
}

size_t FakeSdk::liveObjectCount(Kind kind) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return static_cast<size_t>(
      std::count_if(_objects.begin(), _objects.end(), [kind](const auto& entry) { return entry.second.kind == kind; }));
}

std::vector<Analytics::Event> FakeSdk::analyticsEvents() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _analytics;
}

void FakeSdk::setAnalyticsSink(AnalyticsSink sink) {
  std::lock_guard<std::mutex> lock(_mutex);
  _sink = std::move(sink);
}

// ---- the SDK side ----

void FakeSdk::recordCall(const std::string& call) {
  std::lock_guard<std::mutex> lock(_mutex);
  _calls.push_back(call);
}

void FakeSdk::attach(const void* object, Kind kind) {
  std::lock_guard<std::mutex> lock(_mutex);
  // Attaching a known address again keeps its record, with its futures and handlers.
  if (find(object) != nullptr) return;
  Object& o = _objects[object];
  o.kind = kind;
  // Numbers start at 1 and grow with each new record, which is what newest compares.
  o.sequence = ++_sequence;
}

void FakeSdk::detach(const void* object) {
  std::lock_guard<std::mutex> lock(_mutex);
  // Events already queued stay behind and are skipped by popEvent when no record has their key. A
  // pending promise goes with the record, so it can no longer be completed from here.
  _objects.erase(object);
}

Future FakeSdk::settle(const Policy& policy, std::shared_ptr<Promise>& pending) {
  switch (policy.outcome) {
    case Outcome::Succeed: return completed(0);
    case Outcome::Fail: return completed(policy.error, policy.message);
    // The promise is kept in the record so that completeInitialize or completeLoad can finish this
    // future later.
    case Outcome::Pending: pending = std::make_shared<Promise>(); return pending->future();
  }
  return Future();
}

Future FakeSdk::initialize(const void* object, const std::string& unitId, const std::string& call) {
  std::lock_guard<std::mutex> lock(_mutex);
  _calls.push_back(call);
  Object* o = find(object);
  if (o == nullptr) return completed(kAdMobErrorUninitialized, "object destroyed");
  // A pending or failed initialisation blocks a new one too, since its future is no longer
  // invalid. The refusal is not stored, so initializeLastResult still gives the first result.
  if (o->init.status() != FutureStatus::Invalid) return completed(kAdMobErrorAlreadyInitialized, "already initialized");
  o->unitId = unitId;
  // A kind without a policy gets a default one from the map, which succeeds.
  o->init = settle(_initPolicy[o->kind], o->pendingInit);
  return o->init;
}

Future FakeSdk::loadAd(const void* object, const std::string& unitId, const AdRequest& request,
                       const std::string& call) {
  std::lock_guard<std::mutex> lock(_mutex);
  // Kept even when the load is refused below, so lastRequest shows the latest attempt.
  _lastRequest = request;
  Object* o = find(object);
  // Logs the id passed in, or the record's id when that is empty: a banner initialised with unit
  // "a" logs "BannerView.loadAd a".
  _calls.push_back(call + " " + (!unitId.empty() || o == nullptr ? unitId : o->unitId));
  if (o == nullptr || !succeeded(o->init)) return completed(kAdMobErrorUninitialized, "not initialized");
  // Only a load still pending blocks another; a finished one, good or failed, is replaced.
  if (o->load.status() == FutureStatus::Pending) return completed(kAdMobErrorLoadInProgress, "load in progress");
  // An id given at load time replaces the record's, and newest finds the object by it from then
  // on.
  if (!unitId.empty()) o->unitId = unitId;
  o->load = settle(_loadPolicy[o->kind], o->pendingLoad);
  return o->load;
}

Future FakeSdk::initializeLastResult(const void* object) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const Object* o = find(object);
  return o ? o->init : Future();
}

Future FakeSdk::loadAdLastResult(const void* object) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const Object* o = find(object);
  return o ? o->load : Future();
}

bool FakeSdk::loaded(const Object& object) const { return succeeded(object.load); }

Future FakeSdk::show(const void* object, bool hasWindow) {
  std::lock_guard<std::mutex> lock(_mutex);
  Object* o = find(object);
  _calls.push_back(std::string(o ? kindName(o->kind) : "?") + ".show" +
                   (o && !o->unitId.empty() ? " " + o->unitId : ""));
  // Checks run in a fixed order: initialisation, then window, then the load for full-screen kinds.
  // An uninitialised object without a window therefore reports the uninitialised error.
  if (o == nullptr || !succeeded(o->init)) return completed(kAdMobErrorUninitialized, "not initialized");
  if (!hasWindow) return completed(kAdMobErrorNoWindowToken, "no activity");
  // Banner 2 visible with an advertisement, 1 without; full-screen 1 covering.
  int state = 1;
  if (o->kind == Kind::Banner) {
    state = loaded(*o) ? 2 : 1;
  } else {
    if (!loaded(*o)) return completed(kAdMobErrorInternalError, "no advertisement loaded");
    // The last load result becomes invalid, so a second show without a new load returns
    // kAdMobErrorInternalError.
    o->load = Future();  // one show per load
  }
  o->state = state;
  Event event;
  event.object = object;
  event.state = state;
  _events.push_back(event);
  return completed(0);
}

Future FakeSdk::hide(const void* object) {
  std::lock_guard<std::mutex> lock(_mutex);
  Object* o = find(object);
  _calls.push_back(std::string(o ? kindName(o->kind) : "?") + ".hide" + (o ? " " + o->unitId : ""));
  if (o == nullptr || !succeeded(o->init)) return completed(kAdMobErrorUninitialized, "not initialized");
  // Full-screen kinds and banners already hidden succeed without an event, so listeners hear only
  // of a real change.
  if (o->kind != Kind::Banner || o->state == 0) return completed(0);
  o->state = 0;
  Event event;
  event.object = object;
  event.state = 0;
  _events.push_back(event);
  return completed(0);
}

Future FakeSdk::moveTo(const void* object, int position) {
  std::lock_guard<std::mutex> lock(_mutex);
  const Object* o = find(object);
  _calls.push_back(std::string("BannerView.moveTo ") + (o ? o->unitId : "?") + " " + std::to_string(position));
  if (o == nullptr || !succeeded(o->init)) return completed(kAdMobErrorUninitialized, "not initialized");
  // The position is only logged; no state changes and no box event is queued.
  return completed(0);
}

Future FakeSdk::note(const void* object, const std::string& call) {
  std::lock_guard<std::mutex> lock(_mutex);
  _calls.push_back(call);
  // Needs a record but no finished initialisation, unlike hide and moveTo.
  if (find(object) == nullptr) return completed(kAdMobErrorUninitialized, "not initialized");
  return completed(0);
}

int FakeSdk::stateOf(const void* object) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const Object* o = find(object);
  return o ? o->state : 0;
}

void FakeSdk::setHandlers(const void* object, StateHandler onState, BoxHandler onBox, RewardHandler onReward) {
  std::lock_guard<std::mutex> lock(_mutex);
  Object* o = find(object);
  // Handlers for an unknown object are dropped. Otherwise all three are replaced together, and a
  // null one clears its slot.
  if (o == nullptr) return;
  o->onState = std::move(onState);
  o->onBox = std::move(onBox);
  o->onReward = std::move(onReward);
}

void FakeSdk::destroyRewardedVideo() {
  std::lock_guard<std::mutex> lock(_mutex);
  _calls.push_back("RewardedVideo.destroy");
  // Erasing the whole record means the video must be attached again before initialize can succeed.
  _objects.erase(rewardedVideoObject());
}

void FakeSdk::setAnalyticsState(bool initialised, bool enabled) {
  std::lock_guard<std::mutex> lock(_mutex);
  _analyticsInitialised = initialised;
  _analyticsEnabled = enabled;
}

void FakeSdk::setAnalyticsCollection(bool enabled) {
  std::lock_guard<std::mutex> lock(_mutex);
  _analyticsEnabled = enabled;
}

void FakeSdk::logAnalytics(Analytics::Event event) {
  AnalyticsSink sink;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_analyticsInitialised || !_analyticsEnabled) return;
    _analytics.push_back(event);
    // Using a copy lets another thread replace the sink while this call is still running the old
    // one.
    sink = _sink;
  }
  if (sink) sink(event);
}

}  // namespace sdk
}  // namespace platform
