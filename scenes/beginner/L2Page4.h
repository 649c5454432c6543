#pragma once

#include "scenes/beginner/Page.h"

// The two halves of the board: black's side, then red's side.
class L2Page4 : public Page {
 public:
  static L2Page4* create() { return platform::createAndInit<L2Page4>(); }
  void start() override;
  void stop() override;
};
