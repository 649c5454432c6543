/*
 * Creates autoreleased touch listeners through the shared create-and-init helper.
 */
#include "platform/TouchListener.h"

namespace platform {

TouchListener* TouchListener::create() { return createAndInit<TouchListener>(); }

}  // namespace platform
