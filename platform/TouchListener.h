#pragma once

#include <functional>

#include "platform/EventListener.h"
#include "platform/Touch.h"

namespace platform {

// Hears touches one at a time. onBegan decides: true claims the touch, and
// only claiming listeners hear its moves, end or cancel. A swallowing
// listener that claims a touch hides it from every listener after it.
// Without onBegan the listener claims nothing.
class TouchListener : public EventListener {
 public:
  static TouchListener* create();
  bool init() { return true; }

  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;

  void setSwallowTouches(bool swallow) { _swallow = swallow; }
  bool isSwallowTouches() const { return _swallow; }

 private:
  bool _swallow = false;
};

}  // namespace platform
