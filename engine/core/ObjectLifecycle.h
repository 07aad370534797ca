#pragma once
// The objects of a world and their lifecycle: creation (objects made while a template or a
// scene is being built go live together once the build returns), switch-on and switch-off
// down the hierarchy, first runs, removal at the end of the frame, and the finds. The
// callback order is in docs/engine.md. This is the one writer of the lifecycle state of
// objects and components (awoken, switched on, started, live, removed, pending).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/LifecycleRequests.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {

class FrameClock;
class RoutineScheduler;
class StepLists;
class World;

class ObjectLifecycle final : public LifecycleRequests {
 public:
  ObjectLifecycle(World& world, const FrameClock& clock, RoutineScheduler& routines, StepLists& steps)
      : world_(world), clock_(clock), routines_(routines), steps_(steps) {}
  ObjectLifecycle(const ObjectLifecycle&) = delete;
  ObjectLifecycle& operator=(const ObjectLifecycle&) = delete;

  // --- creation ------------------------------------------------------------------------
  GameObject* Create(std::string name, Transform* parent);
  // Builds the template inside a build, then poses the root (or, keepPose, only parents
  // it) and starts the lifecycle of what was built.
  GameObject* Instantiate(const ObjectTemplate& tmpl, Vector3 position, Quaternion rotation,
                          Transform* parent);
  GameObject* InstantiateKeepingPose(const ObjectTemplate& tmpl, Transform* parent);
  void BeginBuild() { ++buildDepth_; }
  void EndBuild() { --buildDepth_; }
  bool InBuild() const { return buildDepth_ > 0; }
  // What was built goes live: every built object exists before the first Awake.
  void StartBuilt();
  void Attach(GameObject& go, std::unique_ptr<Component> c, uint8_t steps) override;

  // --- switching -----------------------------------------------------------------------
  // After the object's own flag or its parent changed: recomputes the subtree and runs
  // the switch-on or switch-off it needs.
  void UpdateActive(GameObject& go) override;
  void SetEnabled(Component& c, bool enabled) override;
  void RunFirstRuns();

  // --- removal -------------------------------------------------------------------------
  void Destroy(GameObject* object, float delay);
  void Destroy(Component* component, float delay);
  void DontDestroyOnLoad(GameObject* object);
  void RunDelayedDestroys();
  // End of the frame: OnDisable, OnDestroy, then the memory, until nothing is pending.
  void RunPendingDestroys();
  // Every object that is not persistent: all switch-offs, then all destructions.
  void UnloadScene();
  // The world going away.
  void RemoveAll();

  // --- finds: live, active (unless includeInactive), not pending, in creation order -------
  template <class T>
  T* FindObjectOfType(bool includeInactive) const {
    for (auto& go : objects_)
      if (Findable(*go, includeInactive))
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& go : objects_)
      if (Findable(*go, includeInactive))
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
  }
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<GameObject>>& All() const { return objects_; }

 private:
  struct DelayedDestroy {
    double due;  // the delay itself until stamped
    Handle<Object> target;
    bool stamped;  // false when begun before the frame's clock advanced
  };
  // A component waiting for its first run. The handle tells a freed one without touching
  // its memory, so freeing never has to search this list.
  struct PendingStart {
    Component* component;
    Handle<Component> alive;
  };
  static bool Findable(const GameObject& go, bool includeInactive) {
    return !go.IsPendingDestroy() && go.live_ && (includeInactive || go.activeInHierarchy_);
  }
  void ActivateTree(GameObject& go);    // Awake/OnEnable for the active part of a subtree
  void DeactivateTree(GameObject& go);  // OnDisable, routines stopped
  void AwakeAndEnable(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void StopRoutinesOf(Component& c);
  void RecomputeActive(GameObject& go, bool parentActive);
  void ScheduleDestroy(Handle<Object> target, float delay);
  void MarkPending(GameObject& go);
  void RemoveObject(GameObject& root);  // OnDisable, OnDestroy, unlink and free (subtree)
  void FreeComponent(Component& c);
  void SweepRemoved();

  World& world_;
  const FrameClock& clock_;
  RoutineScheduler& routines_;
  StepLists& steps_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<GameObject*> building_;                 // created during the current build
  int buildDepth_ = 0;
  uint64_t nextSeq_ = 1;
  std::vector<PendingStart> pendingStarts_;  // switched on, not started; freed ones read as none
  std::vector<Handle<GameObject>> pendingDestroyObjects_;
  std::vector<Handle<Component>> pendingDestroyComponents_;
  std::vector<DelayedDestroy> delayedDestroys_;
};

}  // namespace engine
