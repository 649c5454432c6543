#pragma once

#include "scenes/beginner/Page.h"

// The palace the advisors may not leave.
class L4Page2 : public Page {
 public:
  static L4Page2* create() { return platform::createAndInit<L4Page2>(); }
  void start() override;
  void stop() override;
};
