/*
 * Runs functions posted from other threads and timers that belong to nodes. Posted functions move
 * from _posted to _sealed, then run as a batch, so one posted after sealing waits for the next
 * seal. The mutex guards these two queues, not the timers.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/RefPtr.h"

namespace platform {

void Scheduler::postToMainThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(_postMutex);
  _posted.push_back(std::move(fn));
}

size_t Scheduler::pendingPostCount() const {
  std::lock_guard<std::mutex> lock(_postMutex);
  return _posted.size() + _sealed.size();
}

void Scheduler::sealPostedFunctions() {
  std::lock_guard<std::mutex> lock(_postMutex);
  _sealed.insert(_sealed.end(), std::make_move_iterator(_posted.begin()), std::make_move_iterator(_posted.end()));
  _posted.clear();
}

void Scheduler::runSealedFunctions() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(_postMutex);
    batch.swap(_sealed);
  }
  // Runs outside the lock, so a function may post another.
  for (auto& fn : batch)
    if (fn) fn();
}

Scheduler::Timer* Scheduler::findTimer(const Node* owner, const std::string& key) {
  for (Timer& t : _timers)
    if (!t.dead && t.owner == owner && t.key == key) return &t;
  return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const Node* owner, const std::string& key) const {
  return const_cast<Scheduler*>(this)->findTimer(owner, key);
}

void Scheduler::schedule(Node* owner, const std::string& key, float interval, std::function<void(float)> fn) {
  // Marked, not erased, because updateTimers() may be walking the list.
  if (Timer* old = findTimer(owner, key)) old->dead = true;
  // A timer added during an update is fresh and sits out the rest of that update.
  _timers.push_back(Timer{owner, key, interval, 0, std::move(fn), false, _updating});
}

void Scheduler::unschedule(const Node* owner, const std::string& key) {
  if (Timer* t = findTimer(owner, key)) t->dead = true;
}

void Scheduler::unscheduleAll(const Node* owner) {
  for (Timer& t : _timers)
    if (t.owner == owner) t.dead = true;
}

bool Scheduler::isScheduled(const Node* owner, const std::string& key) const {
  return findTimer(owner, key) != nullptr;
}

void Scheduler::updateTimers(float dt) {
  _updating = true;
  // Walks by index, since a callback that schedules can reallocate the vector.
  for (size_t i = 0; i < _timers.size(); ++i) {
    if (_timers[i].dead || _timers[i].fresh) continue;
    // Time does not build up while the owner is not running.
    if (_timers[i].owner && !_timers[i].owner->isRunning()) continue;
    _timers[i].elapsed += dt;
    // The slack absorbs float rounding: 0.099995 counts as reaching 0.1.
    if (_timers[i].elapsed + 1e-5f < _timers[i].interval) continue;
    const float elapsed = _timers[i].elapsed;
    // Overshoot is not carried over: with interval 0.1 and steps of 0.06, the callback gets 0.12
    // and counting restarts at 0.
    _timers[i].elapsed = 0;
    RefPtr<Node> keepOwner(_timers[i].owner);
    auto fn = _timers[i].fn;  // the callback may unschedule itself
    fn(elapsed);
  }
  _updating = false;
  _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const Timer& t) { return t.dead; }), _timers.end());
  for (Timer& t : _timers) t.fresh = false;
}

void Scheduler::reset() {
  {
    std::lock_guard<std::mutex> lock(_postMutex);
    _posted.clear();
    _sealed.clear();
  }
  _timers.clear();
  _updating = false;
}

}  // namespace platform
