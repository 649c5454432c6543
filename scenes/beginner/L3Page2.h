#pragma once

#include "scenes/beginner/Page.h"

// The palace the general may not leave.
class L3Page2 : public Page {
 public:
  static L3Page2* create() { return platform::createAndInit<L3Page2>(); }
  void start() override;
  void stop() override;
};
