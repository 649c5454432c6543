#pragma once

#include "scenes/beginner/TimelinePage.h"

// Both armies, then the soldiers blinking.
class L9Page1 : public TimelinePage {
 public:
  static L9Page1* create() { return platform::createAndInit<L9Page1>(); }
  L9Page1();
};
