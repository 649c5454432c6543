#pragma once

#include <vector>

#include "platform/RefPtr.h"

namespace platform {

class Action;
class Node;

// Runs every node's actions on frame time (step 3 of the frame loop).
//
// An action starts at the first update at which its node runs, so actions
// given to a node off the stage wait until it enters, and it captures its
// starting state (position, opacity) then. An action added during an update
// (from a call-function step, say) is first stepped at the next update.
// Entries hold a reference on their action; the node is retained only while
// its action steps, so a step may remove its own node.
class ActionRunner {
 public:
  void addAction(Action* action, Node* target);
  void stopAction(Action* action);
  void stopAllActions(const Node* target);
  void stopActionsByTag(const Node* target, int tag, bool all);
  Action* getActionByTag(const Node* target, int tag) const;
  size_t countActions(const Node* target) const;
  size_t size() const;

  void update(float dt);
  void reset();

 private:
  struct Entry {
    Node* target;
    RefPtr<Action> action;
    bool started;
    bool fresh;
    bool dead;
  };
  void kill(Entry& entry);

  std::vector<Entry> _entries;
  bool _updating = false;
};

}  // namespace platform
