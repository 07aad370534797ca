#pragma once
// Steps the world's tweens first in the animate phase (before animators and agents), with
// the frame's scaled time; nothing moves at time scale 0. Made on first use by Tween.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

namespace detail {
class TweenStore;
enum class TweenKind;
}  // namespace detail

class TweenSystem final : public WorldSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  static TweenSystem& Of(World& world);

  int Order() const override { return 0; }
  void OnAnimate(World& world, float dt) override;

  TweenHandle Add(detail::TweenKind kind, Transform& target, Vector3 to, float duration);
  int KillTarget(const Transform& target, bool complete);
  size_t ActiveCount() const;

 private:
  std::shared_ptr<detail::TweenStore> store_;
};

}  // namespace engine
