#pragma once

#include "scenes/beginner/PracticePage.h"

// "Success lies in practice": the button that opens the first mission (in the image view).
class L6Page4 : public PracticePage {
 public:
  static L6Page4* create() { return platform::createAndInit<L6Page4>(); }
  L6Page4() : PracticePage(true) {}
};
