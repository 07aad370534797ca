#pragma once
// Queries on the navigation mesh of the current world (World::Current()), through
// NavigationSystem::Of. Without a world or a baked mesh every query fails.
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // The mesh point nearest to point by 3D distance, when that distance is at most maxDistance.
  static bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
  // Plans from the mesh point near from to the one near to (each snapped within 1 unit sideways
  // and 1.5 up or down). True for a complete or partial path; corners run from start to end.
  static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
  // The current world has a baked mesh (never bakes by itself).
  static bool IsBaked();
};

}  // namespace engine
