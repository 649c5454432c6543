#pragma once

#include "scenes/beginner/TimelinePage.h"

// The horse's move: one point straight, then one diagonally, a "ri".
class L6Page2 : public TimelinePage {
 public:
  static L6Page2* create() { return platform::createAndInit<L6Page2>(); }
  L6Page2();
};
