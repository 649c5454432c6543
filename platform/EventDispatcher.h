#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CustomEvent.h"
#include "platform/CustomListener.h"
#include "platform/KeyCode.h"
#include "platform/KeyboardListener.h"
#include "platform/Point.h"
#include "platform/RefPtr.h"
#include "platform/Touch.h"
#include "platform/TouchListener.h"

namespace platform {

class EventListener;
class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Delivers named events, touches and keys to listeners.
//
// Named events: listeners of a name are called in the order they were added.
// A dispatch works on a snapshot of the listeners, so a listener removed
// during the dispatch is not called later in it, and one added during it is
// first called by the next dispatch. Listeners may belong to an owner node
// and then go when it is destroyed.
//
// Touches and keys: listeners either belong to a node (scene-graph priority)
// or have a fixed priority (never 0). The order for each new touch is:
// fixed priorities below 0 (lowest first), then node listeners from the
// topmost node down (reverse draw order of the running scene; listeners of
// one node in the order added), then fixed priorities above 0. Node
// listeners are skipped while their node is off the stage or it or an
// ancestor is hidden, and removed when their node is destroyed. Disabled
// listeners are skipped. Each callback runs with its listener and node
// retained, so a widget deleted by its own callback lives until it returns.
class EventDispatcher {
 public:
  // ---- named events ----
  CustomListener* addCustomListener(const std::string& name, std::function<void(CustomEvent&)> callback,
                                    Node* owner = nullptr);
  void addCustomListener(CustomListener* listener, Node* owner = nullptr);
  // Removes every listener of the name, whoever added it.
  void removeCustomListeners(const std::string& name);
  size_t countCustomListeners(const std::string& name) const;
  // The names that have a listener, in order.
  std::vector<std::string> customListenerNames() const;

  void dispatchCustomEvent(const std::string& name);
  void dispatchCustomEvent(const std::string& name, const std::string* text);
  void dispatchCustomEvent(const std::string& name, int* number);
  void dispatchCustomEvent(CustomEvent& event);

  // ---- touches and keys ----
  void addTouchListenerForNode(TouchListener* listener, Node* node);
  void addTouchListenerAtPriority(TouchListener* listener, int fixedPriority);
  void addKeyboardListenerForNode(KeyboardListener* listener, Node* node);
  void addKeyboardListenerAtPriority(KeyboardListener* listener, int fixedPriority);

  // Delivers one input event (step 1 of the frame loop, or a test).
  void dispatchTouch(TouchPhase phase, int touchId, const Point& worldLocation);
  void dispatchKey(KeyCode key, bool pressed);

  // ---- removal ----
  void removeListener(EventListener* listener);
  void removeListenersForNode(const Node* node);
  void removeAllListeners();

 private:
  struct TouchState {
    Touch touch;
    std::vector<RefPtr<TouchListener>> claimed;
  };

  void registerListener(EventListener* listener, Node* node, int fixedPriority);
  template <class L>
  std::vector<RefPtr<L>> inDeliveryOrder(const std::vector<RefPtr<L>>& listeners) const;
  static bool removeFrom(std::vector<RefPtr<CustomListener>>& list, EventListener* listener);
  template <class L>
  static bool removeFromList(std::vector<RefPtr<L>>& list, EventListener* listener);

  void touchBegan(TouchState& state);
  void touchFollowUp(TouchPhase phase, TouchState& state);

  std::map<std::string, std::vector<RefPtr<CustomListener>>> _custom;
  std::vector<RefPtr<TouchListener>> _touch;
  std::vector<RefPtr<KeyboardListener>> _keyboard;
  std::map<int, TouchState> _touches;
  uint64_t _nextOrder = 0;
};

}  // namespace platform
