/*
 * Declares a page whose start and stop fill and empty its picture.
 */
#pragma once

#include "scenes/beginner/Page.h"

// The two palaces.
class L1Page4 : public Page {
 public:
  static L1Page4* create() { return platform::createAndInit<L1Page4>(); }
  void start() override;
  void stop() override;
};
