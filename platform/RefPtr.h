#pragma once

#include <cstddef>
#include <utility>

namespace platform {

// Holds one reference on a RefCounted object for as long as it lives.
// Used wherever the engine keeps an object alive across a callback (the scene
// stack, the action runner, listener lists during a dispatch).
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : _object(object) {
    if (_object) _object->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other._object) {}
  RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(_object, other._object);
    return *this;
  }

  void reset() {
    if (T* old = std::exchange(_object, nullptr)) old->release();
  }

  T* get() const { return _object; }
  T* operator->() const { return _object; }
  T& operator*() const { return *_object; }
  explicit operator bool() const { return _object != nullptr; }
  friend bool operator==(const RefPtr& a, const RefPtr& b) { return a._object == b._object; }
  friend bool operator!=(const RefPtr& a, const RefPtr& b) { return a._object != b._object; }

 private:
  T* _object = nullptr;
};

}  // namespace platform
