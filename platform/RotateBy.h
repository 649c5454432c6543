#pragma once

#include "platform/IntervalAction.h"

namespace platform {

// Turns the target by an angle in degrees (clockwise positive) over the
// duration, from the rotation it has at the start.
class RotateBy : public IntervalAction {
 public:
  static RotateBy* create(float duration, float degrees);
  RotateBy() : IntervalAction(0) {}
  bool init(float duration, float degrees);
  void start(Node* target) override;
  Action* reverse() const override;

 protected:
  void update(float t) override;

 private:
  float _degrees = 0;
  float _start = 0;
};

}  // namespace platform
