#pragma once

#include "scenes/beginner/Page.h"

// Both armies in their start position.
class L2Page1 : public Page {
 public:
  static L2Page1* create() { return platform::createAndInit<L2Page1>(); }
  void start() override;
  void stop() override;
};
