#pragma once

#include <functional>

#include "platform/EventListener.h"
#include "platform/KeyCode.h"

namespace platform {

// Hears key presses and releases. Every eligible listener hears each key;
// the back key is reported on release, as the phone sends it.
class KeyboardListener : public EventListener {
 public:
  static KeyboardListener* create();
  bool init() { return true; }

  std::function<void(KeyCode)> onKeyPressed;
  std::function<void(KeyCode)> onKeyReleased;
};

}  // namespace platform
