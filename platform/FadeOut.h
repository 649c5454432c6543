#pragma once

#include "platform/FadeTo.h"

namespace platform {

// Fades the target to full transparency.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 0); }
};

}  // namespace platform
