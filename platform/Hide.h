#pragma once

#include "platform/InstantAction.h"

namespace platform {

// Makes its target invisible.
class Hide : public InstantAction {
 public:
  static Hide* create();
  bool init() { return true; }

 protected:
  void perform() override;
};

}  // namespace platform
