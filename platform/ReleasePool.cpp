/*
 * Collects object pointers under a mutex and releases them in batches.
 */
#include "platform/ReleasePool.h"

#include <algorithm>

#include "platform/RefCounted.h"

namespace platform {

ReleasePool& ReleasePool::getInstance() {
  // Not deleted, so the pool stays usable during static destruction.
  static ReleasePool* pool = new ReleasePool();
  return *pool;
}

void ReleasePool::add(RefCounted* object) {
  std::lock_guard<std::mutex> lock(_mutex);
  _objects.push_back(object);
}

void ReleasePool::drain() {
  for (;;) {
    std::vector<RefCounted*> batch;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (_objects.empty()) return;
      // Releases run without the lock, because a destructor that autoreleases calls add(), which
      // locks it again; the loop then takes the new entries.
      batch.swap(_objects);
    }
    for (RefCounted* object : batch) object->release();
  }
}

bool ReleasePool::contains(const RefCounted* object) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

size_t ReleasePool::size() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _objects.size();
}

}  // namespace platform
