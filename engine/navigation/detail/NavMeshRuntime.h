#pragma once
// Engine-private: one baked mesh with its query object and the crowd that moves the agents.
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/detail/DetourHandles.h"

namespace engine::detail {

// How far an agent's position or destination may be from the mesh to be snapped onto it.
inline constexpr Vector3 kSnapHalfExtents{1.0f, 1.5f, 1.0f};
// Longest corridor an agent or a path query keeps, in polygons.
inline constexpr int kMaxPathPolys = 1024;

inline void ToDt(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline Vector3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

class NavMeshRuntime {
 public:
  NavMeshRuntime(NavMeshPtr mesh, int polygons, const NavMeshBuildSettings& settings);
  NavMeshRuntime(const NavMeshRuntime&) = delete;
  NavMeshRuntime& operator=(const NavMeshRuntime&) = delete;

  bool ok() const { return mesh_ && query_ && crowd_; }
  int polygons() const { return polygons_; }
  dtNavMeshQuery& query() const { return *query_; }
  dtCrowd& crowd() const { return *crowd_; }
  // Every polygon the agents may use (the crowd's filter 0 is the same).
  const dtQueryFilter& agentFilter() const { return agentFilter_; }
  static dtQueryFilter Filter(int areaMask);

  // The mesh point nearest to p inside a box of the given half-extents (Detour's measure).
  bool Nearest(Vector3 p, Vector3 halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
               Vector3& out) const;
  // The mesh point with the least 3D distance from p, if that distance is at most radius.
  bool Sample(Vector3 p, float radius, const dtQueryFilter& filter, dtPolyRef& ref, Vector3& out,
              float& distance) const;
  // Polygon corridor from start to end; reached is where it ends: end itself when complete,
  // else the reachable point nearest to end.
  NavMeshPathStatus FindPath(dtPolyRef startRef, Vector3 start, dtPolyRef endRef, Vector3 end,
                             const dtQueryFilter& filter, std::vector<dtPolyRef>& polys,
                             Vector3& reached) const;
  // Corners of the string-pulled path through a corridor, start and end included.
  void StraightPath(Vector3 start, Vector3 end, const dtPolyRef* polys, int count,
                    std::vector<Vector3>& corners) const;

 private:
  // The point nearest to goal on the polygons reachable from startRef; false when goalRef is
  // among them or nothing is reachable.
  bool NearestReachable(dtPolyRef startRef, Vector3 goal, const dtQueryFilter& filter, dtPolyRef goalRef,
                        dtPolyRef& ref, Vector3& out) const;

  NavMeshPtr mesh_;
  NavQueryPtr query_;
  CrowdPtr crowd_;
  dtQueryFilter agentFilter_;
  int polygons_ = 0;
};

}  // namespace engine::detail
