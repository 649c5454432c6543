#pragma once

#include "scenes/beginner/Page.h"

// Both armies, then the general blinking in its palace.
class L3Page1 : public Page {
 public:
  static L3Page1* create() { return platform::createAndInit<L3Page1>(); }
  void start() override;
  void stop() override;
};
