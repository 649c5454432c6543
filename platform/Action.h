#pragma once

#include "platform/RefCounted.h"

namespace platform {

class Node;

// Something a node does over frame time, run by the action runner.
//
// Protocol (driven by the runner and by composite actions):
//   start(target)  begins a run from the beginning;
//   step(dt)       advances by dt seconds and returns the part of dt left
//                  over once the action has finished (0 while it runs on),
//                  so a sequence hands the rest of a frame to its next step;
//   stop()         ends a run early; the action then has no target.
// An action object runs on one node at a time. Instant actions finish in
// the update that first steps them, consuming no time, so consecutive
// instant steps of a sequence all happen in one update.
class Action : public RefCounted {
 public:
  static constexpr int INVALID_TAG = -1;
  // Remaining time below this counts as none: thirty frames of 1/30 s make
  // one second although the float sum falls a hair short.
  static constexpr float TIME_EPSILON = 1e-5f;

  explicit Action(float duration = 0) : _duration(duration) {}

  float getDuration() const { return _duration; }
  void setTag(int tag) { _tag = tag; }
  int getTag() const { return _tag; }
  Node* getTarget() const { return _target; }
  bool isDone() const { return _done; }
  bool isRunning() const { return _target != nullptr && !_done; }

  virtual void start(Node* target);
  virtual float step(float dt) = 0;
  virtual void stop();
  // A new autoreleased action that undoes this one, or null when there is
  // no sensible reverse.
  virtual Action* reverse() const;

 protected:
  void markDone() { _done = true; }
  void setDuration(float duration) { _duration = duration; }

 private:
  float _duration;
  int _tag = INVALID_TAG;
  Node* _target = nullptr;
  bool _done = false;
};

}  // namespace platform
