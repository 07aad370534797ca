#pragma once
// A guard's reaction to the player's weapon: health drops, the body is pushed away and the
// navigation agent takes over again after the knock-back. Guards do not die.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

class EnemyHealth : public engine::Behaviour {
 public:
  float health = 50.f;
  engine::Handle<engine::Animator> anim;
  float knockbackForce = 5.f;
  float knockbackDuration = 0.3f;
  engine::Handle<engine::Rigidbody> rb;
  engine::Handle<engine::NavMeshAgent> agent;
  float knockbackTimer = 0.f;

  void TakeDamage(float dmg, engine::Vector3 attackerPos);
  void ResumeAgent();
  static constexpr engine::Method<EnemyHealth> kResumeAgent = engine::Bind<&EnemyHealth::ResumeAgent>("ResumeAgent");
  engine::MethodList Methods() const override;

  void Update() override;

 protected:
  void Start() override;

 private:
  // World time at which the latest hit's knock-back ends: the time its ResumeAgent is due.
  double knockbackEnds_ = 0;
};
