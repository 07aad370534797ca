#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/AppListener.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

World* g_current = nullptr;


void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* child : go.transform().children()) CollectSubtree(child->gameObject(), out);
}

bool IsSceneObject(GameObject& go) { return !go.transform().root().gameObject().persistent(); }

}  // namespace

World::World() : previous_(g_current) {
  static std::atomic<uint64_t> next{1};
  serial_ = next++;
  g_current = this;
}

World::~World() {
  // Routine frames may refer to their hosts: end them first.
  routines_.Clear();
  clock_.SetPhase(FramePhase::EndOfFrame);
  // Everything goes: mark it all first, so what the first removals trigger skips the rest.
  std::vector<GameObject*> roots;
  for (auto& go : objects_) {
    MarkPending(*go);
    if (!go->removed_ && !go->transform().parent()) roots.push_back(go.get());
  }
  for (GameObject* root : roots) RemoveObject(*root);
  objects_.clear();
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------------------------------
// Objects

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* go = owned.get();
  go->creationSeq_ = nextSeq_++;
  objects_.push_back(std::move(owned));

  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = go;
  transform->creationSeq_ = nextSeq_++;
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));

  if (parent && parent->gameObject().IsPendingDestroy()) {
    Log::Error("CreateGameObject: parent '" + parent->gameObject().name() + "' of '" + go->name() +
               "' is being destroyed; created at the root");
    parent = nullptr;
  }
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  }
  if (InBuild()) {
    building_.push_back(go);
  } else {
    go->live_ = true;
    go->transform_->awoken_ = go->activeInHierarchy_;
  }
  return go;
}

GameObject* World::Instantiate(const ObjectTemplate& tmpl, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  if (!tmpl.build) {
    Log::Error("Instantiate: template '" + tmpl.name + "' has no builder");
    return nullptr;
  }
  ++buildDepth_;
  GameObject* root = tmpl.build(*this);
  --buildDepth_;
  if (root) {
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPositionAndRotation(position, rotation);
  } else {
    Log::Error("Instantiate: template '" + tmpl.name + "' built nothing");
  }
  if (!InBuild() && !building_.empty()) StartBuilt();
  return root;
}

GameObject* World::Instantiate(const TemplateRef& tmpl, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  if (!tmpl) {
    Log::Error("Instantiate: missing template");
    return nullptr;
  }
  return Instantiate(*tmpl, position, rotation, parent);
}

GameObject* World::Instantiate(const TemplateRef& tmpl, Transform* parent) {
  if (!tmpl) {
    Log::Error("Instantiate: missing template");
    return nullptr;
  }
  if (!tmpl->build) return Instantiate(*tmpl, {}, {}, parent);
  // Keep the pose the template gave its root, relative to the parent.
  ++buildDepth_;
  GameObject* root = tmpl->build(*this);
  --buildDepth_;
  if (root && parent) root->transform().SetParent(parent, false);
  if (!root) Log::Error("Instantiate: template '" + tmpl->name + "' built nothing");
  if (!InBuild() && !building_.empty()) StartBuilt();
  return root;
}

void World::StartBuilt() {
  // Everything built exists (and can be found) before the first creation callback runs.
  std::vector<GameObject*> built;
  built.swap(building_);
  std::vector<GameObject*> tops;
  for (GameObject* go : built)
    if (!go->removed_ && !go->live_ && (!go->transform().parent() || go->transform().parent()->gameObject().live_))
      tops.push_back(go);
  for (GameObject* go : built) go->live_ = true;
  for (GameObject* go : tops) ActivateTree(*go);
}

void World::OnComponentAttached(GameObject& go, Component& c, uint8_t steps) {
  if (go.removed_) return;  // added during its object's removal: freed with it, never started
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->steps_ = steps;
    newBehaviours_.push_back(b);
  }
  if (go.live_ && go.activeInHierarchy_) AwakeAndEnable(c);
}

void World::AwakeAndEnable(Component& c) {
  GameObject& go = *c.gameObject_;
  if (go.removed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && go.activeInHierarchy_ && !c.onEnableCalled_) EnableComponent(c);
}

