#pragma once
// A weak reference to one running tween. It carries the tween's generation: once the tween
// completes or is killed (or its world is gone) the handle reads as inactive and every call
// on it does nothing, even after the tween's slot is reused. Setters chain:
//   Tween::Move(t, {0, 0, 10}, 2.f).SetEase(Ease::Linear).OnComplete([] { ... });
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class TweenStore;
struct TweenRecord;
}  // namespace detail

class TweenHandle {
 public:
  TweenHandle() = default;

  // Running: not completed, not killed, target not destroyed.
  bool IsActive() const;
  // Stops the tween. With complete, the target jumps to the end of the current loop and the
  // completion callback runs; without, the target stays where it is and nothing is called.
  void Kill(bool complete = false);

  TweenHandle& SetEase(Ease ease);
  // loops: number of plays (0 counts as 1), -1 (any negative) plays without end.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Called once, after the last loop, when the tween has already ended.
  TweenHandle& OnComplete(std::function<void()> callback);
  // The end value is taken as a change from the start value.
  TweenHandle& SetRelative(bool relative = true);

  friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
    return a.slot_ == b.slot_ && a.generation_ == b.generation_ && !a.store_.owner_before(b.store_) &&
           !b.store_.owner_before(a.store_);
  }

 private:
  friend class TweenSystem;
  TweenHandle(std::weak_ptr<detail::TweenStore> store, uint32_t slot, uint64_t generation)
      : store_(std::move(store)), slot_(slot), generation_(generation) {}
  detail::TweenRecord* Record() const;

  std::weak_ptr<detail::TweenStore> store_;
  uint32_t slot_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace engine
