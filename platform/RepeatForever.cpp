/*
 * Restarts an inner action each time it finishes, without marking itself done.
 */
#include "platform/RepeatForever.h"

namespace platform {

RepeatForever* RepeatForever::create(Action* action) { return createAndInit<RepeatForever>(action); }

bool RepeatForever::init(Action* action) {
  if (action == nullptr) return false;
  _inner = action;
  return true;
}

void RepeatForever::start(Node* target) {
  Action::start(target);
  _inner->start(target);
}

float RepeatForever::step(float dt) {
  for (;;) {
    const float left = _inner->step(dt);
    if (getTarget() == nullptr || !_inner->isDone()) return 0;
    _inner->start(getTarget());
    // A pass that used no time leaves left equal to dt and ends the loop. Stepping a 0.2 s pass by
    // 0.5 leaves 0.3, then 0.1 for a third pass.
    if (left <= 0 || left >= dt) return 0;
    dt = left;
  }
}

void RepeatForever::stop() {
  if (_inner->isRunning()) _inner->stop();
  Action::stop();
}

Action* RepeatForever::reverse() const {
  Action* back = _inner->reverse();
  return back ? create(back) : nullptr;
}

}  // namespace platform
