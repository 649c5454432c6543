#pragma once

#include "scenes/beginner/Page.h"

// The 90 intersections on the bare board.
class L1Page2 : public Page {
 public:
  static L1Page2* create() { return platform::createAndInit<L1Page2>(); }
  void start() override;
  void stop() override;
};
