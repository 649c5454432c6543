/*
 * Turns its target's visibility on when the action is performed.
 */
#include "platform/Show.h"

#include "platform/Node.h"

namespace platform {

Show* Show::create() { return createAndInit<Show>(); }

void Show::perform() { getTarget()->setVisible(true); }

}  // namespace platform
