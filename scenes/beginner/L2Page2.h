#pragma once

#include "scenes/beginner/Page.h"

// The same arms of both sides, marked in pairs.
class L2Page2 : public Page {
 public:
  static L2Page2* create() { return platform::createAndInit<L2Page2>(); }
  void start() override;
  void stop() override;
};
