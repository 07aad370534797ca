#pragma once
// Weak reference to a game object or component. Reads as none once the object is removed.
// Every reference one object keeps to another is a Handle, never a raw pointer.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: implicit by design
  Handle(T* object) {        // NOLINT: implicit by design
    if (object) {
      slot_ = static_cast<const Object*>(object)->slot();
      generation_ = static_cast<const Object*>(object)->generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const {
    Object* o = ObjectRegistry::Resolve(slot_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Alive and not marked for destruction.
  bool IsAlive() const {
    T* p = Get();
    return p && !static_cast<const Object*>(p)->IsPendingDestroy();
  }
  void Reset() { slot_ = generation_ = 0; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Handle<Base> to Handle<Derived> when the object really is a Derived.
template <class To, class From>
Handle<To> HandleCast(const Handle<From>& h) {
  return Handle<To>(dynamic_cast<To*>(h.Get()));
}

}  // namespace engine