void World::EnableComponent(Component& c) {
  c.onEnableCalled_ = true;
  c.firstUpdateFrame_ = clock_.state().frameCount + (clock_.PastPerFrameSteps() ? 1 : 0);
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
  }
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  c.OnDisable();
}

void World::ActivateTree(GameObject& go) {
  if (!go.live_ || !go.activeInHierarchy_ || go.removed_) return;
  for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) AwakeAndEnable(*go.components_[i]);
  std::vector<Transform*> children = go.transform().children();
  for (Transform* child : children)
    if (child->parent() == &go.transform()) ActivateTree(child->gameObject());
}

void World::DeactivateTree(GameObject& go) {
  if (!go.live_) return;
  // A switch-off callback may switch the object on again: the rest then stays on.
  for (size_t i = 0; i < go.components_.size() && !go.activeInHierarchy_; ++i) {
    Component& c = *go.components_[i];
    DisableComponent(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->routineCount_ > 0) StopRoutines(*b);
  }
  std::vector<Transform*> children = go.transform().children();
  for (Transform* child : children)
    if (child->parent() == &go.transform() && !child->gameObject().activeInHierarchy_)
      DeactivateTree(child->gameObject());
}

void World::RecomputeActive(GameObject& go, bool parentActive) {
  go.activeInHierarchy_ = go.activeSelf_ && parentActive;
  for (Transform* child : go.transform().children()) RecomputeActive(child->gameObject(), go.activeInHierarchy_);
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->IsPendingDestroy()) return;
  if (delay > 0.f) {
    delayedDestroys_.push_back({clock_.state().time + delay, Handle<Object>(object)});
    return;
  }
  MarkPending(*object);
  pendingDestroyObjects_.push_back(object);
}

void World::Destroy(Component* component, float delay) {
  if (!component || component->IsPendingDestroy()) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroy: a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  if (delay > 0.f) {
    delayedDestroys_.push_back({clock_.state().time + delay, Handle<Object>(component)});
    return;
  }
  component->pendingDestroy_ = true;
  pendingDestroyComponents_.push_back(component);
}

void World::MarkPending(GameObject& go) {
  go.pendingDestroy_ = true;
  for (auto& c : go.components_) c->pendingDestroy_ = true;
  for (Transform* child : go.transform().children()) MarkPending(child->gameObject());
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject& root = object->transform().root().gameObject();
  if (&root != object) Log::Warning("DontDestroyOnLoad: '" + object->name() + "' is not a root; its root is kept");
  root.persistent_ = true;
}

void World::FreeComponent(GameObject& go, Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (b->updateIndex_ < behaviours_.size() && behaviours_[b->updateIndex_] == b) {
      behaviours_[b->updateIndex_] = nullptr;
      behavioursDirty_ = true;
    }
    std::erase(newBehaviours_, b);
    if (b->routineCount_ > 0) StopRoutines(*b);
  }
  if (c.startQueued_) std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
  (void)go;
}

void World::RemoveObject(GameObject& root) {
  std::vector<GameObject*> tree;
  CollectSubtree(root, tree);
  for (GameObject* go : tree) {
    MarkPending(*go);
    go->removed_ = true;  // no lifecycle starts on it again from the callbacks below
  }
  // Switch-off for the whole subtree, then destruction, then unlink.
  for (GameObject* go : tree)
    for (size_t i = 0; i < go->components_.size(); ++i) {
      DisableComponent(*go->components_[i]);
      if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get()); b && b->routineCount_ > 0)
        StopRoutines(*b);
    }
  for (GameObject* go : tree)
    for (size_t i = 0; i < go->components_.size(); ++i)
      if (go->components_[i]->awoken_) {
        go->components_[i]->awoken_ = false;
        go->components_[i]->OnDestroy();
      }
  if (Transform* parent = root.transform().parent()) {
    std::erase(parent->children_, &root.transform());
    root.transform_->parent_ = nullptr;
  }
  // Children refused during the callbacks cannot appear, but collect again to be sure
  // nothing in the tree outlives its parent.
  tree.clear();
  CollectSubtree(root, tree);
  for (GameObject* go : tree) {
    for (auto& c : go->components_) FreeComponent(*go, *c);
    go->removed_ = true;
    std::erase(building_, go);
  }
}

