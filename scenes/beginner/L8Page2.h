#pragma once

#include "scenes/beginner/TimelinePage.h"

// The cannon's move: any distance along a rank or a file, like a chariot.
class L8Page2 : public TimelinePage {
 public:
  static L8Page2* create() { return platform::createAndInit<L8Page2>(); }
  L8Page2();
};
