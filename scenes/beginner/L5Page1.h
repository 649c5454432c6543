#pragma once

#include "scenes/beginner/Page.h"

// Both armies, then the elephants blinking.
class L5Page1 : public Page {
 public:
  static L5Page1* create() { return platform::createAndInit<L5Page1>(); }
  void start() override;
  void stop() override;
};
