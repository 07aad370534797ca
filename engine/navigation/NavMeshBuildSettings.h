#pragma once
// How the navigation mesh is baked and how many agents the crowd holds.
// Lengths in world units, angles in degrees. A value that is not finite or out of range is
// replaced by its default at bake time, with a warning.

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.4f;  // walkable area is kept this far from walls and edges
  float agentHeight = 2.0f;  // least free height above a walkable surface
  float agentClimb = 0.4f;   // highest step an agent walks up
  float maxSlope = 45.0f;    // steepest walkable surface
  float cellSize = 0.2f;     // horizontal voxel size
  float cellHeight = 0.1f;   // vertical voxel size
  float maxEdgeLength = 12.0f;
  float maxEdgeError = 1.3f;          // contour simplification, in cells
  float minRegionArea = 2.0f;         // square units; smaller islands are dropped
  float mergeRegionArea = 16.0f;      // square units; smaller regions merge with neighbours
  float detailSampleDistance = 1.2f;  // 0 turns the height detail off
  float detailSampleMaxError = 0.1f;
  int maxAgents = 512;          // crowd capacity, 1..4096
  float maxAgentRadius = 2.0f;  // largest radius the crowd plans avoidance for
  bool operator==(const NavMeshBuildSettings&) const = default;
};

}  // namespace engine
