#pragma once

#include "scenes/beginner/PracticePage.h"

// "Success lies in practice": the button that opens the first mission.
class L9Page4 : public PracticePage {
 public:
  static L9Page4* create() { return platform::createAndInit<L9Page4>(); }
  L9Page4() : PracticePage(false) {}
};
