#pragma once

#include "scenes/beginner/Page.h"

// The board appears: a flip-book of four frames drawn in the image box.
class L1Page1 : public Page {
 public:
  static L1Page1* create() { return platform::createAndInit<L1Page1>(); }
  void start() override;
  void stop() override;
};
