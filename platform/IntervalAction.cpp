/*
 * Accumulates frame time, passes the elapsed fraction to update() and returns the time left over.
 */
#include "platform/IntervalAction.h"

#include <algorithm>

namespace platform {

void IntervalAction::start(Node* target) {
  Action::start(target);
  _elapsed = 0;
}

float IntervalAction::step(float dt) {
  const float remaining = getDuration() - _elapsed;
  // A zero duration ends here, so the division below never sees it.
  if (dt + TIME_EPSILON >= remaining) {
    _elapsed = getDuration();
    update(1);
    markDone();
    return std::max(0.0f, dt - remaining);
  }
  _elapsed += dt;
  update(_elapsed / getDuration());
  return 0;
}

}  // namespace platform
