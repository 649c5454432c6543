#pragma once

#include "scenes/beginner/TimelinePage.h"

// A chariot may not jump: the piece in its way ends its path, over the legend.
class L7Page3 : public TimelinePage {
 public:
  static L7Page3* create() { return platform::createAndInit<L7Page3>(); }
  L7Page3();
};
