/*
 * Holds the actions in one vector and steps them by index, since a step may add or stop actions
 * while the loop runs. During an update a stopped entry is only marked dead and is swept out at
 * the end, so indices stay valid; at other times kill() erases it at once.
 */
#include "platform/ActionRunner.h"

#include <algorithm>
#include <cassert>

#include "platform/Action.h"
#include "platform/Node.h"

namespace platform {

void ActionRunner::addAction(Action* action, Node* target) {
  assert(action != nullptr && target != nullptr);
  assert(std::none_of(_entries.begin(), _entries.end(),
                      [&](const Entry& e) { return !e.dead && e.action.get() == action; }) &&
         "an action runs on one node at a time");
  // Fresh is true only when added during an update, so the running loop passes over the entry; the
  // end of that update clears the flag.
  _entries.push_back(Entry{target, RefPtr<Action>(action), false, _updating, false});
}

void ActionRunner::kill(Entry& entry) {
  if (entry.dead) return;
  entry.dead = true;
  if (entry.action->isRunning()) entry.action->stop();
  if (!_updating) {
    // Keep the vector compact outside updates; inside, update() sweeps.
    RefPtr<Action> keep = entry.action;
    _entries.erase(_entries.begin() + (&entry - _entries.data()));
  }
}

void ActionRunner::stopAction(Action* action) {
  for (size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].action.get() == action && !_entries[i].dead) {
      kill(_entries[i]);
      return;
    }
}

void ActionRunner::stopAllActions(const Node* target) {
  // Going backwards, an erase shifts only entries already visited. The bounds check covers a
  // kill() that shrinks the vector by more than one.
  for (size_t i = _entries.size(); i-- > 0;)
    if (i < _entries.size() && _entries[i].target == target) kill(_entries[i]);
}

void ActionRunner::stopActionsByTag(const Node* target, int tag, bool all) {
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = _entries[i];
    if (e.dead || e.target != target || e.action->getTag() != tag) continue;
    kill(e);
    if (!all) return;
    // Outside an update kill() erased slot i and the next entry moved into it, so i must be
    // visited again. At 0 the unsigned index wraps, and ++i brings it back to 0.
    if (!_updating) --i;
  }
}

Action* ActionRunner::getActionByTag(const Node* target, int tag) const {
  for (const Entry& e : _entries)
    if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action.get();
  return nullptr;
}

size_t ActionRunner::countActions(const Node* target) const {
  return static_cast<size_t>(
      std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return !e.dead && e.target == target; }));
}

size_t ActionRunner::size() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionRunner::update(float dt) {
  _updating = true;
  for (size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].dead || _entries[i].fresh || !_entries[i].target->isRunning()) continue;
    RefPtr<Node> keepTarget(_entries[i].target);
    RefPtr<Action> action = _entries[i].action;
    // Only reached once the target runs, so start() reads the node's state at that moment, not
    // when the action was added.
    if (!_entries[i].started) {
      _entries[i].started = true;
      action->start(keepTarget.get());
    }
    action->step(dt);
    // The step may have added entries (reallocating) or stopped this one.
    if (!_entries[i].dead && action->isDone()) {
      _entries[i].dead = true;
      action->stop();
    }
  }
  _updating = false;
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.dead; }),
                 _entries.end());
  for (Entry& e : _entries) e.fresh = false;
}

void ActionRunner::reset() {
  std::vector<Entry> old;
  // The entries are moved out first, so a stop() that calls back into the runner finds it empty
  // and cannot disturb this loop.
  old.swap(_entries);
  for (Entry& e : old)
    if (e.action->isRunning()) e.action->stop();
  _updating = false;
}

}  // namespace platform
