#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ActionRunner.h"
#include "platform/EventDispatcher.h"
#include "platform/InputQueue.h"
#include "platform/Point.h"
#include "platform/Rect.h"
#include "platform/RefPtr.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Size.h"

namespace platform {

// The process-wide owner of the scene stack, the screen geometry and the
// frame loop, and of the scheduler, action runner, event dispatcher and
// input queue the loop drives.
//
// The frame loop (runFrame), in this order:
//   0. seal the functions posted so far and the input queued so far;
//   1. deliver the queued input events (touches, keys);
//   2. run the sealed posted functions (anything posted from here on waits
//      for the next frame);
//   3. advance frame time: scheduled functions, then actions;
//   4. apply the pending scene-stack change: the old running scene exits,
//      scenes that left the stack are cleaned up, the new top enters, and
//      then the scenes that left are released;
//   5. drain the release pool.
// Scene-stack requests (run, push, pop, pop to root, replace, end) never act
// at once: they queue and apply together at step 4, so a scene asked to go
// by one of its own handlers outlives that handler.
//
// Screen: the design resolution (default 1080x1920) is what the window size
// reports. The frame size is the device screen; the design area is scaled
// to fill it and what overflows is cut off, which gives the visible size and
// origin (a 1080x1620 screen shows 1080x1620 of the design at (0,150)).
class Director {
 public:
  static Director& getInstance();

  Scheduler& getScheduler() { return _scheduler; }
  ActionRunner& getActionRunner() { return _actionRunner; }
  EventDispatcher& getEventDispatcher() { return _eventDispatcher; }
  InputQueue& getInputQueue() { return _inputQueue; }

  // ---- scene stack ----
  void runWithScene(Scene* scene);
  void pushScene(Scene* scene);
  void popScene();
  void popToRootScene();
  void replaceScene(Scene* scene);
  // Leaves every scene and stops the frame loop for good.
  void end();
  Scene* getRunningScene() const;
  size_t getSceneCount() const { return _stack.size(); }
  bool hasPendingSceneChange() const { return !_pending.empty(); }
  bool hasEnded() const { return _ended; }

  // ---- screen ----
  void setDesignResolutionSize(const Size& size);
  Size getWinSize() const { return _designSize; }
  void setFrameSize(const Size& size);
  Size getFrameSize() const { return _frameSize; }
  Size getVisibleSize() const;
  Point getVisibleOrigin() const;
  Rect getVisibleRect() const;
  // The device's safe area in design coordinates; the visible rect unless set.
  void setSafeAreaRect(const Rect& rect);
  Rect getSafeAreaRect() const;
  void setFrameInterval(float seconds) { _frameInterval = seconds; }
  float getFrameInterval() const { return _frameInterval; }
  void setDisplayStats(bool shown) { _displayStats = shown; }
  bool isDisplayStats() const { return _displayStats; }

  // ---- frame loop ----
  // Stopping (going to the background) makes runFrame and tick do nothing;
  // starting again resumes without counting the time spent stopped.
  void stopFrameLoop() { _loopRunning = false; }
  void startFrameLoop();
  bool isFrameLoopRunning() const { return _loopRunning && !_ended; }
  // One frame of dt seconds; false when the loop is stopped or has ended.
  bool runFrame(float dt);
  // Test clock: one frame of the frame interval, or of dt.
  bool step() { return runFrame(_frameInterval); }
  bool step(float dt) { return runFrame(dt); }
  // Frames of the frame interval until `seconds` of frame time have passed
  // (the last frame takes the remainder).
  void runFor(float seconds);
  void runFrames(int count);
  // Host clock: one frame of the wall-clock time since the last tick.
  bool tick();
  void setWallClock(std::function<double()> secondsNow);
  double getWallClockSeconds() const;

  double getTotalTime() const { return _totalTime; }
  uint64_t getFrameCount() const { return _frameCount; }

  // Back to a fresh process: no scenes, listeners, actions, posts or input,
  // default screen and clock. For tests, through ResetPlatform().
  void reset();

 private:
  enum class SceneOp { Run, Push, Pop, PopToRoot, Replace, End };
  struct PendingChange {
    SceneOp op;
    RefPtr<Scene> scene;
  };

  Director();
  void deliverInput(const std::vector<InputQueue::Event>& events);
  void applySceneChanges();
  void resetSettings();

  Scheduler _scheduler;
  ActionRunner _actionRunner;
  EventDispatcher _eventDispatcher;
  InputQueue _inputQueue;

  std::vector<RefPtr<Scene>> _stack;
  std::vector<PendingChange> _pending;
  bool _ended = false;

  Size _designSize;
  Size _frameSize;
  Rect _safeArea;
  bool _safeAreaSet = false;
  float _frameInterval = 1.0f / 60;
  bool _displayStats = false;

  bool _loopRunning = true;
  std::function<double()> _wallClock;
  double _lastTick = -1;
  double _totalTime = 0;
  uint64_t _frameCount = 0;
};

}  // namespace platform
