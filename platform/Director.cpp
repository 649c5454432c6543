/*
 * Drives the game frame by frame and keeps the scene stack and the mapping from design area to
 * screen. Scene requests are only recorded in _pending; runFrame applies them once input, posted
 * functions, timers and actions have run. tick, runFor and runFrames all go through runFrame and
 * differ in where dt comes from: the clock, the time left over, or the fixed interval. reset
 * returns the same object to its starting state.
 */
#include "platform/Director.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/Action.h"
#include "platform/ReleasePool.h"
#include "platform/Scene.h"

namespace platform {

namespace {
constexpr Size kDefaultDesignSize(1080, 1920);

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Director& Director::getInstance() {
  // Allocated once and never deleted, so code that runs during static destruction can still reach
  // it.
  static Director* director = new Director();
  return *director;
}

Director::Director() { resetSettings(); }

void Director::resetSettings() {
  _designSize = kDefaultDesignSize;
  _frameSize = kDefaultDesignSize;
  _safeArea = Rect();
  _safeAreaSet = false;
  _frameInterval = 1.0f / 60;
  _displayStats = false;
  _loopRunning = true;
  _ended = false;
  _wallClock = steadySeconds;
  _lastTick = -1;
  _totalTime = 0;
  _frameCount = 0;
}

// ---- scene stack ----

void Director::runWithScene(Scene* scene) {
  assert(scene != nullptr);
  _pending.push_back({SceneOp::Run, RefPtr<Scene>(scene)});
}

void Director::pushScene(Scene* scene) {
  assert(scene != nullptr);
  _pending.push_back({SceneOp::Push, RefPtr<Scene>(scene)});
}

void Director::popScene() { _pending.push_back({SceneOp::Pop, nullptr}); }
void Director::popToRootScene() { _pending.push_back({SceneOp::PopToRoot, nullptr}); }

void Director::replaceScene(Scene* scene) {
  assert(scene != nullptr);
  _pending.push_back({SceneOp::Replace, RefPtr<Scene>(scene)});
}

void Director::end() { _pending.push_back({SceneOp::End, nullptr}); }

Scene* Director::getRunningScene() const { return _stack.empty() ? nullptr : _stack.back().get(); }

void Director::applySceneChanges() {
  if (_pending.empty()) return;
  // The queue is swapped out first, so a request made inside onExit, cleanup or onEnter below
  // lands in the emptied _pending and waits for the next call.
  std::vector<PendingChange> changes;
  changes.swap(_pending);

  // The requests are played out on a copy, and only the net result triggers hooks. Pushing B and
  // popping it in one batch leaves the stack as it was, and B is never entered.
  std::vector<RefPtr<Scene>> next = _stack;
  for (PendingChange& change : changes) {
    switch (change.op) {
      case SceneOp::Run:
      case SceneOp::Replace:
        if (next.empty()) next.push_back(change.scene);
        else next.back() = change.scene;
        break;
      case SceneOp::Push: next.push_back(change.scene); break;
      case SceneOp::Pop:
        if (!next.empty()) next.pop_back();
        if (next.empty()) _ended = true;  // popping the last scene ends the game
        break;
      case SceneOp::PopToRoot:
        // Keeps the bottom scene: [A, B, C] becomes [A].
        if (next.size() > 1) next.resize(1);
        break;
      case SceneOp::End:
        next.clear();
        _ended = true;
        break;
    }
  }

  std::vector<RefPtr<Scene>> leaving;
  // A scene that is merely covered is still in next and is not cleaned up. Pushing B over A only
  // makes A exit; replacing A with B makes it exit and then cleans it up.
  for (const RefPtr<Scene>& scene : _stack)
    if (std::find(next.begin(), next.end(), scene) == next.end()) leaving.push_back(scene);

  const RefPtr<Scene> oldTop = _stack.empty() ? nullptr : _stack.back();
  const RefPtr<Scene> newTop = next.empty() ? nullptr : next.back();
  // The stack changes before the hooks run, so getRunningScene already gives the new top inside
  // onExit. The local references keep the departing scenes alive until their hooks are done.
  _stack = next;
  if (oldTop != newTop && oldTop && oldTop->isRunning()) oldTop->onExit();
  for (const RefPtr<Scene>& scene : leaving) scene->cleanup();
  if (oldTop != newTop && newTop && !newTop->isRunning()) newTop->onEnter();
  leaving.clear();  // the last reference of a popped scene usually goes here
}

// ---- screen ----

void Director::setDesignResolutionSize(const Size& size) { _designSize = size; }
void Director::setFrameSize(const Size& size) { _frameSize = size; }

Size Director::getVisibleSize() const {
  // A frame without area would give a useless scale or an empty visible size, so the whole design
  // area counts as visible.
  if (_frameSize.width <= 0 || _frameSize.height <= 0) return _designSize;
  // The larger ratio makes the design cover the frame. A 1080x1920 design on a 1080x2400 frame
  // gives max(1, 1.25) = 1.25, so 864x1920 is visible and the origin is (108, 0).
  const float scale = std::max(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
  return Size(_frameSize.width / scale, _frameSize.height / scale);
}

Point Director::getVisibleOrigin() const {
  const Size visible = getVisibleSize();
  return Point((_designSize.width - visible.width) / 2, (_designSize.height - visible.height) / 2);
}

Rect Director::getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

void Director::setSafeAreaRect(const Rect& rect) {
  _safeArea = rect;
  _safeAreaSet = true;
}

Rect Director::getSafeAreaRect() const { return _safeAreaSet ? _safeArea : getVisibleRect(); }

// ---- frame loop ----

void Director::startFrameLoop() {
  _loopRunning = true;
  _lastTick = -1;
}

bool Director::runFrame(float dt) {
  if (!isFrameLoopRunning()) return false;
  // 0. Seal: what is posted or queued from now on belongs to the next frame.
  _scheduler.sealPostedFunctions();
  const std::vector<InputQueue::Event> input = _inputQueue.take();
  // 1. Input events.
  deliverInput(input);
  // 2. Functions posted to the main thread.
  _scheduler.runSealedFunctions();
  // 3. Frame time: scheduled functions, then actions.
  _totalTime += dt;
  _scheduler.updateTimers(dt);
  _actionRunner.update(dt);
  // 4. The pending scene change.
  applySceneChanges();
  // 5. Objects handed to the release pool during the frame.
  ReleasePool::getInstance().drain();
  ++_frameCount;
  // True means that this frame ran, even if it stopped the loop or ended the game; the next call
  // then returns false.
  return true;
}

void Director::deliverInput(const std::vector<InputQueue::Event>& events) {
  for (const InputQueue::Event& e : events) {
    if (e.kind == InputQueue::Event::Kind::Touch) _eventDispatcher.dispatchTouch(e.phase, e.touchId, e.location);
    else _eventDispatcher.dispatchKey(e.key, e.pressed);
  }
}

void Director::runFor(float seconds) {
  float left = seconds;
  // The epsilon keeps rounding left over from the subtractions from causing one more tiny frame.
  // With an interval of 0.4, one second runs as 0.4, 0.4 and about 0.2.
  while (left > Action::TIME_EPSILON && isFrameLoopRunning()) {
    const float dt = std::min(left, _frameInterval);
    runFrame(dt);
    left -= dt;
  }
}

void Director::runFrames(int count) {
  for (int i = 0; i < count; ++i) runFrame(_frameInterval);
}

bool Director::tick() {
  if (!isFrameLoopRunning()) return false;
  const double now = _wallClock();
  // A negative _lastTick means there is no earlier reading, so the first tick after a start or a
  // clock change advances by 0. A clock that steps backwards also gives 0, never negative time.
  const float dt = _lastTick < 0 ? 0.0f : static_cast<float>(std::max(0.0, now - _lastTick));
  _lastTick = now;
  return runFrame(dt);
}

void Director::setWallClock(std::function<double()> secondsNow) {
  // An empty function restores the steady clock. The last reading is dropped because readings from
  // two clocks cannot be compared.
  _wallClock = secondsNow ? std::move(secondsNow) : steadySeconds;
  _lastTick = -1;
}

double Director::getWallClockSeconds() const { return _wallClock(); }

void Director::reset() {
  // Scenes are torn down before the scheduler, action runner and dispatcher are reset, so their
  // exit and cleanup hooks still find those services as they were.
  _pending.clear();
  if (Scene* top = getRunningScene())
    if (top->isRunning()) top->onExit();
  std::vector<RefPtr<Scene>> leaving;
  leaving.swap(_stack);
  for (auto& scene : leaving) scene->cleanup();
  leaving.clear();
  ReleasePool::getInstance().drain();
  _inputQueue.clear();
  _scheduler.reset();
  _actionRunner.reset();
  _eventDispatcher.removeAllListeners();
  resetSettings();
}

}  // namespace platform
