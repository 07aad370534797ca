/*
 * Drives a guard through patrol, chase and attack. Each Update first sets the agent's speeds for
 * the current state, then runs that state's step, which may change the state for the next frame.
 * An attack runs on delayed calls: DoAttack schedules PlayerAttacked, which schedules
 * BackToChaseAndChasePlayer, which resumes the chase. An alarm can put the guard into Chase from
 * any state.
 */
#include "game/opponents/AIController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/PlayerHealth.h"

using engine::Vector3;

engine::MethodList AIController::Methods() const {
  // Static, so the array outlives the call that returns it.
  static constexpr const engine::MethodRef* list[] = {&kPlayerAttacked, &kBackToChaseAndChasePlayer};
  return list;
}

bool AIController::AgentReady() const {
  const engine::NavMeshAgent* a = agent.Get();
  return a && a->enabled() && a->isOnNavMesh();
}

void AIController::Start() {
  agent = GetComponent<engine::NavMeshAgent>();
  anim = GetComponent<engine::Animator>();
  if (!player)
    if (engine::GameObject* p = world().FindWithTag("Player")) player = &p->transform();
  // A guard placed slightly off the mesh is moved to a mesh point within 2 units. If there is none
  // it stays where it is, and the AgentReady checks keep it from patrolling or chasing.
  if (engine::NavMeshAgent* a = agent.Get(); a && !a->isOnNavMesh()) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(transform().position(), hit, 2.f, engine::NavMesh::AllAreas))
      a->Warp(hit.position);
    else
      engine::Log::Warning(gameObject().name() + ": No NavMesh under AI within 2 units!");
  }
  GoToNextWaypoint();
}

void AIController::GoToNextWaypoint() {
  engine::NavMeshAgent* a = agent.Get();
  if (!a || !a->isOnNavMesh() || waypoints.empty()) return;
  // The pick is random, so the same waypoint may come up twice running. An empty handle leaves the
  // destination as it was.
  engine::Transform* wp = waypoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(waypoints.size())))].Get();
  a->SetIsStopped(false);
  if (wp) a->SetDestination(wp->position());
}

void AIController::Update() {
  engine::NavMeshAgent* a = agent.Get();
  engine::Animator* an = anim.Get();
  if (!a || !an) return;
  switch (state) {
    case State::Patrol: a->SetSpeed(0.3f), a->SetAcceleration(3.f), a->SetAngularSpeed(80.f); break;
    case State::Chase: a->SetSpeed(0.75f), a->SetAcceleration(4.5f), a->SetAngularSpeed(100.f); break;
    case State::Attack: a->SetSpeed(0.f), a->SetAcceleration(0.f), a->SetAngularSpeed(0.f); break;
  }
  switch (state) {
    case State::Patrol: Patrol(); break;
    case State::Chase: Chase(); break;
    case State::Attack:
      FacePlayer();
      // Makes up for a return that came while the agent was unusable; without it no further call
      // would be due to end the Attack state.
      if (returnOwed_ && AgentReady()) BackToChaseAndChasePlayer();
      break;
  }
  // Both moving states send the same 0.75 whatever the agent's real speed; IsChasing is what tells
  // them apart.
  an->SetFloat("Speed", state == State::Patrol || state == State::Chase ? 0.75f : 0.f);
  an->SetBool("IsChasing", state == State::Chase);
}

void AIController::Patrol() {
  if (!AgentReady()) return;
  engine::NavMeshAgent* a = agent.Get();
  // While a path is still being computed the remaining distance does not yet describe it, so
  // pathPending is tested first.
  if (!a->pathPending() && a->remainingDistance() < 0.5f) GoToNextWaypoint();
  if (engine::Transform* p = player.Get();
      p && Vector3::Distance(transform().position(), p->position()) <= chaseRange) {
    state = State::Chase;
    engine::Log::Info("AI \u2192 Chase start");
  }
}

void AIController::Chase() {
  engine::Transform* p = player.Get();
  if (!AgentReady() || !p) return;
  const float d = Vector3::Distance(transform().position(), p->position());
  if (d > chaseRange) {
    state = State::Patrol;
    GoToNextWaypoint();
  } else if (d <= attackRange) {
    // While the cooldown runs, a guard in range gets no new order and keeps its last destination.
    // With the defaults a swing takes 0.4 + 1 = 1.4 s of the 2 s cooldown, so about 0.6 s of chase
    // follows before the next one.
    if (engine::Time::time() - lastAttackTime >= attackCooldown) {
      state = State::Attack;
      DoAttack();
    }
  } else {
    const Vector3 toPlayer = (p->position() - transform().position()).Normalized();
    agent->SetIsStopped(false);
    // Aims short of the player but inside attackRange: 3 * 0.8 = 2.4 units away, so a guard that
    // arrives is close enough to strike.
    agent->SetDestination(p->position() - toPlayer * (attackRange * 0.8f));
  }
}

void AIController::FacePlayer() {
  engine::Transform* p = player.Get();
  if (!p) return;
  Vector3 dir = (p->position() - transform().position()).Normalized();
  // Flattened so the guard turns only about the vertical axis. If the player is almost straight
  // above or below, hardly any horizontal direction is left and the turn is skipped.
  dir.y = 0.f;
  if (dir.x * dir.x + dir.z * dir.z > 0.001f)
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), engine::Quaternion::LookRotation(dir),
                                                      engine::Time::deltaTime() * 10.f));
}

void AIController::DoAttack() {
  if (!player || !agent || !agent->isOnNavMesh()) return;
  lastAttackTime = engine::Time::time();
  returnOwed_ = false;  // this swing schedules its own return
  agent->SetIsStopped(true);
  FacePlayer();
  if (engine::Animator* an = anim.Get()) an->SetTrigger("Attack");
  Invoke(kPlayerAttacked, 0.4f);
}

void AIController::PlayerAttacked() {
  if (engine::Transform* p = player.Get())
    if (auto* health = p->gameObject().GetComponent<PlayerHealth>())
      health->TakeDamage(10.f, transform().position(), PlayerHealth::DamageSource::Enemy, 150.f);
  if (GameManagerSteal* hub = GameManagerSteal::instance.Get()) hub->OnPlayerCaughtWhileCarryingStolenBrainrot();
  Invoke(kBackToChaseAndChasePlayer, 1.f);
}

void AIController::BackToChaseAndChasePlayer() {
  engine::Transform* p = player.Get();
  returnOwed_ = false;
  // An alarm during the swing has already set Chase; this late call must then leave the alarm's
  // destination alone.
  if (!p || state != State::Attack) return;
  if (!AgentReady()) {
    returnOwed_ = true;
    return;
  }
  state = State::Chase;
  agent->SetIsStopped(false);
  agent->SetDestination(p->position());
}

void AIController::OnAlarmTriggered(engine::Vector3 location) {
  if (!AgentReady()) return;
  state = State::Chase;
  agent->SetIsStopped(false);
  agent->SetDestination(location);
}
