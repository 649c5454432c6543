/*
 * Marks the action done before perform() runs and returns dt untouched.
 */
#include "platform/InstantAction.h"

namespace platform {

float InstantAction::step(float dt) {
  markDone();
  perform();
  return dt;
}

}  // namespace platform
