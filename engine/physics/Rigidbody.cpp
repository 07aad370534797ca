/*
 * Keeps a body's settings and passes them, with velocities, forces and pose requests, to its
 * Bullet body while it is in a physics scene. Having both state_ and state_->scene set marks that
 * time, and methods that touch the Bullet body test both first. Outside it, velocities live in
 * velocity_ and angularVelocity_, and pose requests go straight to the transform. OnEnable adds
 * the body to the scene; OnDisable or the destructor takes it out.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/RigidbodyState.h"

namespace engine {

// Defined here because the header only forward-declares RigidbodyState, and the unique_ptr member
// needs the complete type to delete it.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (state_ && state_->scene) state_->scene->RemoveBody(*this);
}

void Rigidbody::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().scene().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (state_ && state_->scene) state_->scene->RemoveBody(*this);
}

void Rigidbody::Changed() {
  if (state_ && state_->scene) state_->scene->BodySettingsChanged(*this, false);
}

void Rigidbody::SetMass(float mass) {
  // The negated comparison also refuses NaN, for which every ordering test is false.
  if (!(mass > 0.f) || !std::isfinite(mass)) {
    Log::Error("Rigidbody.SetMass: refused " + std::to_string(mass) + " on '" + gameObject().name() + "'");
    return;
  }
  mass_ = mass;
  Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // Clears the stored velocities; the true passed below asks the scene to zero the simulated ones
  // as well.
  velocity_ = angularVelocity_ = {};
  if (state_ && state_->scene) state_->scene->BodySettingsChanged(*this, true);
}

void Rigidbody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  Changed();
}

// Touches the three rotation bits and keeps the position bits: FreezePositionY (4) becomes 4 | 112
// = 116 when freezing, and 116 & ~112 = 4 when releasing. Releasing also clears a rotation axis
// that was frozen on its own.
void Rigidbody::SetFreezeRotation(bool freeze) {
  const uint32_t bits = static_cast<uint32_t>(constraints_);
  const uint32_t rot = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
  SetConstraints(static_cast<RigidbodyConstraints>(freeze ? bits | rot : bits & ~rot));
}

Vector3 Rigidbody::velocity() const {
  return state_ && state_->scene ? FromBt(state_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (!Finite(v)) {
    Log::Warning("Rigidbody.SetVelocity: ignored a non-finite velocity on '" + gameObject().name() + "'");
    return;
  }
  if (!state_ || !state_->scene) {
    velocity_ = v;
    return;
  }
  btRigidBody& body = *state_->body;
  // The factor multiplies per axis, so a component whose factor is 0 is dropped instead of moving
  // a locked axis.
  body.setLinearVelocity(ToBt(v) * body.getLinearFactor());
  // Bullet does not move a sleeping body, so without this the new velocity would have no effect
  // until something else woke it.
  body.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return state_ && state_->scene ? FromBt(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!Finite(w)) {
    Log::Warning("Rigidbody.SetAngularVelocity: ignored a non-finite value on '" + gameObject().name() + "'");
    return;
  }
  if (!state_ || !state_->scene) {
    angularVelocity_ = w;
    return;
  }
  btRigidBody& body = *state_->body;
  body.setAngularVelocity(ToBt(w) * body.getAngularFactor());
  body.activate(true);
}

// The transform is the body's pose after every step, and a transform set since then is
// where the body will be placed: either way it is the current pose.
Vector3 Rigidbody::position() const { return transform().position(); }

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!Finite(force)) {
    Log::Warning("Rigidbody.AddForce: ignored a non-finite force on '" + gameObject().name() + "'");
    return;
  }
  if (kinematic_) return;
  if (!state_ || !state_->scene) {
    // Not simulated yet: only the instant modes can be kept, as a starting velocity.
    if (mode == ForceMode::Impulse)
      velocity_ += force / mass_;
    else if (mode == ForceMode::VelocityChange)
      velocity_ += force;
    return;
  }
  btRigidBody& body = *state_->body;
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides the force by the mass when it integrates; multiplying here cancels that, so
      // the mass has no influence.
      body.applyCentralForce(ToBt(force * mass_));
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      // Sets the velocity directly to bypass the mass, and so has to apply the linear factor
      // itself, which applyCentralImpulse does internally.
      body.setLinearVelocity(body.getLinearVelocity() + ToBt(force) * body.getLinearFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
      !Finite(position)) {
    Log::Warning("Rigidbody.AddExplosionForce: ignored non-finite input on '" + gameObject().name() + "'");
    return;
  }
  // Also keeps the division by radius below away from zero.
  if (!(radius > 0.f)) return;
  const Vector3 com = worldCenterOfMass();
  const float distance = Vector3::Distance(com, position);
  if (distance >= radius) return;
  // Lowering the origin only tilts the push; the falloff still uses the distance to the original
  // position. With force 100, radius 10 and distance 4, the strength is 100 * (1 - 0.4) = 60
  // whatever the modifier.
  const Vector3 origin = position - Vector3(0, upwardsModifier, 0);
  Vector3 dir = (com - origin).Normalized();
  if (dir.SqrMagnitude() == 0.f) dir = Vector3::Up();
  AddForce(dir * (force * (1.f - distance / radius)), mode);
}

void Rigidbody::MovePosition(Vector3 position) {
  if (!Finite(position)) {
    Log::Warning("Rigidbody.MovePosition: ignored a non-finite position on '" + gameObject().name() + "'");
    return;
  }
  if (!state_ || !state_->scene) {
    transform().SetPosition(position);
    return;
  }
  // Only records the target, so a later call before it is used replaces it. Position and rotation
  // have separate flags, and either can be requested alone.
  state_->hasMovePosition = true;
  state_->movePosition = ToBt(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!state_ || !state_->scene) {
    transform().SetRotation(rotation);
    return;
  }
  state_->hasMoveRotation = true;
  state_->moveRotation = ToBt(rotation.Normalized());
}

bool Rigidbody::IsSleeping() const {
  // False for a body outside the scene, and also for one that Bullet has merely marked as wanting
  // to deactivate.
  return state_ && state_->scene && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (state_ && state_->scene) state_->body->activate(true);
}

}  // namespace engine
