/*
 * Runs the guardian's cycle of sleeping, waking, attacking and returning home. A theft starts a
 * coroutine that waits out wakeDelay and then calls StartAttack; from there Update runs the chase
 * or the walk home, one step per frame. A strike is split in two: OnHitPlayer marks it and
 * schedules ApplyDamageAndStealLogic, which either sends the guardian home or lets it go on
 * chasing. GoToSleep closes the cycle and makes it ready for the next theft.
 */
#include "game/opponents/SleepingBrainrotGuardian.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/PlayerHealth.h"

engine::MethodList SleepingBrainrotGuardian::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kApplyDamageAndStealLogic};
  return list;
}

void SleepingBrainrotGuardian::Say(const char* text) { engine::Log::Info(gameObject().name() + text); }

void SleepingBrainrotGuardian::ShowSleep(bool on) {
  if (engine::GameObject* p = SleepingParticles.Get()) p->SetActive(on);
}

void SleepingBrainrotGuardian::Awake() {
  // Fixed once here, so moving homePoint later does not move the guardian's home.
  homePosition = homePoint ? homePoint->position() : transform().position();
  if (engine::Animator* a = anim.Get()) {
    a->SetBool(sleepBool, true);
    a->SetFloat(speedParam, 0.f);
    ShowSleep(true);
  }
}

void SleepingBrainrotGuardian::OnGuardedBrainrotStolen(BrainrotSteal&) {
  // Further thefts are ignored from the first one until GoToSleep clears the flag, so two wake-up
  // sequences cannot overlap.
  if (hasBeenTriggered) return;
  hasBeenTriggered = true;
  Say(": Guarded brainrot stolen! Waking up...");
  StartRoutine(StartWakeUpSequence());
}

engine::Routine SleepingBrainrotGuardian::StartWakeUpSequence() {
  currentState = GuardianState::WakingUp;
  if (engine::Animator* a = anim.Get()) a->SetBool(sleepBool, false);
  ShowSleep(false);
  // Suspends only this routine; meanwhile the state is WakingUp, for which Update has no step.
  co_await engine::WaitForSeconds{wakeDelay};
  StartAttack();
}

void SleepingBrainrotGuardian::StartAttack() {
  currentState = GuardianState::Attacking;
  hasHitPlayerOnce = false;
  if (engine::NavMeshAgent* a = agent.Get()) {
    // Needed for an agent that starts out disabled: Update returns early until it is enabled.
    a->SetEnabled(true);
    a->SetIsStopped(false);
    a->SetSpeed(moveSpeed);
  }
  if (engine::Animator* an = anim.Get()) an->SetFloat(speedParam, runSpeedValue);
  Say(": Attacking player!");
}

void SleepingBrainrotGuardian::Update() {
  engine::NavMeshAgent* a = agent.Get();
  if (!a || !a->enabled()) return;
  if (currentState == GuardianState::Attacking) AttackStep();
  else if (currentState == GuardianState::ReturningHome) ReturnStep();
}

void SleepingBrainrotGuardian::AttackStep() {
  engine::Transform* p = player.Get();
  engine::NavMeshAgent* a = agent.Get();
  if (!p || !a->isOnNavMesh()) return;
  const float d = engine::Vector3::Distance(transform().position(), p->position());
  // With the defaults the chase is given up beyond 8 units, measured from the guardian to the
  // player and not from its home.
  if (d > chaseRange) {
    StartReturnHomeAndSleep();
    return;
  }
  a->SetIsStopped(false);
  a->SetSpeed(moveSpeed);
  a->SetDestination(p->position());
  // The flag keeps one strike from being scheduled again each frame: at 60 frames per second the
  // 0.3 s damage delay spans about 18 frames.
  if (d <= attackRange && !hasHitPlayerOnce) OnHitPlayer();
}

void SleepingBrainrotGuardian::OnHitPlayer() {
  if (hasHitPlayerOnce) return;
  hasHitPlayerOnce = true;
  Say(": Hit player!");
  if (engine::NavMeshAgent* a = agent.Get()) a->SetIsStopped(true);
  if (engine::Animator* an = anim.Get()) an->SetFloat(speedParam, 0.f);
  Invoke(kApplyDamageAndStealLogic, damageDelay);
}

void SleepingBrainrotGuardian::ApplyDamageAndStealLogic() {
  if (engine::Transform* p = player.Get())
    if (auto* health = p->gameObject().GetComponent<PlayerHealth>())
      health->TakeDamage(static_cast<float>(damage), transform().position(), PlayerHealth::DamageSource::Enemy, 150.f);
  GameManagerSteal* hub = GameManagerSteal::instance.Get();
  // The hub's result decides what follows: true means a brainrot was taken back and the guardian
  // goes home, while false or no hub resumes the attack.
  if (hub && hub->OnPlayerCaughtWhileCarryingStolenBrainrot()) {
    Say(": Stole back brainrot, returning home.");
    StartReturnHomeAndSleep();
    return;
  }
  Say(": No stolen brainrot, continuing chase.");
  // Cleared so that AttackStep can strike again once the player is in range.
  hasHitPlayerOnce = false;
  currentState = GuardianState::Attacking;
  if (engine::NavMeshAgent* a = agent.Get()) {
    a->SetIsStopped(false);
    a->SetSpeed(moveSpeed);
  }
  if (engine::Animator* an = anim.Get()) an->SetFloat(speedParam, runSpeedValue);
}

void SleepingBrainrotGuardian::StartReturnHomeAndSleep() {
  currentState = GuardianState::ReturningHome;
  hasHitPlayerOnce = false;
  if (engine::NavMeshAgent* a = agent.Get()) {
    a->SetIsStopped(false);
    a->SetSpeed(moveSpeed);
  }
  if (engine::Animator* an = anim.Get()) {
    an->SetBool(sleepBool, false);
    an->SetFloat(speedParam, runSpeedValue);
    ShowSleep(false);
  }
}

void SleepingBrainrotGuardian::ReturnStep() {
  engine::NavMeshAgent* a = agent.Get();
  if (!a->isOnNavMesh()) return;
  a->SetIsStopped(false);
  a->SetSpeed(moveSpeed);
  a->SetDestination(homePosition);
  // Distance counts only once the path is computed; otherwise a stale value could put the guardian
  // to sleep far from home.
  if (!a->pathPending() && a->remainingDistance() <= 0.1f) GoToSleep();
}

void SleepingBrainrotGuardian::GoToSleep() {
  // From here a new theft can wake the guardian again.
  hasBeenTriggered = false;
  hasHitPlayerOnce = false;
  currentState = GuardianState::Sleeping;
  if (engine::NavMeshAgent* a = agent.Get()) {
    a->SetIsStopped(true);
    a->ResetPath();
  }
  if (engine::Animator* an = anim.Get()) {
    an->SetFloat(speedParam, 0.f);
    an->SetBool(sleepBool, true);
    ShowSleep(true);
  }
  Say(": Returned home and sleeping again.");
}