void World::RunPendingDestroys() {
  // OnDestroy may destroy more; loop until nothing is pending.
  bool removedObjects = false;
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    auto comps = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (auto& h : comps) {
      Component* c = h.Get();
      if (!c || c->gameObject_->IsPendingDestroy()) continue;  // goes with its object
      GameObject& go = *c->gameObject_;
      DisableComponent(*c);
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
      FreeComponent(go, *c);
      auto it = std::find_if(go.components_.begin(), go.components_.end(),
                             [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      if (it != go.components_.end()) go.components_.erase(it);
    }
    auto objs = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    for (auto& h : objs)
      if (GameObject* go = h.Get(); go && !go->removed_) {
        RemoveObject(*go);
        removedObjects = true;
      }
  }
  if (removedObjects) {
    // An object marked with its parent and then moved out from under it is still pending:
    // it goes too.
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* go = objects_[i].get();
      if (go->IsPendingDestroy() && !go->removed_ && !go->transform().parent()) RemoveObject(*go);
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->removed_; });
  }
  if (behavioursDirty_) {
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateIndex_ = i;
    behavioursDirty_ = false;
    stepListsDirty_ = true;
  }
}

void World::RunDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  std::vector<DelayedDestroy> due;
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->due <= clock_.state().time + FrameClock::kEpsilon) {
      due.push_back(*it);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : due) {
    Object* o = d.target.Get();
    if (auto* go = dynamic_cast<GameObject*>(o)) Destroy(go);
    else if (auto* c = dynamic_cast<Component*>(o)) Destroy(c);
  }
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& go : objects_)
    if (go->live_ && go->activeInHierarchy_ && !go->IsPendingDestroy() && go->tag_ == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go->live_ && go->activeInHierarchy_ && !go->IsPendingDestroy() && go->tag_ == tag) out.push_back(go.get());
  return out;
}

GameObject* World::Find(std::string_view name) const {
  for (auto& go : objects_)
    if (go->live_ && go->activeInHierarchy_ && !go->IsPendingDestroy() && go->name() == name) return go.get();
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Scenes

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
    return;
  }
  pendingScene_ = std::string(name);
}

bool World::LoadSceneImmediate(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
    return false;
  }
  const FramePhase saved = clock_.phase();
  if (saved == FramePhase::Idle) clock_.SetPhase(FramePhase::EndOfFrame);
  RunSceneLoad(std::string(name));
  MergeNewBehaviours();
  clock_.SetPhase(saved);
  return true;
}

void World::RunSceneLoad(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  SceneBuilder builder = it->second;  // the builder may register scenes

  // Unload: every switch-off of the old scene runs before any destruction, and all of them
  // before the new scene's creations.
  // Objects made by the unload's own callbacks belong to the old scene too: repeat.
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<GameObject*> sceneObjects;
    for (auto& go : objects_)
      if (!go->removed_ && IsSceneObject(*go)) sceneObjects.push_back(go.get());
    if (sceneObjects.empty()) break;
    for (GameObject* go : sceneObjects) MarkPending(*go);
    for (GameObject* go : sceneObjects)
      for (size_t i = 0; i < go->components_.size(); ++i) DisableComponent(*go->components_[i]);
    for (GameObject* go : sceneObjects)
      if (!go->removed_ && !go->transform().parent()) RemoveObject(*go);
    RunPendingDestroys();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->removed_; });
  }

  // Build, then switch on.
  activeScene_ = name;
  ++sceneLoads_;
  ++buildDepth_;
  builder(*this);
  --buildDepth_;
  for (WorldSystem* s : SystemsSnapshot()) s->OnSceneBuilt(*this);
  StartBuilt();
  for (WorldSystem* s : SystemsSnapshot()) s->OnSceneLoaded(*this);
}

// ---------------------------------------------------------------------------------------
// Frame loop

void World::SetTimeScale(float scale) { clock_.SetTimeScale(scale); }

void World::PostFocusChange(bool focused) { pendingFocus_.push_back(focused ? 1 : 0); }
void World::PostPauseChange(bool paused) { pendingPause_.push_back(paused ? 1 : 0); }

