#pragma once

#include "scenes/beginner/PracticePage.h"

// "Success lies in practice": the button that opens the first mission.
class L7Page4 : public PracticePage {
 public:
  static L7Page4* create() { return platform::createAndInit<L7Page4>(); }
  L7Page4() : PracticePage(false) {}
};
