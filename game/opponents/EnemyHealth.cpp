#include "game/opponents/EnemyHealth.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

engine::MethodList EnemyHealth::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kResumeAgent};
  return list;
}

void EnemyHealth::Start() {
  rb = GetComponent<engine::Rigidbody>();
  agent = GetComponent<engine::NavMeshAgent>();
}

void EnemyHealth::TakeDamage(float dmg, engine::Vector3 attackerPos) {
  health -= dmg;
  const engine::Vector3 dir = (transform().position() - attackerPos).Normalized();
  if (engine::NavMeshAgent* a = agent.Get()) {
    a->SetIsStopped(true);
    a->SetEnabled(false);
  }
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetIsKinematic(false);
    body->SetVelocity({});
    body->AddForce({dir.x * knockbackForce, knockbackForce * 0.3f, dir.z * knockbackForce}, engine::ForceMode::Impulse);
  }
  if (engine::Animator* an = anim.Get()) an->SetTrigger("Hit");
  knockbackTimer = knockbackDuration;
  Invoke(kResumeAgent, knockbackDuration);
}

void EnemyHealth::Update() {
  engine::NavMeshAgent* a = agent.Get();
  if (knockbackTimer > 0.f) {
    knockbackTimer -= engine::Time::deltaTime();
    if (a) a->SetEnabled(false);
  } else if (a && !a->enabled()) {
    a->SetEnabled(true);
  }
}

void EnemyHealth::ResumeAgent() {
  if (engine::Rigidbody* body = rb.Get()) {
    body->SetVelocity({});
    body->SetIsKinematic(true);
  }
  if (engine::NavMeshAgent* a = agent.Get()) {
    a->SetEnabled(true);
    a->SetIsStopped(false);
  }
}
