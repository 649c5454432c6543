/*
 * Blends a node's opacity: init stores the end value, start reads the current one from the target,
 * and update mixes them by t.
 */
#include "platform/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"

namespace platform {

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAndInit<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
  setDuration(std::max(0.0f, duration));
  _to = opacity;
  return true;
}

void FadeTo::start(Node* target) {
  IntervalAction::start(target);
  _from = target->getOpacity();
}

void FadeTo::update(float t) {
  // From 255 to 0, t = 0.25 gives 191.25, set as 191.
  const float value = _from + (static_cast<float>(_to) - _from) * t;
  getTarget()->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace platform
