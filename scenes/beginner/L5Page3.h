#pragma once

#include "scenes/beginner/Page.h"

// The elephant's move: two points diagonally, a "tian".
class L5Page3 : public Page {
 public:
  static L5Page3* create() { return platform::createAndInit<L5Page3>(); }
  void start() override;
  void stop() override;
};
