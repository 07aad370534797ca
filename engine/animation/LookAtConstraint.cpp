/*
 * Each Apply takes the weighted mean of the usable sources' positions, builds a rotation from the
 * object toward it and blends that with the rotation captured in Awake. Enabling registers the
 * constraint with the world's AnimatorSystem, which calls Apply each frame; disabling unregisters
 * it.
 */
#include "engine/animation/LookAtConstraint.h"

#include <cmath>

#include "engine/animation/detail/AnimatorSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

int LookAtConstraint::AddSource(ConstraintSource source) {
  sources_.push_back(std::move(source));
  return sourceCount() - 1;
}

void LookAtConstraint::RemoveSource(int index) {
  if (index < 0 || index >= sourceCount()) return;
  sources_.erase(sources_.begin() + index);
}

ConstraintSource LookAtConstraint::GetSource(int index) const {
  if (index < 0 || index >= sourceCount()) return {};
  return sources_[static_cast<size_t>(index)];
}

void LookAtConstraint::SetSource(int index, ConstraintSource source) {
  if (index < 0 || index >= sourceCount()) return;
  sources_[static_cast<size_t>(index)] = std::move(source);
}

void LookAtConstraint::Apply() {
  if (!constraintActive || !(weight > 0.f)) return;
  Vector3 sum;
  float total = 0.f;
  for (const ConstraintSource& s : sources_) {
    const Transform* t = s.sourceTransform.Get();
    // The negated compare also drops a NaN weight. An infinite one would turn the mean below into
    // NaN.
    if (!t || !(s.weight > 0.f) || !std::isfinite(s.weight)) continue;
    sum += t->position() * s.weight;
    total += s.weight;
  }
  if (!(total > 0.f)) return;
  // Sources at x = 0 with weight 1 and x = 4 with weight 3 aim at x = 12 / 4 = 3.
  const Vector3 dir = sum / total - transform().position();
  if (dir.SqrMagnitude() < 1e-10f) return;
  const Quaternion look = Quaternion::LookRotation(dir) * Quaternion::Euler(0, 0, roll);
  // The blend starts from the rest rotation, not the current one, so repeated frames don't add up.
  transform().SetRotation(Quaternion::Slerp(rotationAtRest, look, weight));
}

void LookAtConstraint::Awake() { rotationAtRest = transform().rotation(); }
void LookAtConstraint::OnEnable() { AnimatorSystem::Of(world()).Register(*this); }
void LookAtConstraint::OnDisable() {
  if (AnimatorSystem* s = world().GetSystem<AnimatorSystem>()) s->Unregister(*this);
}

}  // namespace engine
