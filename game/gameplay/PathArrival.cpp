/*
 * Combines the agent's path state, distance and velocity into one arrival test that changes
 * nothing.
 */
#include "game/gameplay/PathArrival.h"

#include "engine/navigation/NavMeshAgent.h"

bool HasArrivedOnPath(const engine::NavMeshAgent& a) {
  const engine::Vector3 v = a.velocity();
  return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance() &&
         (!a.hasPath() || v.x * v.x + v.y * v.y + v.z * v.z == 0.f);
}
