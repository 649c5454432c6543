#pragma once

#include "scenes/beginner/TimelinePage.h"

// Both armies, then the cannons blinking.
class L8Page1 : public TimelinePage {
 public:
  static L8Page1* create() { return platform::createAndInit<L8Page1>(); }
  L8Page1();
};
