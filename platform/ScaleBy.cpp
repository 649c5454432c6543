/*
 * Scales a target by factors relative to the scale captured in start(), each axis on its own.
 */
#include "platform/ScaleBy.h"

#include <algorithm>

#include "platform/Node.h"

namespace platform {

ScaleBy* ScaleBy::create(float duration, float factor) { return createAndInit<ScaleBy>(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  return createAndInit<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
  setDuration(std::max(0.0f, duration));
  _factorX = factorX;
  _factorY = factorY;
  return true;
}

void ScaleBy::start(Node* target) {
  IntervalAction::start(target);
  _startX = target->getScaleX();
  _startY = target->getScaleY();
}

// The multiplier runs linearly from 1 to the factor: a start of 2 with factor 3 gives 2 * (1 + 2 *
// 0.5) = 4 at t = 0.5.
void ScaleBy::update(float t) {
  getTarget()->setScaleX(_startX * (1 + (_factorX - 1) * t));
  getTarget()->setScaleY(_startY * (1 + (_factorY - 1) * t));
}

Action* ScaleBy::reverse() const {
  // A zero factor has no reciprocal to undo it.
  if (_factorX == 0 || _factorY == 0) return nullptr;
  return create(getDuration(), 1 / _factorX, 1 / _factorY);
}

}  // namespace platform
