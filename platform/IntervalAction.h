#pragma once

#include "platform/Action.h"

namespace platform {

// An action spread over its duration: update(t) is called with the fraction
// of the duration elapsed, ending with exactly 1. A zero duration finishes
// at its first update with update(1).
class IntervalAction : public Action {
 public:
  explicit IntervalAction(float duration) : Action(duration) {}

  void start(Node* target) override;
  float step(float dt) override;

 protected:
  virtual void update(float t) = 0;

 private:
  float _elapsed = 0;
};

}  // namespace platform
