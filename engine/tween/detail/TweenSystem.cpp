#include "engine/tween/detail/TweenSystem.h"

#include "engine/core/World.h"
#include "engine/tween/detail/TweenStore.h"

namespace engine {

TweenSystem::TweenSystem() : store_(std::make_shared<detail::TweenStore>()) {}
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(World& world) { return world.GetOrAddSystem<TweenSystem>(); }

void TweenSystem::OnAnimate(World& /*world*/, float dt) {
  // Kept alive for the step: a callback may be the last thing holding the world's objects.
  std::shared_ptr<detail::TweenStore> store = store_;
  store->Step(dt);
}

TweenHandle TweenSystem::Add(detail::TweenKind kind, Transform& target, Vector3 to, float duration) {
  auto [slot, generation] = store_->Add(kind, target, to, duration);
  return TweenHandle(store_, slot, generation);
}

int TweenSystem::KillTarget(const Transform& target, bool complete) {
  return store_->KillTarget(target, complete);
}

size_t TweenSystem::ActiveCount() const { return store_->ActiveCount(); }

}  // namespace engine
