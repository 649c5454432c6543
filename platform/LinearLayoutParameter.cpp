/*
 * Creates linear layout parameters and clones them with gravity and margin carried over, returning
 * null if no copy could be created.
 */
#include "platform/LinearLayoutParameter.h"

namespace platform {

LinearLayoutParameter* LinearLayoutParameter::create() { return createAndInit<LinearLayoutParameter>(); }

LayoutParameter* LinearLayoutParameter::clone() const {
  LinearLayoutParameter* copy = create();
  if (copy == nullptr) return nullptr;
  copy->setGravity(_gravity);
  copy->setMargin(getMargin());
  return copy;
}

}  // namespace platform
