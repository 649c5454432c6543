/*
 * Makes the target node invisible at the moment the action performs.
 */
#include "platform/Hide.h"

#include "platform/Node.h"

namespace platform {

Hide* Hide::create() { return createAndInit<Hide>(); }

void Hide::perform() { getTarget()->setVisible(false); }

}  // namespace platform
