#pragma once

#include "scenes/beginner/Page.h"

// The river and its hidden lines.
class L1Page3 : public Page {
 public:
  static L1Page3* create() { return platform::createAndInit<L1Page3>(); }
  void start() override;
  void stop() override;
};
