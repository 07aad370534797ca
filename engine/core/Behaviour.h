#pragma once
// Base of the game's own components: per-frame steps, physics and focus callbacks,
// delayed calls by method name and timed routines.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"  // defines the GetComponent templates every behaviour uses
#include "engine/core/Method.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  // Delayed calls by name; scaled time. See docs/engine.md.
  template <class T>
  void Invoke(const Method<T>& method, float delay) {
    InvokeImpl(method, delay, 0.f, false);
  }
  // An interval <= 0 is refused with an error.
  template <class T>
  void InvokeRepeating(const Method<T>& method, float first, float interval) {
    InvokeImpl(method, first, interval, true);
  }
  void CancelInvoke(const MethodRef& method);
  void CancelInvoke();
  bool IsInvoking(const MethodRef& method) const;
  bool IsInvoking() const;

  // Runs the routine to its first wait; refused (invalid handle) on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Methods callable by name from data; classes override to list their constants.
  virtual MethodList Methods() const { return {}; }
  const MethodRef* FindMethod(std::string_view name) const;

  // The base steps do nothing. The world steps a behaviour only in the steps its class
  // overrides (found when the component is added), so the others cost nothing per frame.
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class ObjectLifecycle;
  friend class RoutineScheduler;
  friend class StepLists;
  void InvokeImpl(const MethodRef& method, float delay, float interval, bool repeating);
  uint8_t steps_ = 0;  // detail::StepBits of the steps the class overrides
  uint32_t routineCount_ = 0;
  size_t orderIndex_ = static_cast<size_t>(-1);  // position in the step order
  uint32_t stepPos_[3] = {~0u, ~0u, ~0u};         // position in each step list
};

}  // namespace engine
