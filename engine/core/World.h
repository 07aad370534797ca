#pragma once
// The running game, as the game's code sees it: objects and their lifecycle, scenes, time,
// delayed calls, routines, systems, the main-thread queue and the frame. The work is done
// by parts, each in its own file:
//   FrameClock        time, time scale, fixed steps, the phase of the frame
//   ObjectLifecycle   objects, creation, switch-on/off, first runs, removal, finds
//   StepLists         the step order and the per-frame step lists
//   SceneManager      scenes by name and their loading
//   DelayedCalls      Invoke and InvokeRepeating
//   RoutineScheduler  timed routines and their waits
//   SystemRegistry    physics, navigation, animation, audio, rendering
// One world is current at a time (the latest constructed); game code reaches it through
// its components or World::Current().
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StepLists.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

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
  GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr) {
    return objects_.Create(std::move(name), parent);
  }
  // Builds the template, sets the root's world pose and parent, then starts the lifecycle
  // of its active parts inside the call. Null (and an error) for an empty template.
  GameObject* Instantiate(const ObjectTemplate& tmpl, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr) {
    return objects_.Instantiate(tmpl, position, rotation, parent);
  }
  GameObject* Instantiate(const TemplateRef& tmpl, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr);
  void Destroy(GameObject* object, float delay = 0.f) { objects_.Destroy(object, delay); }
  void Destroy(Component* component, float delay = 0.f) { objects_.Destroy(component, delay); }
  void DontDestroyOnLoad(GameObject* object) { objects_.DontDestroyOnLoad(object); }

  // Components on active, not-pending objects of the scene and the persistent set, in
  // creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    return objects_.FindObjectOfType<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    return objects_.FindObjectsOfType<T>(includeInactive);
  }
  GameObject* FindWithTag(std::string_view tag) const { return objects_.FindWithTag(tag); }
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const {
    return objects_.FindGameObjectsWithTag(tag);
  }
  GameObject* Find(std::string_view name) const { return objects_.Find(name); }  // first active one
  size_t ObjectCount() const { return objects_.All().size(); }
  // Every object, in creation order (for systems and tools); includes inactive ones.
  const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_.All(); }

  // --- scenes ----------------------------------------------------------------------------
  void RegisterScene(std::string name, SceneBuilder builder) {
    scenes_.Register(std::move(name), std::move(builder));
  }
  bool HasScene(std::string_view name) const { return scenes_.Has(name); }
  // Takes effect at the end of the current frame; an unknown name logs an error.
  void LoadScene(std::string_view name) { scenes_.Request(name); }
  // Loads at once (the first scene, tests). Same unload/build/switch-on sequence.
  bool LoadSceneImmediate(std::string_view name);
  const std::string& activeSceneName() const { return scenes_.active(); }
  uint64_t sceneLoadCount() const { return scenes_.loadCount(); }

  // --- time and frames -------------------------------------------------------------------
  // Read-only: time moves only in Step, and its scale through SetTimeScale.
  const TimeState& time() const { return clock_.state(); }
  void SetTimeScale(float scale) { clock_.SetTimeScale(scale); }
  // One frame; realDt is the wall time since the last frame (tests pass a fixed value).
  void Step(float realDt);
  FramePhase phase() const { return clock_.phase(); }

  // Focus and pause changes are queued and delivered in the platform phase of the next
  // frame, in the order they were posted (a device resumes, then gives the focus back).
  void PostFocusChange(bool focused) { pendingAppEvents_.push_back({AppEvent::Focus, focused}); }
  void PostPauseChange(bool paused) { pendingAppEvents_.push_back({AppEvent::Pause, paused}); }
  // From a delivered pause to the delivered resume the application is paused: its frames run
  // only the platform events, the main-thread queue, the removals and the drawing; game time
  // stands still (real and unscaled time go on), nothing is stepped, no scene loads.
  bool applicationPaused() const { return applicationPaused_; }
  // Normal quit: OnApplicationQuit to every active behaviour, then the app listeners (the
  // preference store saves).
  void NotifyQuit();

  MainThreadQueue& mainThreadQueue() { return mainThread_; }

  // --- systems ---------------------------------------------------------------------------
  template <class S>
  S* GetSystem() const {
    return systems_.Get<S>();
  }
  template <class S, class... Args>
  S& GetOrAddSystem(Args&&... args) {
    if (S* s = GetSystem<S>()) return *s;
    auto owned = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *owned;
    systems_.Add(std::type_index(typeid(S)), std::move(owned));
    return ref;
  }

  // --- delayed calls and routines (used through Behaviour) ------------------------------
  void ScheduleInvoke(Behaviour& owner, const MethodRef& method, float delay, float interval,
                      bool repeating) {
    invokes_.Schedule(owner, method, delay, interval, repeating);
  }
  void CancelInvokes(const Behaviour& owner, const MethodRef* method) { invokes_.Cancel(owner, method); }
  bool HasInvokes(const Behaviour& owner, const MethodRef* method) const {
    return invokes_.Has(owner, method);
  }
  size_t PendingInvokeCount() const { return invokes_.PendingCount(); }
  RoutineHandle StartRoutine(Behaviour& host, Routine routine) {
    return routines_.Start(host, std::move(routine));
  }
  void StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }
  void StopRoutines(const Behaviour& host) { routines_.StopAll(host); }
  bool IsRoutineRunning(RoutineHandle handle) const { return routines_.IsRunning(handle); }
  size_t RunningRoutineCount() const { return routines_.RunningCount(); }

 private:
  void RunFixedSteps();
  void StepWhilePaused(float realDt);
  void DeliverFocus(bool focused);
  void DeliverPause(bool paused);

  World* previous_ = nullptr;
  uint64_t serial_;
  FrameClock clock_;
  StepLists steps_;
  RoutineScheduler routines_{clock_};
  DelayedCalls invokes_{clock_};
  SystemRegistry systems_;
  ObjectLifecycle objects_{*this, clock_, routines_, steps_};
  SceneManager scenes_{*this, objects_, systems_};
  struct AppEvent {
    enum Kind { Focus, Pause } kind;
    bool value;  // focused, or paused
  };
  std::vector<AppEvent> pendingAppEvents_;
  bool applicationPaused_ = false;
  MainThreadQueue mainThread_;
};

}  // namespace engine
