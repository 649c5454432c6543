/*
 * Keeps the registered listeners and delivers named events, touches and keys to them. Named events
 * reach the listeners of that name in the order they were added, while touches and keys follow
 * priority and draw position in the running scene. Delivery walks copied lists and checks the
 * registered flag before each call, so a handler may add or remove listeners meanwhile. A touch is
 * tracked from its beginning together with the listeners that claimed it, and its later phases go
 * to those alone.
 */
#include "platform/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <tuple>

#include "platform/CustomListener.h"
#include "platform/Director.h"
#include "platform/KeyboardListener.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/TouchListener.h"

namespace platform {

namespace {

// Draw rank of every node the player can see in the running scene: children
// with z < 0, the node, then the other children. Hidden subtrees get none.
void rankVisibleNodes(const Node* node, std::unordered_map<const Node*, int>& ranks) {
  if (!node->isVisible()) return;
  const auto& children = node->getChildren();
  size_t i = 0;
  // The scan stops at the first child with z of 0 or more, so the children must be sorted by z for
  // ranks to match draw order. A node with children at z -1 and z 2 gets rank 1, between their
  // ranks 0 and 2.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) rankVisibleNodes(children[i], ranks);
  const int rank = static_cast<int>(ranks.size());
  ranks.emplace(node, rank);
  for (; i < children.size(); ++i) rankVisibleNodes(children[i], ranks);
}

}  // namespace

// ---- registration ----

void EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
  assert(listener != nullptr && !listener->_registered && "a listener is registered once");
  listener->_node = node;
  listener->_fixedPriority = fixedPriority;
  // The counter is shared by all kinds of listener and settles ties in inDeliveryOrder in favour
  // of the one added first.
  listener->_order = _nextOrder++;
  listener->_registered = true;
}

CustomListener* EventDispatcher::addCustomListener(const std::string& name, std::function<void(CustomEvent&)> callback,
                                                   Node* owner) {
  CustomListener* listener = CustomListener::create(name, std::move(callback));
  // When create gives null, nothing is registered and the caller receives the null.
  if (listener) addCustomListener(listener, owner);
  return listener;
}

void EventDispatcher::addCustomListener(CustomListener* listener, Node* owner) {
  // The priority 1 does not affect the order, because named events are delivered without sorting.
  // The owner matters for removal by node and is kept alive during the callback.
  registerListener(listener, owner, 1);
  _custom[listener->getEventName()].emplace_back(listener);
}

void EventDispatcher::addTouchListenerForNode(TouchListener* listener, Node* node) {
  assert(node != nullptr);
  registerListener(listener, node, 0);
  _touch.emplace_back(listener);
}

void EventDispatcher::addTouchListenerAtPriority(TouchListener* listener, int fixedPriority) {
  // Priority 0 makes inDeliveryOrder look up the draw rank of the listener's node, and a listener
  // added here has no node.
  assert(fixedPriority != 0 && "priority 0 is the scene graph's");
  registerListener(listener, nullptr, fixedPriority);
  _touch.emplace_back(listener);
}

void EventDispatcher::addKeyboardListenerForNode(KeyboardListener* listener, Node* node) {
  assert(node != nullptr);
  registerListener(listener, node, 0);
  _keyboard.emplace_back(listener);
}

void EventDispatcher::addKeyboardListenerAtPriority(KeyboardListener* listener, int fixedPriority) {
  assert(fixedPriority != 0 && "priority 0 is the scene graph's");
  registerListener(listener, nullptr, fixedPriority);
  _keyboard.emplace_back(listener);
}

// ---- removal ----

template <class L>
bool EventDispatcher::removeFromList(std::vector<RefPtr<L>>& list, EventListener* listener) {
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const RefPtr<L>& l) { return static_cast<EventListener*>(l.get()) == listener; });
  if (it == list.end()) return false;
  RefPtr<L> removed = *it;  // may be the last reference; drop it after the erase
  // A delivery in progress may still hold this listener in its copied list; the cleared flag is
  // what makes it skip the call.
  removed->_registered = false;
  list.erase(it);
  return true;
}

