/*
 * Plays actions in order on one target. start() begins just the first step; step() begins each
 * later one when its predecessor is done and hands it the unused time. The duration is the sum of
 * the steps' durations.
 */
#include "platform/Sequence.h"

#include <cassert>

namespace platform {

Sequence* Sequence::create(std::initializer_list<Action*> steps) { return create(std::vector<Action*>(steps)); }

Sequence* Sequence::create(const std::vector<Action*>& steps) { return createAndInit<Sequence>(steps); }

bool Sequence::init(const std::vector<Action*>& steps) {
  float total = 0;
  for (Action* step : steps) {
    if (step == nullptr) return false;
    _steps.emplace_back(step);
    total += step->getDuration();
  }
  setDuration(total);
  return true;
}

void Sequence::start(Node* target) {
  Action::start(target);
  _current = 0;
  if (!_steps.empty()) _steps[0]->start(target);
}

float Sequence::step(float dt) {
  while (_current < _steps.size()) {
    // Holds the action through its own step() and the isDone() check below.
    RefPtr<Action> current = _steps[_current];
    // With steps of 1 and 2 seconds, a dt of 1.5 finishes the first and leaves 0.5 for the second.
    dt = current->step(dt);
    if (getTarget() == nullptr) return 0;  // a step removed or stopped our node
    if (!current->isDone()) return 0;
    if (++_current < _steps.size()) _steps[_current]->start(getTarget());
  }
  markDone();
  return dt;
}

void Sequence::stop() {
  if (_current < _steps.size() && _steps[_current]->isRunning()) _steps[_current]->stop();
  Action::stop();
}

Action* Sequence::reverse() const {
  std::vector<Action*> reversed;
  for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
    Action* back = (*it)->reverse();
    if (back == nullptr) return nullptr;
    reversed.push_back(back);
  }
  return create(reversed);
}

}  // namespace platform
