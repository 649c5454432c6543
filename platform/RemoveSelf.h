#pragma once

#include "platform/InstantAction.h"

namespace platform {

// Removes its target from its parent with cleanup, which also stops this
// action and whatever sequence holds it. The runner keeps the target alive
// until the step returns.
class RemoveSelf : public InstantAction {
 public:
  static RemoveSelf* create();
  bool init() { return true; }

 protected:
  void perform() override;
};

}  // namespace platform
