#pragma once

#include "scenes/beginner/TimelinePage.h"

// Both armies, then the chariots blinking.
class L7Page1 : public TimelinePage {
 public:
  static L7Page1* create() { return platform::createAndInit<L7Page1>(); }
  L7Page1();
};
