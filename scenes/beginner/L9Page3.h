#pragma once

#include "scenes/beginner/TimelinePage.h"

// A soldier never steps back, over the legend.
class L9Page3 : public TimelinePage {
 public:
  static L9Page3* create() { return platform::createAndInit<L9Page3>(); }
  L9Page3();
};
