/*
 * Moves a node to a fixed position by interpolating from where it stood at start, so each update
 * overwrites position changes made by others in between.
 */
#include "platform/MoveTo.h"

#include <algorithm>

#include "platform/Node.h"

namespace platform {

MoveTo* MoveTo::create(float duration, const Point& position) { return createAndInit<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Point& position) {
  setDuration(std::max(0.0f, duration));
  _to = position;
  return true;
}

void MoveTo::start(Node* target) {
  IntervalAction::start(target);
  _from = target->getPosition();
}

void MoveTo::update(float t) { getTarget()->setPosition(_from + (_to - _from) * t); }

}  // namespace platform
