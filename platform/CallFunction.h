#pragma once

#include <functional>

#include "platform/InstantAction.h"

namespace platform {

// Calls a function object at its update.
class CallFunction : public InstantAction {
 public:
  static CallFunction* create(std::function<void()> fn);
  bool init(std::function<void()> fn);

 protected:
  void perform() override;

 private:
  std::function<void()> _fn;
};

}  // namespace platform
