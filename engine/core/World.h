#pragma once
// The running game: objects and their lifecycle, scenes, time, delayed calls, routines,
// the main-thread queue and the frame loop. One world is current at a time (the latest
// constructed); game code reaches it through its components or World::Current().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

using SceneBuilder = std::function<void(World&)>;

class World {
 public:
  static constexpr float kMaxTimeScale = FrameClock::kMaxTimeScale;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();
  // Unique for the process: a later world at the same address has another serial.
  uint64_t serial() const { return serial_; }

  // --- objects -------------------------------------------------------------------------
  GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Builds the template, sets the root's world pose and parent, then starts the lifecycle
  // of its active parts inside the call. Null (and an error) for an empty template.
  GameObject* Instantiate(const ObjectTemplate& tmpl, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const TemplateRef& tmpl, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr);
  void Destroy(GameObject* object, float delay = 0.f);
  void Destroy(Component* component, float delay = 0.f);
  void DontDestroyOnLoad(GameObject* object);

  // Components on active, not-pending objects of the scene and the persistent set, in
  // creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& go : objects_) {
      if (go->IsPendingDestroy() || !go->live_ || (!includeInactive && !go->activeInHierarchy_)) continue;
      if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& go : objects_) {
      if (go->IsPendingDestroy() || !go->live_ || (!includeInactive && !go->activeInHierarchy_)) continue;
      for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;  // first active object with that name
  size_t ObjectCount() const { return objects_.size(); }
  // Every object, in creation order (for systems and tools); includes inactive ones.
  const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_; }

  // --- scenes ----------------------------------------------------------------------------
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Takes effect at the end of the current frame; an unknown name logs an error.
  void LoadScene(std::string_view name);
  // Loads at once (the first scene, tests). Same unload/build/switch-on sequence.
  bool LoadSceneImmediate(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  uint64_t sceneLoadCount() const { return sceneLoads_; }

  // --- time and frames -------------------------------------------------------------------
  TimeState& time() { return clock_.state(); }
  const TimeState& time() const { return clock_.state(); }
  void SetTimeScale(float scale);
  // One frame; realDt is the wall time since the last frame (tests pass a fixed value).
  void Step(float realDt);
  FramePhase phase() const { return clock_.phase(); }

  // Focus changes are queued and delivered in the platform phase of the next frame.
  void PostFocusChange(bool focused);
  void PostPauseChange(bool paused);
  // Normal quit: OnApplicationQuit to every active behaviour, then the app listeners (the
  // preference store saves).
  void NotifyQuit();

  MainThreadQueue& mainThreadQueue() { return mainThread_; }

  // --- systems ---------------------------------------------------------------------------
  template <class S>
  S* GetSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }
  template <class S, class... Args>
  S& GetOrAddSystem(Args&&... args) {
    if (S* s = GetSystem<S>()) return *s;
    auto owned = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *owned;
    AddSystem(std::type_index(typeid(S)), std::move(owned));
    return ref;
  }

  // --- delayed calls and routines (used through Behaviour) ------------------------------
  void ScheduleInvoke(Behaviour& owner, const MethodRef& method, float delay, float interval, bool repeating) {
    invokes_.Schedule(owner, method, delay, interval, repeating);
  }
  void CancelInvokes(const Behaviour& owner, const MethodRef* method) { invokes_.Cancel(owner, method); }
  bool HasInvokes(const Behaviour& owner, const MethodRef* method) const { return invokes_.Has(owner, method); }
  size_t PendingInvokeCount() const { return invokes_.PendingCount(); }
  RoutineHandle StartRoutine(Behaviour& host, Routine routine) { return routines_.Start(host, std::move(routine)); }
  void StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }
  void StopRoutines(const Behaviour& host) { routines_.StopAll(host); }
  bool IsRoutineRunning(RoutineHandle handle) const { return routines_.IsRunning(handle); }
  size_t RunningRoutineCount() const { return routines_.RunningCount(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct DelayedDestroy {
    double due;
    Handle<Object> target;
  };

  void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
  std::vector<WorldSystem*> SystemsSnapshot() const;
  void OnComponentAttached(GameObject& go, Component& c, uint8_t steps);
  void StartBuilt();                      // objects built by a template or scene go live
  void ActivateTree(GameObject& go);      // Awake/OnEnable for the active part of a subtree
  void DeactivateTree(GameObject& go);    // OnDisable, routines stopped
  void AwakeAndEnable(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RecomputeActive(GameObject& go, bool parentActive);
  void MarkPending(GameObject& go);
  void RemoveObject(GameObject& go);      // OnDisable, OnDestroy, unlink and free (subtree)
  void FreeComponent(GameObject& go, Component& c);
  void RunPendingDestroys();
  void RunSceneLoad(const std::string& name);
  void MergeNewBehaviours();  // also rebuilds stale step lists
  void RebuildStepLists();
  void RunFirstRuns();
  void RunFixedSteps();
  void RunDelayedDestroys();
  void DeliverFocus(bool focused);
  void DeliverPause(bool paused);
  bool InBuild() const { return buildDepth_ > 0; }

  World* previous_ = nullptr;
  FrameClock clock_;
  DelayedCalls invokes_{clock_.state()};
  RoutineScheduler routines_{clock_};
  uint64_t serial_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<GameObject*> building_;                 // created during the current build
  int buildDepth_ = 0;
  uint64_t nextSeq_ = 1;

  friend class Behaviour;
  std::vector<Behaviour*> behaviours_;  // every behaviour, in (ExecutionOrder, creation) order
  // Those that override each step (Update, LateUpdate, FixedUpdate), same order; rebuilt from
  // behaviours_ at safe points when they went stale.
  std::vector<Behaviour*> stepLists_[3];
  bool stepListsDirty_ = false;
  std::vector<Behaviour*> newBehaviours_;
  std::vector<Component*> pendingStarts_;
  std::vector<Handle<GameObject>> pendingDestroyObjects_;
  std::vector<Handle<Component>> pendingDestroyComponents_;
  bool behavioursDirty_ = false;  // nulls left by removed behaviours
  std::vector<DelayedDestroy> delayedDestroys_;


  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  uint64_t sceneLoads_ = 0;

  std::vector<int> pendingFocus_;  // 1 gained, 0 lost
  std::vector<int> pendingPause_;
  MainThreadQueue mainThread_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;  // sorted by Order()
  std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
};

}  // namespace engine
