#include "platform/CallFunction.h"

namespace platform {

CallFunction* CallFunction::create(std::function<void()> fn) { return createAndInit<CallFunction>(std::move(fn)); }

bool CallFunction::init(std::function<void()> fn) {
  _fn = std::move(fn);
  return true;
}

void CallFunction::perform() {
  // A copy: the function may stop or drop the action that holds it.
  auto fn = _fn;
  if (fn) fn();
}

}  // namespace platform
