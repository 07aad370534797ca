/*
 * Applies a hit as lost health, sound, blood and a short push away from the attacker. TakeDamage
 * stores the push, and Update spends it over the next frames with the movement controller
 * disabled, then enables the controller again.
 */
#include "game/gameplay/PlayerHealth.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/SoundsManager.h"
#include "game/gameplay/Trailhead/ThirdPersonController.h"

namespace {
// The usual default text of a float: up to seven significant digits, no trailing zeros.
std::string FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}
}  // namespace

engine::MethodList PlayerHealth::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kStartKnockback, &kDie};
  return list;
}

void PlayerHealth::Start() {
  anim = GetComponent<engine::Animator>();
  controller = GetComponent<Trailhead::ThirdPersonController>();
  characterController = GetComponent<engine::CharacterController>();
}

void PlayerHealth::TakeDamage(float dmg, engine::Vector3 attackerPos, DamageSource, float force) {
  if (SoundsManager* sounds = SoundsManager::instance.Get()) {
    sounds->PlaySound(sounds->attack);
    sounds->PlaySound(sounds->hit);
  }
  health -= dmg;
  engine::Log::Info("Player Health: " + FloatText(health));
  if (engine::ParticleSystem* blood = BloodParticles.Get()) blood->Play();
  // The direction is normalized with its height and then flattened, so a hit from above or below
  // pushes less: (0.6, 0.8, 0) at speed 3 gives (1.8, 0, 0).
  const engine::Vector3 direction = (transform().position() - attackerPos).Normalized();
  const float speed = force > 0.f ? force : knockbackForce;
  knockbackVelocity = {direction.x * speed, 0.f, direction.z * speed};
  if (engine::Animator* a = anim.Get()) {
    a->ResetTrigger("Hit");
    a->SetTrigger("Hit");
  }
  knockbackTimer = knockbackDuration;
}

// Restarts only the timer; the push reuses whatever velocity is left.
void PlayerHealth::StartKnockback() { knockbackTimer = knockbackDuration; }

void PlayerHealth::Die() {
  engine::Log::Info("Player Died!");
  if (engine::Animator* a = anim.Get()) a->SetTrigger("Die");
  if (auto* c = controller.Get()) c->SetEnabled(false);
  // Update would switch a disabled controller back on, so this component is disabled too.
  SetEnabled(false);
}

void PlayerHealth::Update() {
  Trailhead::ThirdPersonController* c = controller.Get();
  if (knockbackTimer > 0.f) {
    const float dt = engine::Time::deltaTime();
    knockbackTimer -= dt;
    // The limit of 4 applies to this step, not to the stored velocity. The decay factor below is
    // clamped so that a long frame stops the push instead of reversing it.
    const engine::Vector3 step = engine::Vector3::ClampMagnitude(knockbackVelocity, 4.f);
    if (engine::CharacterController* cc = characterController.Get()) cc->Move(step * dt);
    knockbackVelocity = knockbackVelocity * (1.f - std::clamp(dt * knockbackDecay, 0.f, 1.f));
    if (c) c->SetEnabled(false);
  } else if (c && !c->enabled()) {
    c->SetEnabled(true);
  }
}
