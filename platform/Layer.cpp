/*
 * Creates layers through createAndInit and adds no behaviour to Node.
 */
#include "platform/Layer.h"

namespace platform {

Layer* Layer::create() { return createAndInit<Layer>(); }

}  // namespace platform
