/*
 * Ties a collider's time in the physics scene to its component's life: enabling adds it, disabling
 * or destruction takes it out, and shape changes in between rebuild it. Whether state_ exists and
 * has a scene decides if there is anything to remove, rebuild or measure.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (state_ && state_->scene) state_->scene->RemoveCollider(*this);
}

void Collider::OnEnable() {
  // Made at the first enable and reused by later ones.
  if (!state_) state_ = std::make_unique<ColliderState>();
  world().GetOrAddSystem<PhysicsWorld>().scene().AddCollider(*this);
}

void Collider::OnDisable() {
  if (!state_ || !state_->scene) return;
  PhysicsScene& scene = *state_->scene;
  scene.RemoveCollider(*this);
  // Removal frees the collider before the next step: its exits go out now, while it is
  // still readable.
  if (IsPendingDestroy()) scene.EndContactsOf(*this);
}

void Collider::OnDestroy() {
  // Looks the system up without adding it, so teardown never creates a physics world just to end
  // contacts.
  if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->scene().EndContactsOf(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Without a scene there is nothing to rebuild.
  if (state_ && state_->scene) state_->scene->RebuildCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

int Collider::layer() const { return gameObject().layer(); }

Bounds Collider::bounds() const {
  if (!state_ || !state_->scene) return {transform().position(), {}};
  // Must run before the shape and pose are read below.
  state_->scene->SyncForQueries();  // the pose and scale as they are now
  if (!state_->shape) return {transform().position(), {}};
  btVector3 lo, hi;
  state_->shape->getAabb(state_->pose, lo, hi);
  const Vector3 a = FromBt(lo), b = FromBt(hi);
  // Centre and half extents: corners at 1 and 5 on an axis give 3 and 2.
  return {(a + b) * 0.5f, (b - a) * 0.5f};
}

}  // namespace engine
