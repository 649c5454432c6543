#pragma once

#include <mutex>
#include <vector>

namespace platform {

class RefCounted;

// Holds the references handed over by autorelease() until the end of the
// frame, when the frame loop drains it (its last step). An object added
// twice is released twice, matching the two references handed over.
class ReleasePool {
 public:
  static ReleasePool& getInstance();

  void add(RefCounted* object);
  // Releases everything pooled so far. Objects autoreleased by destructors
  // running during the drain are released in the same drain.
  void drain();
  bool contains(const RefCounted* object) const;
  size_t size() const;

 private:
  ReleasePool() = default;
  mutable std::mutex _mutex;
  std::vector<RefCounted*> _objects;
};

}  // namespace platform