void World::DeliverFocus(bool focused) {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->onEnableCalled_) b->OnApplicationFocus(focused);
  for (size_t i = 0; i < newBehaviours_.size(); ++i)
    if (Behaviour* b = newBehaviours_[i]; b && b->onEnableCalled_) b->OnApplicationFocus(focused);
  for (AppListener* l : AppListeners()) l->OnFocusChanged(*this, focused);
}

void World::DeliverPause(bool paused) {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->onEnableCalled_) b->OnApplicationPause(paused);
  for (AppListener* l : AppListeners()) l->OnPauseChanged(*this, paused);
}

void World::NotifyQuit() {
  MergeNewBehaviours();
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->onEnableCalled_) b->OnApplicationQuit();
  for (AppListener* l : AppListeners()) l->OnQuit(*this);
}

void World::RebuildStepLists() {
  constexpr uint8_t bits[3] = {detail::kStepUpdate, detail::kStepLateUpdate, detail::kStepFixedUpdate};
  for (int k = 0; k < 3; ++k) {
    stepLists_[k].clear();
    for (Behaviour* b : behaviours_)
      if (b && (b->steps_ & bits[k])) stepLists_[k].push_back(b);
  }
  stepListsDirty_ = false;
}

void World::MergeNewBehaviours() {
  if (newBehaviours_.empty()) {
    if (stepListsDirty_ && !behavioursDirty_) RebuildStepLists();
    return;
  }
  auto key = [](const Behaviour* b) { return std::pair(b->ExecutionOrder(), b->creationSeq_); };
  std::vector<Behaviour*> fresh;
  fresh.swap(newBehaviours_);
  std::sort(fresh.begin(), fresh.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
  std::vector<Behaviour*> merged;
  merged.reserve(behaviours_.size() + fresh.size());
  std::merge(behaviours_.begin(), behaviours_.end(), fresh.begin(), fresh.end(), std::back_inserter(merged),
             [&](auto* a, auto* b) { return key(a) < key(b); });
  behaviours_.swap(merged);
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateIndex_ = i;
  if (!behavioursDirty_) RebuildStepLists();
  else stepListsDirty_ = true;
}

void World::RunFirstRuns() {
  // In execution order, then creation order. Starts may switch on more components: they
  // start in this same pass, each such batch in its own order. The list stays the one
  // FreeComponent clears entries of, so a start that frees others is safe.
  auto before = [](const Component* a, const Component* b) {
    if (!a || !b) return a == nullptr && b != nullptr;
    const int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->creationSeq_ < b->creationSeq_;
  };
  size_t i = 0;
  while (i < pendingStarts_.size()) {
    const size_t end = pendingStarts_.size();
    std::sort(pendingStarts_.begin() + static_cast<std::ptrdiff_t>(i),
              pendingStarts_.begin() + static_cast<std::ptrdiff_t>(end), before);
    for (; i < end; ++i) {
      Component* c = pendingStarts_[i];
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || c->IsPendingDestroy() || !c->onEnableCalled_) continue;
      c->started_ = true;
      c->Start();
    }
  }
  pendingStarts_.clear();
}

void World::RunFixedSteps() {
  clock_.BeginFixedSteps();
  while (clock_.TakeFixedStep()) {
    auto& fixed = stepLists_[2];
    for (size_t i = 0; i < fixed.size(); ++i)
      if (Behaviour* b = fixed[i]; b->onEnableCalled_ && b->started_) b->FixedUpdate();
    for (WorldSystem* s : SystemsSnapshot()) s->OnFixedStep(*this, TimeState::kFixedDeltaTime);
  }
}

