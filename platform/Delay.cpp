/*
 * Treats a negative wait as zero, and reverses into a new delay of equal length.
 */
#include "platform/Delay.h"

#include <algorithm>

namespace platform {

Delay* Delay::create(float seconds) { return createAndInit<Delay>(seconds); }

bool Delay::init(float seconds) {
  setDuration(std::max(0.0f, seconds));
  return true;
}

Action* Delay::reverse() const { return create(getDuration()); }

}  // namespace platform
