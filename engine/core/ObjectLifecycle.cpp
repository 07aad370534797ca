// Creation, switching and first runs. Removal is in ObjectRemoval.cpp.
#include "engine/core/ObjectLifecycle.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/StepLists.h"

namespace engine {

// The world owns the object through objects_; callers get a plain pointer. The sequence number is
// taken before the transform's, so an object numbered 7 has a transform numbered 8.
GameObject* ObjectLifecycle::Create(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(world_, *this, std::move(name)));
  GameObject* go = owned.get();
  go->creationSeq_ = nextSeq_++;
  objects_.push_back(std::move(owned));

  // The transform skips Attach and is the first component, so ActivateTree wakes it before the
  // others.
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = go;
  transform->creationSeq_ = nextSeq_++;
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));

  // A child linked here would be collected and removed with the parent's subtree.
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
  // Until StartBuilt sets live_, Attach and SetEnabled only record state on a built object and run
  // no callbacks.
  if (InBuild()) {
    building_.push_back(go);
  } else {
    // Live at once: its transform goes through the lifecycle as a built object's does.
    go->live_ = true;
    if (go->activeInHierarchy_) AwakeAndEnable(*go->transform_);
  }
  return go;
}

GameObject* ObjectLifecycle::Instantiate(const ObjectTemplate& tmpl, Vector3 position, Quaternion rotation,
                                         Transform* parent) {
  if (!tmpl.build) {
    Log::Error("Instantiate: template '" + tmpl.name + "' has no builder");
    return nullptr;
  }
  BeginBuild();
  GameObject* root = tmpl.build(world_);
  EndBuild();
  if (root) {
    // Objects made by the builder are not live yet, so their Awake finds the parent and pose
    // already in place.
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPositionAndRotation(position, rotation);
  } else {
    Log::Error("Instantiate: template '" + tmpl.name + "' built nothing");
  }
  // A builder may call Instantiate itself: the inner call still sees a build depth of 1 and leaves
  // its objects in building_, and the outermost call starts them all together. This also runs when
  // the root is null, so objects the builder did create still go live.
  if (!InBuild() && !building_.empty()) StartBuilt();
  return root;
}

GameObject* ObjectLifecycle::InstantiateKeepingPose(const ObjectTemplate& tmpl, Transform* parent) {
  if (!tmpl.build) return Instantiate(tmpl, {}, {}, parent);
  // Keep the pose the template gave its root, relative to the parent.
  BeginBuild();
  GameObject* root = tmpl.build(world_);
  EndBuild();
  if (root && parent) root->transform().SetParent(parent, false);
  if (!root) Log::Error("Instantiate: template '" + tmpl.name + "' built nothing");
  if (!InBuild() && !building_.empty()) StartBuilt();
  return root;
}

void ObjectLifecycle::StartBuilt() {
  // Everything built exists (and can be found) before the first creation callback runs.
  std::vector<GameObject*> built;
  // Swapping empties building_ first, so builds begun by the callbacks below collect a batch of
  // their own.
  built.swap(building_);
  std::vector<GameObject*> tops;
  // Picks the entry points only: for a new A with a child B, A is a top and B is reached through
  // ActivateTree(A).
  for (GameObject* go : built)
    if (!go->removed_ && !go->live_ &&
        (!go->transform().parent() || go->transform().parent()->gameObject().live_))
      tops.push_back(go);
  // The selection above reads live_, so the flags change only after it; ActivateTree returns at
  // once on an object that is not live, so they change before it.
  for (GameObject* go : built) go->live_ = true;
  for (GameObject* go : tops) ActivateTree(*go);
}

void ObjectLifecycle::Attach(GameObject& go, std::unique_ptr<Component> c, uint8_t steps) {
  Component* raw = c.get();
  raw->gameObject_ = &go;
  raw->creationSeq_ = nextSeq_++;
  go.components_.push_back(std::move(c));
  auto* b = dynamic_cast<Behaviour*>(raw);
  // Caches the cast result; the later static_casts to Behaviour rely on this flag.
  raw->behaviour_ = b != nullptr;
  if (go.removed_) return;  // added during its object's removal: freed with it, never started
  if (b) steps_.Add(*b, steps);
  if (go.live_ && go.activeInHierarchy_) AwakeAndEnable(*raw);
}

void ObjectLifecycle::AwakeAndEnable(Component& c) {
  GameObject& go = *c.gameObject_;
  if (go.removed_) return;
  if (!c.awoken_) {
    // Set before the call, so a nested activation from inside Awake cannot run it twice. Awake
    // runs even when the component is disabled, as long as its object is being activated.
    c.awoken_ = true;
    c.Awake();
  }
  // Read again after Awake, which may have disabled the component, switched off the object or
  // already caused the enable.
  if (c.enabled_ && go.activeInHierarchy_ && !c.onEnableCalled_) EnableComponent(c);
}

void ObjectLifecycle::EnableComponent(Component& c) {
  c.onEnableCalled_ = true;
  // Enabled in frame 120, the component gets 120, or 121 once that frame's per-frame steps have
  // passed.
  c.firstUpdateFrame_ = clock_.state().frameCount + (clock_.PastPerFrameSteps() ? 1 : 0);
  if (c.behaviour_) steps_.Sync(static_cast<Behaviour&>(c));
  // startQueued_ keeps a component switched off and on again before its first run from being
  // queued twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.push_back({&c, Handle<Component>(&c)});
  }
  // Runs last, so an OnEnable that disables its own component finds complete state and gets its
  // OnDisable.
  c.OnEnable();
}

