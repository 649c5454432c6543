/*
 * Collects touches and keys in order of arrival under a mutex until a reader takes the whole
 * batch.
 */
#include "platform/InputQueue.h"

namespace platform {

void InputQueue::queueTouch(TouchPhase phase, int touchId, const Point& worldLocation) {
  std::lock_guard<std::mutex> lock(_mutex);
  _events.push_back(Event{Event::Kind::Touch, phase, touchId, worldLocation, KeyCode::Other, false});
}

void InputQueue::queueKey(KeyCode key, bool pressed) {
  std::lock_guard<std::mutex> lock(_mutex);
  // The touch fields are fillers for a key event; readers must look at the kind first.
  _events.push_back(Event{Event::Kind::Key, TouchPhase::Began, 0, Point(), key, pressed});
}

std::vector<InputQueue::Event> InputQueue::take() {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<Event> taken;
  // Swapping empties the queue without copying events; whatever arrives later waits for the next
  // take, so no event is handed out twice.
  taken.swap(_events);
  return taken;
}

size_t InputQueue::size() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _events.size();
}

void InputQueue::clear() {
  std::lock_guard<std::mutex> lock(_mutex);
  _events.clear();
}

}  // namespace platform
