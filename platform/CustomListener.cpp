/*
 * Pairs an event name with a callback; an empty name makes init fail, while an empty callback is
 * accepted and turns invoke into a no-op.
 */
#include "platform/CustomListener.h"

namespace platform {

CustomListener* CustomListener::create(const std::string& eventName, Callback callback) {
  return createAndInit<CustomListener>(eventName, std::move(callback));
}

bool CustomListener::init(const std::string& eventName, Callback callback) {
  if (eventName.empty()) return false;
  _eventName = eventName;
  _callback = std::move(callback);
  return true;
}

void CustomListener::invoke(CustomEvent& event) const {
  if (_callback) _callback(event);
}

}  // namespace platform
