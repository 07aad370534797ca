/*
 * Checks the arguments of a new tween and hands it to the TweenSystem of the target's world, which
 * returns the handle. Kill and ActiveCount go to the same system, and a world that has none counts
 * as having no tweens.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/detail/TweenStore.h"
#include "engine/tween/detail/TweenSystem.h"

namespace engine {

namespace {

TweenHandle Start(detail::TweenKind kind, const char* what, Transform& target, Vector3 to, float duration) {
  const std::string& name = target.gameObject().name();
  if (!Finite(to)) {
    Log::Error(std::string("Tween.") + what + ": end value of '" + name + "' is not finite; no tween");
    // The empty handle refers to no store, so setters chained on it do nothing.
    return {};
  }
  if (!std::isfinite(duration) || duration < 0.f) {
    Log::Warning(std::string("Tween.") + what + ": duration of '" + name + "' is not a number >= 0; using 0");
    // With duration 0 the tween goes straight to its end value in the first step that has time to
    // pass.
    duration = 0.f;
  }
  return TweenSystem::Of(target.world()).Add(kind, target, to, duration);
}

}  // namespace

TweenHandle Tween::Move(Transform& target, Vector3 to, float duration) {
  return Start(detail::TweenKind::Move, "Move", target, to, duration);
}

TweenHandle Tween::Rotate(Transform& target, Vector3 eulerTo, float duration) {
  return Start(detail::TweenKind::Rotate, "Rotate", target, eulerTo, duration);
}

int Tween::Kill(Transform& target, bool complete) {
  TweenSystem* system = target.world().GetSystem<TweenSystem>();
  return system ? system->KillTarget(target, complete) : 0;
}

size_t Tween::ActiveCount(World& world) {
  TweenSystem* system = world.GetSystem<TweenSystem>();
  return system ? system->ActiveCount() : 0;
}

}  // namespace engine
