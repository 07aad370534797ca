/*
 * Forwards the static queries to the navigation system of the current world; without a world they
 * reset the result and return false.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

const NavigationSystem* Current() {
  World* w = World::CurrentOrNull();
  return w ? &NavigationSystem::Of(*w) : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) {
  const NavigationSystem* sys = Current();
  if (!sys) {
    hit = NavMeshHit{};
    return false;
  }
  return sys->SamplePosition(point, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
  const NavigationSystem* sys = Current();
  if (!sys) {
    path.Clear();
    return false;
  }
  return sys->CalculatePath(from, to, areaMask, path);
}

bool NavMesh::IsBaked() {
  const World* w = World::CurrentOrNull();
  // Uses GetSystem and takes null to mean not baked, whereas Current goes through
  // NavigationSystem::Of.
  const NavigationSystem* sys = w ? w->GetSystem<NavigationSystem>() : nullptr;
  return sys && sys->HasMesh();
}

}  // namespace engine
