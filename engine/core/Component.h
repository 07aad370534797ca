#pragma once
// A component lives on one game object, which owns it. The world calls its lifecycle
// callbacks in the documented order (docs/engine.md): Awake, OnEnable, Start, ...,
// OnDisable, OnDestroy.
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Components without their own switch (transforms, bodies) are always enabled.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, created and on an object that is active in hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Lower runs first within each phase; fixed per class.
  virtual int ExecutionOrder() const { return 0; }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Some components (transforms) refuse to be switched off.
  virtual bool CanDisable() const { return true; }

 private:
  // The lifecycle state below is written by the lifecycle part only; the step lists read it.
  friend class ObjectLifecycle;
  friend class StepLists;
  GameObject* gameObject_ = nullptr;  // owner; outlives the component
  uint64_t creationSeq_ = 0;
  uint64_t firstUpdateFrame_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool behaviour_ = false;       // a Behaviour (set when attached)
};

}  // namespace engine

