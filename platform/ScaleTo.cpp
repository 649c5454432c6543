/*
 * Moves a target's scale linearly to fixed values, each axis on its own.
 */
#include "platform/ScaleTo.h"

#include <algorithm>

#include "platform/Node.h"

namespace platform {

ScaleTo* ScaleTo::create(float duration, float scale) { return createAndInit<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createAndInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  setDuration(std::max(0.0f, duration));
  _toX = scaleX;
  _toY = scaleY;
  return true;
}

void ScaleTo::start(Node* target) {
  IntervalAction::start(target);
  // Read at start, not at init, so the action begins from whatever scale earlier actions left.
  _fromX = target->getScaleX();
  _fromY = target->getScaleY();
}

// From 1 to 3, t = 0.25 gives 1.5.
void ScaleTo::update(float t) {
  // The end values exactly at t = 1, not a sum that rounds near them.
  getTarget()->setScaleX(t >= 1 ? _toX : _fromX + (_toX - _fromX) * t);
  getTarget()->setScaleY(t >= 1 ? _toY : _fromY + (_toY - _fromY) * t);
}

}  // namespace platform
