/*
 * Steps an inner action through a counted number of passes, handing the time one pass leaves over
 * to the next. With zero passes the inner action is not started and step() returns all its time.
 */
#include "platform/Repeat.h"

namespace platform {

Repeat* Repeat::create(Action* action, unsigned times) { return createAndInit<Repeat>(action, times); }

bool Repeat::init(Action* action, unsigned times) {
  if (action == nullptr) return false;
  _inner = action;
  _times = times;
  setDuration(action->getDuration() * static_cast<float>(times));
  return true;
}

void Repeat::start(Node* target) {
  Action::start(target);
  _count = 0;
  if (_times > 0) _inner->start(target);
}

float Repeat::step(float dt) {
  while (_count < _times) {
    dt = _inner->step(dt);
    // The inner step may have ended this action, leaving no target to restart on.
    if (getTarget() == nullptr) return 0;
    if (!_inner->isDone()) return 0;
    if (++_count < _times) _inner->start(getTarget());
  }
  markDone();
  return dt;
}

void Repeat::stop() {
  if (_inner->isRunning()) _inner->stop();
  Action::stop();
}

Action* Repeat::reverse() const {
  Action* back = _inner->reverse();
  return back ? create(back, _times) : nullptr;
}

}  // namespace platform
