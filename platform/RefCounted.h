#pragma once

#include <atomic>
#include <new>
#include <utility>

namespace platform {

// Intrusive reference counting for engine objects (nodes, actions,
// listeners, shared records).
//
// An object starts with one reference that belongs to whoever made it. The
// two-phase factories hand that reference to the release pool with
// autorelease(), so a freshly created object survives until the end of the
// frame; whoever wants it longer (a parent, the scene stack, the action
// runner) takes its own reference with retain(). The last release() deletes.
//
// Counts are atomic so that retain/release from a loader thread is not a data
// race; the objects themselves still belong to the main thread.
class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  virtual ~RefCounted();

  void retain();
  void release();
  // Hands the creator's reference to the release pool, drained at the end of
  // the frame. Returns this for chaining in factories.
  RefCounted* autorelease();
  int getReferenceCount() const { return _references.load(std::memory_order_relaxed); }

 private:
  std::atomic<int> _references{1};
};

// The two-phase factory every node class uses:
//   static MyNode* create(int a) { return createAndInit<MyNode>(a); }
// Allocates without throwing, runs init(args...); on false deletes and
// returns null, otherwise returns the object autoreleased.
template <class T, class... Args>
T* createAndInit(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (object == nullptr) return nullptr;
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace platform
