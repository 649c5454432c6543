#pragma once

#include "scenes/beginner/PracticePage.h"

// "Success lies in practice": the button that opens the first mission.
class L8Page4 : public PracticePage {
 public:
  static L8Page4* create() { return platform::createAndInit<L8Page4>(); }
  L8Page4() : PracticePage(false) {}
};
