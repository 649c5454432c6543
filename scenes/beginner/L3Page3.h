#pragma once

#include "scenes/beginner/Page.h"

// The two generals facing each other on an open file: not allowed.
class L3Page3 : public Page {
 public:
  static L3Page3* create() { return platform::createAndInit<L3Page3>(); }
  void start() override;
  void stop() override;
};
