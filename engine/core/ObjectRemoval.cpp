// Removal: marking, the end-of-frame pass, delayed destroys, scene unload and teardown.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/StepLists.h"

namespace engine {
namespace {

void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* child : go.transform().children()) CollectSubtree(child->gameObject(), out);
}

bool IsSceneObject(GameObject& go) { return !go.transform().root().gameObject().persistent(); }

}  // namespace

void ObjectLifecycle::Destroy(GameObject* object, float delay) {
  if (!object || object->IsPendingDestroy()) return;
  if (delay > 0.f) {
    ScheduleDestroy(Handle<Object>(object), delay);
    return;
  }
  MarkPending(*object);
  pendingDestroyObjects_.push_back(object);
}

void ObjectLifecycle::Destroy(Component* component, float delay) {
  if (!component || component->IsPendingDestroy()) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroy: a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  if (delay > 0.f) {
    ScheduleDestroy(Handle<Object>(component), delay);
    return;
  }
  component->pendingDestroy_ = true;
  pendingDestroyComponents_.push_back(component);
}

void ObjectLifecycle::ScheduleDestroy(Handle<Object> target, float delay) {
  // From a click or the main-thread queue the frame's time is not known yet: the delay
  // counts from it once the clock has advanced, as timed waits do.
  if (clock_.BeforeAdvance()) {
    delayedDestroys_.push_back({delay, target, false});
    return;
  }
  delayedDestroys_.push_back({clock_.state().time + delay, target, true});
}

void ObjectLifecycle::MarkPending(GameObject& go) {
  go.pendingDestroy_ = true;
  for (auto& c : go.components_) c->pendingDestroy_ = true;
  for (Transform* child : go.transform().children()) MarkPending(child->gameObject());
}

void ObjectLifecycle::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject& root = object->transform().root().gameObject();
  if (&root != object)
    Log::Warning("DontDestroyOnLoad: '" + object->name() + "' is not a root; its root is kept");
  root.persistent_ = true;
}

void ObjectLifecycle::FreeComponent(Component& c) {
  if (c.behaviour_) {
    auto& b = static_cast<Behaviour&>(c);
    steps_.Remove(b);
    StopRoutinesOf(c);
  }
  // A queued first run needs no search: its entry reads as freed once the memory goes.
}

void ObjectLifecycle::RemoveObject(GameObject& root) {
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
      StopRoutinesOf(*go->components_[i]);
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
    for (auto& c : go->components_) FreeComponent(*c);
    go->removed_ = true;
    std::erase(building_, go);
  }
}

void ObjectLifecycle::SweepRemoved() {
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->removed_; });
}

void ObjectLifecycle::RunPendingDestroys() {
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
      FreeComponent(*c);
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
    SweepRemoved();
  }
  steps_.Compact();
}

void ObjectLifecycle::RunDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  for (DelayedDestroy& d : delayedDestroys_)
    if (!d.stamped) {
      d.due += clock_.state().time;
      d.stamped = true;
    }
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
    if (auto* go = dynamic_cast<GameObject*>(o))
      Destroy(go, 0.f);
    else if (auto* c = dynamic_cast<Component*>(o))
      Destroy(c, 0.f);
  }
}

void ObjectLifecycle::UnloadScene() {
  // Every switch-off of the old scene runs before any destruction, and all of them before
  // the new scene's creations. Objects made by the unload's own callbacks belong to the old
  // scene too: repeat.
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
    SweepRemoved();
  }
}

void ObjectLifecycle::RemoveAll() {
  // Mark it all first, so what the first removals trigger skips the rest.
  std::vector<GameObject*> roots;
  for (auto& go : objects_) {
    MarkPending(*go);
    if (!go->removed_ && !go->transform().parent()) roots.push_back(go.get());
  }
  for (GameObject* root : roots) RemoveObject(*root);
  objects_.clear();
}

}  // namespace engine