void ObjectLifecycle::DisableComponent(Component& c) {
  // OnDisable runs only to match an earlier OnEnable, and clearing the flag first keeps nested
  // calls from repeating it.
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  if (c.behaviour_) steps_.Sync(static_cast<Behaviour&>(c));
  c.OnDisable();
}

void ObjectLifecycle::StopRoutinesOf(Component& c) {
  if (!c.behaviour_) return;
  auto& b = static_cast<Behaviour&>(c);
  // StopAll scans every routine slot, so the count spares hosts with none running.
  if (b.routineCount_ > 0) routines_.StopAll(b);
}

void ObjectLifecycle::SetEnabled(Component& c, bool enabled) {
  if (!c.CanDisable() || c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // Before going live only the flag changes, and ActivateTree reads it later. A pending component
  // gets its OnDisable from the removal pass.
  if (!c.gameObject_->live_ || c.IsPendingDestroy()) return;
  if (enabled) {
    if (c.gameObject_->activeInHierarchy_) AwakeAndEnable(c);
  } else {
    // Routines keep running here; only DeactivateTree and removal stop them.
    DisableComponent(c);
  }
}

void ObjectLifecycle::ActivateTree(GameObject& go) {
  if (!go.live_ || !go.activeInHierarchy_ || go.removed_) return;
  // Indexed because Awake or OnEnable may attach components and grow the vector; the loop ends if
  // a callback switches the object off.
  for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i)
    AwakeAndEnable(*go.components_[i]);
  // A copy, since callbacks may reparent children; those moved elsewhere are skipped.
  std::vector<Transform*> children = go.transform().children();
  for (Transform* child : children)
    if (child->parent() == &go.transform()) ActivateTree(child->gameObject());
}

void ObjectLifecycle::DeactivateTree(GameObject& go) {
  if (!go.live_) return;
  // A switch-off callback may switch the object on again: the rest then stays on.
  for (size_t i = 0; i < go.components_.size() && !go.activeInHierarchy_; ++i) {
    Component& c = *go.components_[i];
    DisableComponent(c);
    StopRoutinesOf(c);
  }
  std::vector<Transform*> children = go.transform().children();
  for (Transform* child : children)
    if (child->parent() == &go.transform() && !child->gameObject().activeInHierarchy_)
      DeactivateTree(child->gameObject());
}

// Changes flags only, for the whole subtree, so callbacks run afterwards see a consistent
// hierarchy.
void ObjectLifecycle::RecomputeActive(GameObject& go, bool parentActive) {
  go.activeInHierarchy_ = go.activeSelf_ && parentActive;
  for (Transform* child : go.transform().children())
    RecomputeActive(child->gameObject(), go.activeInHierarchy_);
}

void ObjectLifecycle::UpdateActive(GameObject& go) {
  const Transform* parent = go.transform().parent();
  const bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  const bool wasActive = go.activeInHierarchy_;
  RecomputeActive(go, parentActive);
  // Setting activeSelf_ under an inactive parent leaves the result false, so no callback runs.
  if (!go.live_ || wasActive == go.activeInHierarchy_) return;
  if (go.activeInHierarchy_)
    ActivateTree(go);
  else
    DeactivateTree(go);
}

void ObjectLifecycle::RunFirstRuns() {
  // In execution order, then creation order. Starts may switch on more components: they
  // start in this same pass, each such batch in its own order. A start may free others
  // (a scene loaded at once): each entry is checked alive before it is read.
  auto before = [](const PendingStart& a, const PendingStart& b) {
    const int oa = a.component->ExecutionOrder(), ob = b.component->ExecutionOrder();
    return oa != ob ? oa < ob : a.component->creationSeq_ < b.component->creationSeq_;
  };
  size_t i = 0;
  while (i < pendingStarts_.size()) {
    // Drop the batch's freed entries, then order the rest.
    const auto first = pendingStarts_.begin() + static_cast<std::ptrdiff_t>(i);
    // The comparator reads the components themselves, so freed entries must go before the sort.
    pendingStarts_.erase(
        std::remove_if(first, pendingStarts_.end(), [](const PendingStart& p) { return !p.alive; }),
        pendingStarts_.end());
    // With three entries queued, end stays 3 even if a Start queues a fourth; that one forms the
    // next batch.
    const size_t end = pendingStarts_.size();
    std::sort(pendingStarts_.begin() + static_cast<std::ptrdiff_t>(i),
              pendingStarts_.begin() + static_cast<std::ptrdiff_t>(end), before);
    for (; i < end; ++i) {
      if (!pendingStarts_[i].alive) continue;
      Component* c = pendingStarts_[i].component;
      // Cleared even when the start is skipped, so a component switched off before its first run
      // is queued again when re-enabled.
      c->startQueued_ = false;
      if (c->started_ || c->IsPendingDestroy() || !c->onEnableCalled_) continue;
      c->started_ = true;
      if (c->behaviour_) steps_.Sync(static_cast<Behaviour&>(*c));
      c->Start();
    }
  }
  pendingStarts_.clear();
}

// The earliest created match wins; inactive, pending and not yet live objects are passed over.
GameObject* ObjectLifecycle::FindWithTag(std::string_view tag) const {
  for (auto& go : objects_)
    if (Findable(*go, false) && go->tag_ == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> ObjectLifecycle::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (Findable(*go, false) && go->tag_ == tag) out.push_back(go.get());
  return out;
}

GameObject* ObjectLifecycle::Find(std::string_view name) const {
  for (auto& go : objects_)
    if (Findable(*go, false) && go->name() == name) return go.get();
  return nullptr;
}

}  // namespace engine
