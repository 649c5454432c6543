#pragma once

#include "scenes/beginner/Page.h"

// Both armies, then the horses blinking, drawn in the page's image view.
class L6Page1 : public Page {
 public:
  static L6Page1* create() { return platform::createAndInit<L6Page1>(); }
  void start() override;
  void stop() override;
};
