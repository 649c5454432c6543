/*
 * Takes, drops and pools references to an object.
 */
#include "platform/RefCounted.h"

#include <cassert>

#include "platform/ReleasePool.h"

namespace platform {

RefCounted::~RefCounted() = default;

void RefCounted::retain() {
  assert(_references.load() > 0 && "retain of a released object");
  _references.fetch_add(1, std::memory_order_relaxed);
}

void RefCounted::release() {
  // The count before the subtraction decides, so just one thread sees 1 and deletes, after the
  // other threads' writes are visible.
  const int before = _references.fetch_sub(1, std::memory_order_acq_rel);
  assert(before > 0 && "release of a released object");
  if (before == 1) delete this;
}

RefCounted* RefCounted::autorelease() {
  ReleasePool::getInstance().add(this);
  return this;
}

}  // namespace platform