void World::Step(float realDt) {
  if (!(realDt >= 0.f) || !std::isfinite(realDt)) realDt = 0.f;

  // 1. Platform events: window and input (systems), then focus and pause changes.
  clock_.SetPhase(FramePhase::PlatformEvents);
  for (WorldSystem* s : SystemsSnapshot()) s->OnPlatformEvents(*this);
  for (AppListener* l : AppListeners()) l->OnFrameStart(*this);
  {
    auto focus = std::move(pendingFocus_);
    pendingFocus_.clear();
    for (int f : focus) DeliverFocus(f != 0);
    auto pause = std::move(pendingPause_);
    pendingPause_.clear();
    for (int p : pause) DeliverPause(p != 0);
  }

  // 2. Work posted from other threads, in order.
  clock_.SetPhase(FramePhase::MainThreadQueue);
  mainThread_.Drain();

  // 3. Advance time: cap the frame, then scale it.
  clock_.SetPhase(FramePhase::AdvanceTime);
  clock_.Advance(realDt);

  // 4. First runs of everything switched on since the last update phase.
  clock_.SetPhase(FramePhase::FirstRuns);
  MergeNewBehaviours();
  RunFirstRuns();
  MergeNewBehaviours();

  // 5. Fixed physics steps due this frame (none at time scale 0).
  clock_.SetPhase(FramePhase::Physics);
  RunFixedSteps();

  // 6. Per-frame steps. The list does not change shape during the phase: new behaviours
  // wait in newBehaviours_, removals happen at the end of the frame.
  clock_.SetPhase(FramePhase::Update);
  const uint64_t frame = clock_.state().frameCount;
  const auto& updates = stepLists_[0];
  for (size_t i = 0; i < updates.size(); ++i) {
    Behaviour* b = updates[i];
    if (b->onEnableCalled_ && b->started_ && b->firstUpdateFrame_ <= frame) b->Update();
  }

  // 7. Due routines, then due delayed calls.
  clock_.SetPhase(FramePhase::RoutinesAndInvokes);
  routines_.RunDue();
  invokes_.RunDue();
  RunDelayedDestroys();

  // 8. Tweens, animators, navigation agents.
  clock_.SetPhase(FramePhase::Animate);
  for (WorldSystem* s : SystemsSnapshot()) s->OnAnimate(*this, clock_.state().deltaTime);

  // 9. Late steps.
  clock_.SetPhase(FramePhase::LateUpdate);
  const auto& lates = stepLists_[1];
  for (size_t i = 0; i < lates.size(); ++i) {
    Behaviour* b = lates[i];
    if (b->onEnableCalled_ && b->started_ && b->firstUpdateFrame_ <= frame) b->LateUpdate();
  }

  // 10. Removals at the safe point, then a pending scene load.
  clock_.SetPhase(FramePhase::EndOfFrame);
  RunPendingDestroys();
  if (!pendingScene_.empty()) {
    std::string next;
    next.swap(pendingScene_);
    RunSceneLoad(next);
  }
  MergeNewBehaviours();

  // 11. Render (desktop backend only).
  clock_.SetPhase(FramePhase::Render);
  for (WorldSystem* s : SystemsSnapshot()) s->OnRender(*this);
  clock_.SetPhase(FramePhase::Idle);
}

std::vector<WorldSystem*> World::SystemsSnapshot() const {
  // Systems may be created while systems run (an agent switched on from an animator event).
  std::vector<WorldSystem*> out;
  out.reserve(systems_.size());
  for (auto& s : systems_) out.push_back(s.get());
  return out;
}

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
  systemIndex_[type] = system.get();
  systems_.push_back(std::move(system));
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// ---------------------------------------------------------------------------------------
// Time facade

float Time::deltaTime() { return g_current ? g_current->time().deltaTime : 0.f; }
float Time::unscaledDeltaTime() { return g_current ? g_current->time().unscaledDeltaTime : 0.f; }
float Time::time() { return g_current ? static_cast<float>(g_current->time().time) : 0.f; }
float Time::unscaledTime() { return g_current ? static_cast<float>(g_current->time().unscaledTime) : 0.f; }
float Time::realtimeSinceStartup() {
  return g_current ? static_cast<float>(g_current->time().realtimeSinceStartup) : 0.f;
}
uint64_t Time::frameCount() { return g_current ? g_current->time().frameCount : 0; }
float Time::timeScale() { return g_current ? g_current->time().timeScale : 1.f; }
void Time::SetTimeScale(float scale) {
  if (g_current) g_current->SetTimeScale(scale);
}

}  // namespace engine
