/*
 * Keeps a brainrot wandering around the player: when the timer runs out or the current path is
 * finished, Update picks a random mesh point near him and restarts the timer. Touching the player
 * is handled apart from this, in the collision callback, and deals damage.
 */
#include "game/opponents/BrainrotFollower.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/PathArrival.h"
#include "game/gameplay/PlayerHealth.h"

void BrainrotFollower::Start() {
  agent = GetComponent<engine::NavMeshAgent>();
  if (engine::NavMeshAgent* a = agent.Get()) a->SetUpdateRotation(true);
  timer = moveDelay;
}

bool BrainrotFollower::Arrived() const {
  const engine::NavMeshAgent* a = agent.Get();
  return a && HasArrivedOnPath(*a);
}

bool BrainrotFollower::GetRandomPointNearPlayer(engine::Vector3& out) const {
  const engine::Transform* p = player.Get();
  if (!p) return false;
  const engine::Vector3 center = p->position();
  const engine::Vector3 candidate = center + engine::Random::InsideUnitSphere() * followRadius;
  engine::NavMeshHit hit;
  // The candidate lies up to followRadius from the player and the search may shift it as far
  // again, so with the default 5 the result can be up to 10 units away.
  if (!engine::NavMesh::SamplePosition(candidate, hit, followRadius, engine::NavMesh::AllAreas)) return false;
  engine::Vector3 point = hit.position;
  const engine::Vector3 away = point - center;
  const float d = away.Magnitude();
  // Pushes a point that is too close outward along its own direction: at distance 0.5 with
  // minDistance 2 it moves to distance 2. The lower bound on d avoids dividing by zero.
  if (d < minDistance && d > 0.00001f) point = center + away / d * minDistance;
  out = point;
  return true;
}

void BrainrotFollower::Update() {
  if (!player) return;
  timer -= engine::Time::deltaTime();
  if (timer <= 0.f || Arrived()) {
    engine::Vector3 target;
    if (engine::NavMeshAgent* a = agent.Get(); a && GetRandomPointNearPlayer(target))
      a->SetDestination(target);
    // Restarted even if no point was found, in which case the old destination stands.
    timer = moveDelay;
  }
}

void BrainrotFollower::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  if (!other || !other->CompareTag("Player")) return;
  if (auto* health = other->gameObject().GetComponent<PlayerHealth>())
    health->TakeDamage(10.f, transform().position(), PlayerHealth::DamageSource::Enemy, 100.f);
  engine::Log::Info("Brainrot collided with player!");
}
