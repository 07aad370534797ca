#pragma once
// Engine-private: world-space geometry gathered from the navigation sources of a scene.
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

// A box after the object's transform: a parallelepiped given by its centre and the three
// half-edge vectors (skew from non-uniform scale under rotation is kept exact).
struct NavSolidBox {
  Vector3 center;
  Vector3 halfEdges[3];
  bool operator==(const NavSolidBox&) const = default;
};

struct NavMeshBuildInput {
  std::vector<NavSolidBox> walkableBoxes;  // solid; their top faces walkable by slope
  std::vector<Vector3> walkableVertices;
  std::vector<int> walkableTriangles;  // index triples into walkableVertices
  std::vector<Vector3> obstacleVertices;
  std::vector<int> obstacleTriangles;
  std::vector<NavSolidBox> obstacleBoxes;

  bool HasWalkable() const { return !walkableTriangles.empty() || !walkableBoxes.empty(); }
  bool operator==(const NavMeshBuildInput&) const = default;
};

}  // namespace engine::detail
