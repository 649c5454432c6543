#pragma once

#include "scenes/beginner/Page.h"

// The seven points an elephant may stand on, on its side of the river.
class L5Page2 : public Page {
 public:
  static L5Page2* create() { return platform::createAndInit<L5Page2>(); }
  void start() override;
  void stop() override;
};
