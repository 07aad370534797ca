#pragma once
// A patrolling guard: patrol, chase and attack states on a navigation agent.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

class AIController : public engine::Behaviour {
 public:
  enum class State { Patrol = 0, Chase = 1, Attack = 2 };

  engine::Handle<engine::Transform> player;
  std::vector<engine::Handle<engine::Transform>> waypoints;
  float visionRange = 15.f;
  float chaseRange = 20.f;
  float attackRange = 3.f;
  float attackCooldown = 2.f;
  float chaseTimeout = 2.f;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> anim;
  float lastAttackTime = 0.f;
  State state = State::Patrol;

  void OnAlarmTriggered(engine::Vector3 location);
  void GoToNextWaypoint();
  void PlayerAttacked();
  void BackToChaseAndChasePlayer();
  static constexpr engine::Method<AIController> kPlayerAttacked =
      engine::Bind<&AIController::PlayerAttacked>("PlayerAttacked");
  static constexpr engine::Method<AIController> kBackToChaseAndChasePlayer =
      engine::Bind<&AIController::BackToChaseAndChasePlayer>("BackToChaseAndChasePlayer");
  engine::MethodList Methods() const override;

  void Update() override;

 protected:
  void Start() override;

 private:
  bool AgentReady() const;  // exists, switched on and on the mesh
  // The return to the chase came while the agent was off (a knock-back) or off the mesh: it
  // is made as soon as the agent is back, so the guard never stands in Attack for good.
  bool returnOwed_ = false;
  void Patrol();
  void Chase();
  void FacePlayer();
  void DoAttack();
};
