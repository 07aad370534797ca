#pragma once
// A rigid body simulated by the physics world. Its shape is made of the solid colliders on
// its object and on descendants that have no body of their own; its centre of mass is the
// object's origin. A dynamic body writes its pose to the transform after each physics
// step; a kinematic body follows its transform. Setting the transform from code moves
// (teleports) the body at the next step. Rigidbodies cannot be switched off.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct RigidbodyState;

enum class ForceMode {
  Force,           // mass * distance / time^2, spread over the next step
  Acceleration,    // distance / time^2, spread over the next step, mass ignored
  Impulse,         // mass * distance / time, at once
  VelocityChange,  // distance / time, at once, mass ignored
};

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // must be positive and finite; others refused with an error
  bool isKinematic() const { return kinematic_; }
  // Switching mode keeps the pose and zeroes the velocities.
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);

  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  bool freezeRotation() const { return HasConstraint(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

  // The body's current pose (its transform's) and its centre of mass.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 worldCenterOfMass() const { return position(); }

  // Ignored by kinematic bodies. Impulse and VelocityChange change the velocity at once.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // Strength falls off linearly from `force` at `position` to 0 at `radius` (distance to the
  // centre of mass); nothing at or beyond the radius, nothing for radius <= 0. The push
  // points from `position` lowered by `upwardsModifier` along y to the centre of mass (up
  // when they coincide).
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);
  // Moves the body to the pose at the next step: a kinematic body sweeps there (pushing
  // dynamic ones), a dynamic one is placed there keeping its velocity.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  bool IsSleeping() const;
  void WakeUp();

 protected:
  bool CanDisable() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsScene;
  void Changed();  // settings changed: tell the physics world

  float mass_ = 1.f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_;         // used while the body is not in the world
  Vector3 angularVelocity_;  // likewise
  std::unique_ptr<RigidbodyState> state_;
};

}  // namespace engine
