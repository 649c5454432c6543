/*
 * Detaches the action's target from its parent when the action performs.
 */
#include "platform/RemoveSelf.h"

#include "platform/Node.h"

namespace platform {

RemoveSelf* RemoveSelf::create() { return createAndInit<RemoveSelf>(); }

void RemoveSelf::perform() { getTarget()->removeFromParent(true); }

}  // namespace platform
