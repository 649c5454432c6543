/*
 * Keeps the run state; stop() clears the target but leaves isDone() unchanged.
 */
#include "platform/Action.h"

namespace platform {

void Action::start(Node* target) {
  _target = target;
  _done = false;
}

void Action::stop() { _target = nullptr; }

Action* Action::reverse() const { return nullptr; }

}  // namespace platform
