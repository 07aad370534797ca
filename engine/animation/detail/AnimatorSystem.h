#pragma once
// Advances the switched-on animators and legacy clip players of a world in the animate
// phase, with scaled frame time (nothing at dt 0, so time scale 0 holds every pose), then
// applies the look-at constraints. Constraints follow their sources at dt 0 too: they are
// a pose rule, not a timed one, and the camera still orbits while the game is paused.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Animation;
class Animator;
class LookAtConstraint;

class AnimatorSystem final : public WorldSystem {
 public:
  static AnimatorSystem& Of(World& world);

  // Before navigation (100) and audio: agents and sounds see this frame's events.
  int Order() const override { return 50; }
  void OnAnimate(World& world, float dt) override;

  size_t AnimatorCount() const { return animators_.size(); }

 private:
  friend class Animator;
  friend class Animation;
  friend class LookAtConstraint;
  void Register(Animator& a);
  void Unregister(Animator& a);
  void Register(Animation& a);
  void Unregister(Animation& a);
  void Register(LookAtConstraint& c);
  void Unregister(LookAtConstraint& c);

  std::vector<Handle<Animator>> animators_;  // switched on, in the order they were
  std::vector<Handle<Animation>> animations_;
  std::vector<Handle<LookAtConstraint>> constraints_;
};

}  // namespace engine
