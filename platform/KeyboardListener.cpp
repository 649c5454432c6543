/*
 * Creates listeners through createAndInit; both callbacks start empty.
 */
#include "platform/KeyboardListener.h"

namespace platform {

KeyboardListener* KeyboardListener::create() { return createAndInit<KeyboardListener>(); }

}  // namespace platform
