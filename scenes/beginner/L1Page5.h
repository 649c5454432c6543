#pragma once

#include "scenes/beginner/Page.h"

// The names of the nine files, black's along the top edge and red's along
// the bottom edge of the board.
class L1Page5 : public Page {
 public:
  static L1Page5* create() { return platform::createAndInit<L1Page5>(); }
  void start() override;
  void stop() override;
};
