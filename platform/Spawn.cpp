/*
 * Runs several actions side by side on one target, giving each the same dt. It is done once every
 * part is done, and its duration is that of the longest part.
 */
#include "platform/Spawn.h"

#include <algorithm>

namespace platform {

Spawn* Spawn::create(std::initializer_list<Action*> parts) { return create(std::vector<Action*>(parts)); }

Spawn* Spawn::create(const std::vector<Action*>& parts) { return createAndInit<Spawn>(parts); }

bool Spawn::init(const std::vector<Action*>& parts) {
  float longest = 0;
  for (Action* part : parts) {
    if (part == nullptr) return false;
    _parts.emplace_back(part);
    longest = std::max(longest, part->getDuration());
  }
  setDuration(longest);
  return true;
}

void Spawn::start(Node* target) {
  Action::start(target);
  for (auto& part : _parts) part->start(target);
}

float Spawn::step(float dt) {
  // With no parts this stays the full dt, and the action is done at once.
  float leftover = dt;
  bool allDone = true;
  for (size_t i = 0; i < _parts.size(); ++i) {
    RefPtr<Action> part = _parts[i];
    // A part that ended in an earlier update must not be stepped again or affect the leftover.
    if (part->isDone()) continue;
    // The part that ends last leaves the least: parts of 1 and 2 seconds with a dt of 2.5 leave
    // 1.5 and 0.5, so 0.5 is returned.
    leftover = std::min(leftover, part->step(dt));
    if (getTarget() == nullptr) return 0;
    allDone = allDone && part->isDone();
  }
  if (!allDone) return 0;
  markDone();
  return leftover;
}

void Spawn::stop() {
  for (auto& part : _parts)
    if (part->isRunning()) part->stop();
  Action::stop();
}

Action* Spawn::reverse() const {
  std::vector<Action*> reversed;
  for (const auto& part : _parts) {
    Action* back = part->reverse();
    if (back == nullptr) return nullptr;
    reversed.push_back(back);
  }
  return create(reversed);
}

}  // namespace platform
