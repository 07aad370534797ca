#include "game/opponents/EnemyHealth.h"

#include "engine/animation/Animator.h"
#include "engine/core/FrameClock.h"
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
  knockbackEnds_ = world().time().time + static_cast<double>(knockbackDuration);
  Invoke(kResumeAgent, knockbackDuration);
}

void EnemyHealth::Update() {
  engine::NavMeshAgent* a = agent.Get();
  if (knockbackTimer > 0.f) {
    // Counted down on the clock the delayed ResumeAgent is due by, not by summing frame
    // times: a float remainder would switch the agent off again the frame after the resume
    // at some frame times. Within the clock's tolerance for due calls the time is up.
    const double left = knockbackEnds_ - world().time().time;
    knockbackTimer = left > engine::FrameClock::kEpsilon ? static_cast<float>(left) : 0.f;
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
