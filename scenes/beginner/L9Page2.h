#pragma once

#include "scenes/beginner/TimelinePage.h"

// The soldier's move: one point forward, and sideways too once over the river.
class L9Page2 : public TimelinePage {
 public:
  static L9Page2* create() { return platform::createAndInit<L9Page2>(); }
  L9Page2();
};
