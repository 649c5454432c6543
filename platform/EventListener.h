#pragma once

#include <cstdint>

#include "platform/RefCounted.h"

namespace platform {

class Node;

// What all listeners share: the node they belong to (for scene-graph
// priority and for removal when the node is destroyed), the fixed priority
// otherwise, and whether they are enabled. The dispatcher holds a reference
// on every registered listener.
class EventListener : public RefCounted {
 public:
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  // Null for listeners registered at a fixed priority.
  Node* getNode() const { return _node; }
  int getFixedPriority() const { return _fixedPriority; }
  bool isRegistered() const { return _registered; }

 private:
  friend class EventDispatcher;
  Node* _node = nullptr;
  int _fixedPriority = 0;
  uint64_t _order = 0;
  bool _enabled = true;
  bool _registered = false;
};

}  // namespace platform
