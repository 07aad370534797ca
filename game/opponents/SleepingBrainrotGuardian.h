/*
 * Declares the guardian's states, tuning values and shared flags. The public entry point is
 * OnGuardedBrainrotStolen; ApplyDamageAndStealLogic is public and bound to a name so that it can
 * run as a delayed call, and the remaining steps are private.
 */
#pragma once
// A guardian asleep beside a guarded brainrot: wakes when it is stolen, chases the player,
// strikes, takes the brainrot back and walks home to sleep again.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine
class BrainrotSteal;

class SleepingBrainrotGuardian : public engine::Behaviour {
 public:
  enum class GuardianState { Sleeping = 0, WakingUp = 1, Attacking = 2, ReturningHome = 3 };

  // The class never looks up agent, anim or player itself, so they have to be assigned from
  // outside. Without an agent Update does nothing.
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::Transform> player;
  std::string speedParam = "Speed";
  std::string sleepBool = "sleep";
  float wakeDelay = 0.8f;
  float moveSpeed = 4.f;
  // Has to stay below chaseRange, because AttackStep tests for giving up before it tests for a
  // strike.
  float attackRange = 1.5f;
  float chaseRange = 8.f;
  float runSpeedValue = 1.f;
  float damageDelay = 0.3f;
  int damage = 10;
  engine::Handle<engine::Transform> homePoint;
  engine::Vector3 homePosition;
  engine::Handle<engine::GameObject> SleepingParticles;
  GuardianState currentState = GuardianState::Sleeping;
  bool hasBeenTriggered = false;
  // True from the moment a strike is scheduled until its damage is applied, or until the guardian
  // turns home.
  bool hasHitPlayerOnce = false;

  void OnGuardedBrainrotStolen(BrainrotSteal& stolen);
  void ApplyDamageAndStealLogic();
  static constexpr engine::Method<SleepingBrainrotGuardian> kApplyDamageAndStealLogic =
      engine::Bind<&SleepingBrainrotGuardian::ApplyDamageAndStealLogic>("ApplyDamageAndStealLogic");
  engine::MethodList Methods() const override;

  void Update() override;

 protected:
  void Awake() override;

 private:
  engine::Routine StartWakeUpSequence();
  void StartAttack();
  void AttackStep();
  void OnHitPlayer();
  void ReturnStep();
  void StartReturnHomeAndSleep();
  void GoToSleep();
  void Say(const char* text);
  void ShowSleep(bool on);
};
