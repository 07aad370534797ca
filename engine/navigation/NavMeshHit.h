#pragma once
// Result of NavMesh::SamplePosition.
#include "engine/core/Math.h"

namespace engine {

struct NavMeshHit {
  Vector3 position;                  // the nearest mesh point
  float distance = Mathf::Infinity;  // 3D distance from the query point
  bool hit = false;
  int mask = 0;  // area bits of the polygon found (bit 0: the walkable area)
};

}  // namespace engine
