/*
 * Ties a callback to the event name it is filed under; the event arrives by reference, and through
 * its int payload the callback can pass a number back to the sender.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/CustomEvent.h"
#include "platform/EventListener.h"

namespace platform {

// Hears one named event.
class CustomListener : public EventListener {
 public:
  using Callback = std::function<void(CustomEvent&)>;

  static CustomListener* create(const std::string& eventName, Callback callback);
  bool init(const std::string& eventName, Callback callback);

  const std::string& getEventName() const { return _eventName; }
  void invoke(CustomEvent& event) const;

 private:
  std::string _eventName;
  Callback _callback;
};

}  // namespace platform
