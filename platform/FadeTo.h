#pragma once

#include <cstdint>

#include "platform/IntervalAction.h"

namespace platform {

// Changes the target's opacity linearly from what it is at the start to a
// given value.
class FadeTo : public IntervalAction {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  FadeTo() : IntervalAction(0) {}
  bool init(float duration, uint8_t opacity);
  void start(Node* target) override;

 protected:
  void update(float t) override;

 private:
  uint8_t _from = 255;
  uint8_t _to = 255;
};

}  // namespace platform