bool EventDispatcher::removeFrom(std::vector<RefPtr<CustomListener>>& list, EventListener* listener) {
  return removeFromList(list, listener);
}

// Looks the listener up by address before touching it, so a pointer to a
// listener that is already gone is harmless.
void EventDispatcher::removeListener(EventListener* listener) {
  if (listener == nullptr) return;
  if (removeFromList(_touch, listener) || removeFromList(_keyboard, listener)) return;
  for (auto& entry : _custom)
    if (removeFrom(entry.second, listener)) return;
}

void EventDispatcher::removeCustomListeners(const std::string& name) {
  auto it = _custom.find(name);
  if (it == _custom.end()) return;
  // The listeners are moved out and the map entry erased before the references are dropped, so
  // whatever runs as a callback is destroyed finds the map already updated.
  std::vector<RefPtr<CustomListener>> removed;
  removed.swap(it->second);
  _custom.erase(it);
  for (auto& l : removed) l->_registered = false;
}

void EventDispatcher::removeListenersForNode(const Node* node) {
  auto drop = [node](auto& list) {
    // Marking comes before erasing because the flag serves twice: it selects what to erase and
    // stops running deliveries from calling these listeners.
    for (auto& l : list)
      if (l->_node == node) l->_registered = false;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& l) { return !l->_registered; }), list.end());
  };
  drop(_touch);
  drop(_keyboard);
  for (auto& entry : _custom) drop(entry.second);
  // Touches in progress forget the node's listeners as well, but stay tracked for any other
  // listener that claimed them.
  for (auto& entry : _touches)
    entry.second.claimed.erase(std::remove_if(entry.second.claimed.begin(), entry.second.claimed.end(),
                                              [node](const RefPtr<TouchListener>& l) { return l->getNode() == node; }),
                               entry.second.claimed.end());
}

void EventDispatcher::removeAllListeners() {
  auto unregister = [](auto& list) {
    for (auto& l : list) l->_registered = false;
    list.clear();
  };
  unregister(_touch);
  unregister(_keyboard);
  for (auto& entry : _custom) unregister(entry.second);
  _custom.clear();
  // A later move or end for one of these touches finds no entry and is ignored.
  _touches.clear();
}

size_t EventDispatcher::countCustomListeners(const std::string& name) const {
  auto it = _custom.find(name);
  return it == _custom.end() ? 0 : it->second.size();
}

std::vector<std::string> EventDispatcher::customListenerNames() const {
  std::vector<std::string> names;
  // Removing listeners singly or by node can leave an empty list under a name, so such names are
  // filtered out.
  for (const auto& entry : _custom)
    if (!entry.second.empty()) names.push_back(entry.first);
  return names;
}

// ---- named events ----

