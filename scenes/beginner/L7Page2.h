#pragma once

#include "scenes/beginner/TimelinePage.h"

// The chariot's move: any distance along a rank or a file.
class L7Page2 : public TimelinePage {
 public:
  static L7Page2* create() { return platform::createAndInit<L7Page2>(); }
  L7Page2();
};
