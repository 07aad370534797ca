#pragma once
// Engine-private: bakes gathered geometry into one Detour navigation mesh with Recast.
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/detail/DetourHandles.h"
#include "engine/navigation/detail/NavMeshBuildInput.h"

namespace engine::detail {

struct NavMeshBakeResult {
  NavMeshPtr mesh;  // null when the bake failed
  int polygons = 0;
  std::string error;  // why it failed
};

class NavMeshBuilder {
 public:
  // Values that are not finite or out of range fall back to their defaults, with a warning.
  static NavMeshBuildSettings Sanitize(const NavMeshBuildSettings& settings);
  // Expects sanitized settings. Walkable triangles count with either winding; walkable boxes
  // are solid with their upward faces walkable by slope; obstacles are solid and never walkable.
  static NavMeshBakeResult Bake(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
  // The baked tile as bytes, and a mesh made anew from such bytes (null when they do not load).
  static std::vector<unsigned char> DataOf(const dtNavMesh& mesh);
  static NavMeshPtr FromData(const std::vector<unsigned char>& data);
};

}  // namespace engine::detail
