/*
 * Declares the state that carries a push across frames: TakeDamage sets knockbackVelocity and
 * knockbackTimer, and Update uses them up.
 */
#pragma once
// The player's health and the knock-back of a hit. Health only drops; there is no death.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class CharacterController;
class ParticleSystem;
}  // namespace engine
namespace Trailhead {
class ThirdPersonController;
}

class PlayerHealth : public engine::Behaviour {
 public:
  enum class DamageSource { Enemy = 0, Tsunami = 1 };

  // TakeDamage subtracts with no lower bound, so this can fall below 0.
  float health = 100.f;
  engine::Handle<engine::Animator> anim;
  engine::Handle<Trailhead::ThirdPersonController> controller;
  float knockbackDuration = 0.3f;
  float knockbackForce = 3.f;
  // Rate of slowing per second: at 8, a frame of 0.02 s takes 16% off the velocity.
  float knockbackDecay = 8.f;
  engine::Handle<engine::ParticleSystem> BloodParticles;
  engine::Handle<engine::CharacterController> characterController;
  float knockbackTimer = 0.f;
  engine::Vector3 knockbackVelocity;
  float maxHealth = 100.f;
  bool isRespawning = false;

  // A force of 0 or less selects knockbackForce; a positive one replaces it for this hit.
  void TakeDamage(float dmg, engine::Vector3 attackerPos, DamageSource source, float force);
  void StartKnockback();
  void Die();
  static constexpr engine::Method<PlayerHealth> kStartKnockback =
      engine::Bind<&PlayerHealth::StartKnockback>("StartKnockback");
  static constexpr engine::Method<PlayerHealth> kDie = engine::Bind<&PlayerHealth::Die>("Die");
  engine::MethodList Methods() const override;

  void Update() override;

 protected:
  void Start() override;
};
