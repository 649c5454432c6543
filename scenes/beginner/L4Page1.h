#pragma once

#include "scenes/beginner/Page.h"

// Both armies, then the advisors blinking beside their general.
class L4Page1 : public Page {
 public:
  static L4Page1* create() { return platform::createAndInit<L4Page1>(); }
  void start() override;
  void stop() override;
};
