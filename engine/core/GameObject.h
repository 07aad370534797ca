#pragma once
// A scene object: name, tag, layer, own active flag, a transform and its components.
// Owned by the world; created through World::CreateGameObject or Instantiate.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LifecycleRequests.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;
class World;

namespace detail {
enum StepBits : uint8_t { kStepUpdate = 1, kStepLateUpdate = 2, kStepFixedUpdate = 4 };
// The per-frame steps class T overrides. A step that cannot be named from here (a
// protected or private override) counts as overridden; for a class that is no behaviour
// the bits mean nothing.
template <class T>
constexpr uint8_t OverriddenSteps() {
  using BaseStep = void (Behaviour::*)();
  uint8_t steps = 0;
  if constexpr (!requires { &T::Update; })
    steps |= kStepUpdate;
  else if constexpr (!std::is_same_v<decltype(&T::Update), BaseStep>)
    steps |= kStepUpdate;
  if constexpr (!requires { &T::LateUpdate; })
    steps |= kStepLateUpdate;
  else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), BaseStep>)
    steps |= kStepLateUpdate;
  if constexpr (!requires { &T::FixedUpdate; })
    steps |= kStepFixedUpdate;
  else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), BaseStep>)
    steps |= kStepFixedUpdate;
  return steps;
}
}  // namespace detail

class GameObject final : public Object {
 public:
  ~GameObject() override;

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  // Its world's lifecycle, as far as its components and transform hand their switches to it.
  LifecycleRequests& lifecycle() const { return *lifecycle_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; others refused with an error

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Created components get Awake/OnEnable at once when the object is live and active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), detail::OverriddenSteps<T>());
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls a method declared callable by name on every behaviour of this object that has it;
  // an unknown name is logged as an error. Returns the number of calls made.
  int SendMessage(std::string_view method);

  bool persistent() const { return persistent_; }

 private:
  friend class ObjectLifecycle;
  GameObject(World& world, LifecycleRequests& lifecycle, std::string name);
  void AttachComponent(std::unique_ptr<Component> c, uint8_t steps);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  World* world_;
  LifecycleRequests* lifecycle_;
  Transform* transform_ = nullptr;  // components_[0]
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;        // lifecycle started (false while a template or scene is being built)
  bool persistent_ = false;  // survives scene loads (set on roots)
  bool removed_ = false;     // unlinked; freed by the sweep at the end of the destroy phase
  uint64_t creationSeq_ = 0;
};

// Switches a referenced object on or off; a reference that reads none does nothing (scene
// references held by components may be missing).
inline void SetActive(const Handle<GameObject>& object, bool active) {
  if (GameObject* go = object.Get()) go->SetActive(active);
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
