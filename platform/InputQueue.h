#pragma once

#include <mutex>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/KeyCode.h"
#include "platform/Point.h"

namespace platform {

// Input waiting for step 1 of the next frame. The desktop host and scripted
// touches queue here (from any thread); the frame loop delivers everything
// queued before the frame began, in order.
class InputQueue {
 public:
  struct Event {
    enum class Kind { Touch, Key } kind;
    TouchPhase phase;
    int touchId;
    Point location;
    KeyCode key;
    bool pressed;
  };

  void queueTouch(TouchPhase phase, int touchId, const Point& worldLocation);
  void queueKey(KeyCode key, bool pressed);
  std::vector<Event> take();
  size_t size() const;
  void clear();

 private:
  mutable std::mutex _mutex;
  std::vector<Event> _events;
};

}  // namespace platform
