/*
 * Keeps one list of handles each for animators, legacy clip players and constraints, filled and
 * emptied by the components' own Register and Unregister calls. Each frame walks the lists in that
 * order, so a constraint reads the poses the animators have just written and has the last word on
 * its object's rotation.
 */
#include "engine/animation/detail/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/core/World.h"

namespace engine {

namespace {

template <class T>
void Add(std::vector<Handle<T>>& list, T& item) {
  // An item listed twice would be stepped twice a frame.
  for (const Handle<T>& h : list)
    if (h.Get() == &item) return;
  list.emplace_back(&item);
}

template <class T>
void Remove(std::vector<Handle<T>>& list, T& item) {
  // Handles whose object is gone are swept out in the same pass.
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const Handle<T>& h) { return !h || h.Get() == &item; }),
      list.end());
}

// A copy, so a step may switch others on or off.
template <class T, class F>
void ForEachOn(const std::vector<Handle<T>>& list, F&& step) {
  const std::vector<Handle<T>> snapshot = list;
  // Each handle is resolved only when its turn comes, so an item switched off or destroyed by an
  // earlier step is skipped. One added during the walk waits for the next.
  for (const Handle<T>& h : snapshot)
    if (T* item = h.Get(); item && !item->IsPendingDestroy() && item->isActiveAndEnabled()) step(*item);
}

}  // namespace

AnimatorSystem& AnimatorSystem::Of(World& world) { return world.GetOrAddSystem<AnimatorSystem>(); }

void AnimatorSystem::OnAnimate(World&, float dt) {
  if (dt > 0.f) {
    ForEachOn(animators_, [&](Animator& a) { a.Advance(dt); });
    ForEachOn(animations_, [&](Animation& a) { a.Advance(dt); });
  }
  ForEachOn(constraints_, [](LookAtConstraint& c) { c.Apply(); });
}

void AnimatorSystem::Register(Animator& a) { Add(animators_, a); }
void AnimatorSystem::Unregister(Animator& a) { Remove(animators_, a); }
void AnimatorSystem::Register(Animation& a) { Add(animations_, a); }
void AnimatorSystem::Unregister(Animation& a) { Remove(animations_, a); }
void AnimatorSystem::Register(LookAtConstraint& c) { Add(constraints_, c); }
void AnimatorSystem::Unregister(LookAtConstraint& c) { Remove(constraints_, c); }

}  // namespace engine
