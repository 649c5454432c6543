#pragma once

#include "platform/IntervalAction.h"

namespace platform {

// Waits. A delay of 0 still ends only at an update, so a call behind it is
// deferred, not run inside runAction.
class Delay : public IntervalAction {
 public:
  static Delay* create(float seconds);
  Delay() : IntervalAction(0) {}
  bool init(float seconds);
  Action* reverse() const override;

 protected:
  void update(float) override {}
};

}  // namespace platform
