#pragma once

#include <atomic>
#include <mutex>

// The one instance of a service, made on first use. Two threads that ask
// first at the same moment get the same instance: the second waits on the
// lock while the first makes it, and later calls read one atomic and take no
// lock. A maker that gives null (allocation failed) leaves the slot empty, so
// the next call tries again.
//
// A slot is a static member of its class, initialised before any code runs
// (constant initialisation), so a service asked for during start-up from
// another translation unit's static constructor still finds it ready.
template <typename T>
class LazySingleton {
 public:
  constexpr LazySingleton() = default;
  LazySingleton(const LazySingleton&) = delete;
  LazySingleton& operator=(const LazySingleton&) = delete;

  template <typename Make>
  T* get(Make&& make) {
    if (T* existing = _instance.load(std::memory_order_acquire)) return existing;
    std::lock_guard<std::mutex> lock(_mutex);
    if (T* existing = _instance.load(std::memory_order_acquire)) return existing;
    T* made = make();
    _instance.store(made, std::memory_order_release);
    return made;
  }

  // The instance if it has been made, else null; never makes one.
  T* load() const { return _instance.load(std::memory_order_acquire); }

  // Test-only: deletes the instance, so the next get makes a new one.
  void reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    delete _instance.exchange(nullptr);
  }

 private:
  std::atomic<T*> _instance{nullptr};
  std::mutex _mutex;
};