void EventDispatcher::dispatchCustomEvent(const std::string& name) {
  CustomEvent event(name);
  dispatchCustomEvent(event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, const std::string* text) {
  CustomEvent event(name, text);
  dispatchCustomEvent(event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, int* number) {
  CustomEvent event(name, number);
  dispatchCustomEvent(event);
}

void EventDispatcher::dispatchCustomEvent(CustomEvent& event) {
  auto it = _custom.find(event.getName());
  if (it == _custom.end()) return;
  // The copy fixes who can hear this event: a listener added by a callback waits for the next one.
  // Walking the stored vector itself would break as soon as a callback changed it.
  const std::vector<RefPtr<CustomListener>> snapshot = it->second;
  for (const RefPtr<CustomListener>& listener : snapshot) {
    if (!listener->isRegistered() || !listener->isEnabled()) continue;
    // Holds the owner until the callback returns, even if the callback drops the last other
    // reference to it.
    RefPtr<Node> keepOwner(listener->getNode());
    listener->invoke(event);
  }
}

// ---- touches and keys ----

template <class L>
std::vector<RefPtr<L>> EventDispatcher::inDeliveryOrder(const std::vector<RefPtr<L>>& listeners) const {
  std::unordered_map<const Node*, int> ranks;
  // Without a running scene there are no ranks, so listeners bound to nodes are left out and only
  // those with a fixed priority remain.
  if (Scene* scene = Director::getInstance().getRunningScene()) rankVisibleNodes(scene, ranks);

  std::vector<RefPtr<L>> ordered;
  for (const RefPtr<L>& l : listeners) {
    if (!l->isEnabled()) continue;
    // A node must be running and have a rank. This also guarantees that ranks.at in the sort key
    // finds its entry.
    if (l->getNode() != nullptr && (!l->getNode()->isRunning() || ranks.count(l->getNode()) == 0)) continue;
    ordered.push_back(l);
  }
  // Sort keys: band (fixed < 0, node, fixed > 0), then priority or reversed
  // draw rank, then the order added.
  auto key = [&ranks](const RefPtr<L>& l) {
    const int priority = l->getFixedPriority();
    const int band = priority < 0 ? 0 : (priority == 0 ? 1 : 2);
    // Negating the rank puts the node drawn last first. Fixed priorities -5 and 2 with nodes of
    // rank 3 and 7 give (0, -5), (1, -7), (1, -3), (2, 2), so the order is -5, rank 7, rank 3,
    // then 2.
    const int within = priority != 0 ? priority : -ranks.at(l->getNode());
    return std::make_tuple(band, within, l->_order);
  };
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&key](const RefPtr<L>& a, const RefPtr<L>& b) { return key(a) < key(b); });
  return ordered;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Point& worldLocation) {
  if (phase == TouchPhase::Began) {
    TouchState state;
    state.touch.id = touchId;
    state.touch.location = state.touch.previousLocation = state.touch.startLocation = worldLocation;
    _touches[touchId] = std::move(state);
    touchBegan(_touches[touchId]);
    return;
  }
  auto it = _touches.find(touchId);
  if (it == _touches.end()) return;  // a move or end without a beginning
  it->second.touch.previousLocation = it->second.touch.location;
  it->second.touch.location = worldLocation;
  // Handlers work from a copy, and a finished touch is erased before they run, so they can change
  // _touches or begin a new touch with the same id without disturbing this delivery.
  TouchState state = it->second;
  if (phase != TouchPhase::Moved) _touches.erase(it);
  touchFollowUp(phase, state);
}

void EventDispatcher::touchBegan(TouchState& state) {
  // Copied because a handler may remove the tracked touch, which would leave the state reference
  // dangling.
  const Touch touch = state.touch;
  for (const RefPtr<TouchListener>& listener : inDeliveryOrder(_touch)) {
    if (!listener->isRegistered() || !listener->isEnabled() || !listener->onBegan) continue;
    RefPtr<Node> keepNode(listener->getNode());
    const bool claimed = listener->onBegan(touch);
    if (!claimed) continue;
    // Looked up again after the handler has run. If the touch is gone by then, the claim is not
    // recorded and no further listener is asked.
    auto live = _touches.find(touch.id);
    if (live == _touches.end()) return;
    live->second.claimed.push_back(listener);
    // Swallowing applies only to a claimed touch. A claim without it is recorded and the listeners
    // behind may claim the touch too.
    if (listener->isSwallowTouches()) return;
  }
}

void EventDispatcher::touchFollowUp(TouchPhase phase, TouchState& state) {
  for (const RefPtr<TouchListener>& listener : state.claimed) {
    // The enabled flag is not consulted here, so a listener disabled after its claim still
    // receives the rest of the touch.
    if (!listener->isRegistered()) continue;
    if (listener->getNode() != nullptr && !listener->getNode()->isRunning()) continue;
    RefPtr<Node> keepNode(listener->getNode());
    const auto& handler = phase == TouchPhase::Moved   ? listener->onMoved
                          : phase == TouchPhase::Ended ? listener->onEnded
                                                       : listener->onCancelled;
    if (handler) handler(state.touch);
  }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  // Keys have no claiming or swallowing: each eligible listener with a matching handler hears the
  // key, and the order only decides who hears it first.
  for (const RefPtr<KeyboardListener>& listener : inDeliveryOrder(_keyboard)) {
    if (!listener->isRegistered() || !listener->isEnabled()) continue;
    RefPtr<Node> keepNode(listener->getNode());
    const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
    if (handler) handler(key);
  }
}

}  // namespace platform
