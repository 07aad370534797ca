/*
 * Reaches a tween by locking the weak pointer to its store and looking up slot and generation on
 * every call, so a stale handle finds nothing and setters still return it for chaining.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/detail/TweenStore.h"

namespace engine {

// Use the result at once: a new tween can grow the slot vector and move the records.
detail::TweenRecord* TweenHandle::Record() const {
  auto store = store_.lock();
  return store ? store->Find(slot_, generation_) : nullptr;
}

bool TweenHandle::IsActive() const {
  auto store = store_.lock();
  return store && store->IsRunning(slot_, generation_);
}

void TweenHandle::Kill(bool complete) {
  // Held for the call: a completion callback may drop the last other owner.
  if (auto store = store_.lock()) store->Kill(slot_, generation_, complete);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* r = Record()) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto* r = Record()) {
    // -5 is stored as -1 and 0 as 1.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (auto* r = Record()) r->relative = relative;
  return *this;
}

}  // namespace engine
