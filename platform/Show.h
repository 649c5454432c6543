#pragma once

#include "platform/InstantAction.h"

namespace platform {

// Makes its target visible.
class Show : public InstantAction {
 public:
  static Show* create();
  bool init() { return true; }

 protected:
  void perform() override;
};

}  // namespace platform
