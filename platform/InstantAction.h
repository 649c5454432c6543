#pragma once

#include "platform/Action.h"

namespace platform {

// An action without duration: perform() runs at the first update that steps
// it (never inside runAction) and the whole frame time is left over.
class InstantAction : public Action {
 public:
  InstantAction() : Action(0) {}
  float step(float dt) override;

 protected:
  virtual void perform() = 0;
};

}  // namespace platform
