/*
 * Turns a target by a share of an angle, measured from the rotation captured in start().
 */
#include "platform/RotateBy.h"

#include <algorithm>

#include "platform/Node.h"

namespace platform {

RotateBy* RotateBy::create(float duration, float degrees) { return createAndInit<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
  setDuration(std::max(0.0f, duration));
  _degrees = degrees;
  return true;
}

void RotateBy::start(Node* target) {
  IntervalAction::start(target);
  _start = target->getRotation();
}

// Working from the start value avoids accumulated rounding: from 30 by 90 degrees, t = 0.5 gives
// 75.
void RotateBy::update(float t) { getTarget()->setRotation(_start + _degrees * t); }

Action* RotateBy::reverse() const { return create(getDuration(), -_degrees); }

}  // namespace platform
