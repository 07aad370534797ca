/*
 * Keeps tween records in reusable slots, each addressed by slot number and generation; freeing a
 * slot raises its generation, so older pairs find nothing. Step walks the pairs in creation order,
 * adds the frame time, writes the eased value to the target, and either prepares the next loop or
 * frees the record and then runs its callback. Ended tweens leave stale pairs in order_, which
 * must be checked on reading and which Step drops at its end.
 */
#include "engine/tween/detail/TweenStore.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::detail {

std::pair<uint32_t, uint64_t> TweenStore::Add(TweenKind kind, Transform& target, Vector3 to, float duration) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenRecord& r = slots_[slot];
  const uint64_t generation = r.generation;
  // A reused slot goes back to default settings but keeps its generation, which Release has
  // already raised past that of older handles.
  r = TweenRecord{};
  r.generation = generation;
  r.alive = true;
  r.kind = kind;
  r.target = &target;
  r.fromPosition = target.position();
  r.fromRotation = target.rotation();
  r.to = to;
  r.duration = duration;
  order_.emplace_back(slot, generation);
  return {slot, generation};
}

TweenRecord* TweenStore::Find(uint32_t slot, uint64_t generation) {
  if (slot >= slots_.size()) return nullptr;
  TweenRecord& r = slots_[slot];
  return r.alive && r.generation == generation ? &r : nullptr;
}

bool TweenStore::IsRunning(uint32_t slot, uint64_t generation) {
  const TweenRecord* r = Find(slot, generation);
  return r && TargetAlive(*r);
}

bool TweenStore::TargetAlive(const TweenRecord& r) {
  const Transform* t = r.target.Get();
  // An object marked for destruction counts as gone even while its handle still resolves.
  return t && !t->IsPendingDestroy() && !t->gameObject().IsPendingDestroy();
}

std::function<void()> TweenStore::Release(uint32_t slot) {
  TweenRecord& r = slots_[slot];
  std::function<void()> callback = std::move(r.onComplete);
  // A moved-from std::function may still hold something, so it is cleared explicitly.
  r.onComplete = nullptr;
  r.alive = false;
  r.target.Reset();
  ++r.generation;
  free_.push_back(slot);
  return callback;
}

void TweenStore::Kill(uint32_t slot, uint64_t generation, bool complete) {
  TweenRecord* r = Find(slot, generation);
  if (!r) return;
  if (!TargetAlive(*r)) {
    Release(slot);
    return;
  }
  if (!complete) {
    Release(slot);
    return;
  }
  Apply(*r, 1.f);
  // The record is freed before the callback, so the callback may kill or start tweens freely.
  if (std::function<void()> callback = Release(slot)) callback();
}

int TweenStore::KillTarget(const Transform& target, bool complete) {
  int killed = 0;
  // Callbacks may start or end tweens, so a copy is walked: a tween they start on this target
  // survives, and one they ended is not counted.
  const auto snapshot = order_;
  for (auto [slot, generation] : snapshot) {
    TweenRecord* r = Find(slot, generation);
    if (!r || r->target.Get() != &target) continue;
    Kill(slot, generation, complete);
    ++killed;
  }
  return killed;
}

void TweenStore::Apply(TweenRecord& r, float progress) {
  Transform* t = r.target.Get();
  if (!t) return;
  const float e = EaseValue(r.ease, progress);
  const bool atEnd = e >= 1.f;  // the end value exactly, not a rounded interpolation
  if (r.kind == TweenKind::Move) {
    const Vector3 end = r.relative ? r.fromPosition + r.to : r.to;
    t->SetPosition(atEnd ? end : Vector3::LerpUnclamped(r.fromPosition, end, e));
  } else if (r.relative) {
    // Scaling the angles keeps whole turns: 360 degrees stands at 180 halfway, whereas as a
    // quaternion it would equal no rotation.
    t->SetRotation(Quaternion::Euler(r.to * e) * r.fromRotation);
  } else {
    const Quaternion end = Quaternion::Euler(r.to);
    t->SetRotation(atEnd ? end : Quaternion::Slerp(r.fromRotation, end, e));
  }
}

void TweenStore::NextLoop(TweenRecord& r) {
  if (r.loopType == LoopType::Restart) return;
  // Incremental: start where this loop ended and make the same change again.
  if (r.kind == TweenKind::Move) {
    const Vector3 end = r.relative ? r.fromPosition + r.to : r.to;
    const Vector3 change = end - r.fromPosition;
    r.fromPosition = end;
    // Going from x = 2 to 5 the change is 3, so the next loop runs from 5 to 8. A relative `to` is
    // already the change and stays as it is.
    if (!r.relative) r.to = end + change;
  } else if (r.relative) {
    r.fromRotation = Quaternion::Euler(r.to) * r.fromRotation;
  } else {
    const Quaternion end = Quaternion::Euler(r.to);
    const Quaternion change = end * Quaternion::Inverse(r.fromRotation);
    r.fromRotation = end;
    r.to = (change * end).EulerAngles();
  }
}

void TweenStore::Step(float dt) {
  if (!(dt > 0.f)) return;
  // Tweens made during this step (by callbacks) are first stepped next frame.
  const auto snapshot = order_;
  for (auto [slot, generation] : snapshot) {
    TweenRecord* r = Find(slot, generation);
    if (!r) continue;
    if (!TargetAlive(*r)) {
      Release(slot);
      continue;
    }
    bool finished = false;
    // There is no duration to divide by, so the tween ends here whatever its loop count.
    if (r->duration <= 0.f) {
      Apply(*r, 1.f);
      finished = true;
    } else {
      r->elapsed += dt;
      // Surplus time carries over: with duration 1, 0.9 elapsed and dt 0.3, one loop ends and the
      // next is shown at 0.2.
      for (int ends = 0; r->elapsed >= r->duration && ends < kMaxLoopEndsPerStep; ++ends) {
        Apply(*r, 1.f);
        if (r->loops >= 0 && r->loopsDone < r->loops) ++r->loopsDone;
        if (r->loops >= 0 && r->loopsDone >= r->loops) {
          finished = true;
          break;
        }
        r->elapsed -= r->duration;
        NextLoop(*r);
      }
      // After the cap has stopped the loop, elapsed can still be at or past the duration; the rest
      // then waits for the next step.
      if (!finished && r->elapsed < r->duration) Apply(*r, r->elapsed / r->duration);
    }
    if (finished)
      if (std::function<void()> callback = Release(slot)) callback();
  }
  Compact();
}

void TweenStore::Compact() {
  std::erase_if(order_, [this](const auto& entry) { return !Find(entry.first, entry.second); });
}

size_t TweenStore::ActiveCount() const {
  size_t n = 0;
  for (auto [slot, generation] : order_) {
    // The slot may have been freed or reused since the pair was stored, hence the generation
    // check.
    const TweenRecord& r = slots_[slot];
    if (r.alive && r.generation == generation && TargetAlive(r)) ++n;
  }
  return n;
}

}  // namespace engine::detail
