/*
 * Moves a node by an offset in steps relative to its current position, with _applied remembering
 * how much was already added.
 */
#include "platform/MoveBy.h"

#include <algorithm>

#include "platform/Node.h"

namespace platform {

MoveBy* MoveBy::create(float duration, const Point& offset) { return createAndInit<MoveBy>(duration, offset); }

bool MoveBy::init(float duration, const Point& offset) {
  setDuration(std::max(0.0f, duration));
  _offset = offset;
  return true;
}

void MoveBy::start(Node* target) {
  IntervalAction::start(target);
  _applied = Point();
}

void MoveBy::update(float t) {
  const Point wanted = _offset * t;
  // With an offset of 100, t going from 0.25 to 0.5 adds 25.
  getTarget()->setPosition(getTarget()->getPosition() + (wanted - _applied));
  _applied = wanted;
}

Action* MoveBy::reverse() const { return create(getDuration(), -_offset); }

}  // namespace platform
