/*
 * Wraps one baked mesh with the query object and crowd that work on it, and answers nearest-point,
 * path and corner queries. A caller usually snaps its points to polygons with Nearest or Sample,
 * passes those references to FindPath for a corridor, and gives the corridor to StraightPath for
 * corners. The query methods use query_ unchecked, so ok() must hold before they are called.
 * FindPath searches with the node pool inside query_, which makes the object unfit for use by
 * several threads at once, even through const methods.
 */
#include "engine/navigation/detail/NavMeshRuntime.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace engine::detail {
namespace {

// Size of the query's search node pool. A search that runs out of nodes ends with a partial path.
constexpr int kQueryNodes = 8192;
constexpr int kMaxCorners = 512;

// Keeps the polygon point closest to a centre by true 3D distance.
class ClosestBy3D final : public dtPolyQuery {
 public:
  ClosestBy3D(const dtNavMeshQuery& query, const float* center) : query_(query) { dtVcopy(center_, center); }
  // Detour may deliver the polygons in several batches, so the best result is kept in members
  // between calls. On equal distances the first polygon found stays.
  void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
      const float d2 = dtVdistSqr(center_, closest);
      if (d2 < bestDistSqr) {
        bestDistSqr = d2;
        bestRef = refs[i];
        dtVcopy(best, closest);
      }
    }
  }
  float bestDistSqr = INFINITY;
  // Stays 0 when no polygon was usable; Sample tests for that.
  dtPolyRef bestRef = 0;
  float best[3] = {0, 0, 0};

 private:
  const dtNavMeshQuery& query_;
  float center_[3];
};

}  // namespace

// A part that cannot be created or initialised is left null, and ok() then returns false. The mesh
// is declared before the query and crowd, which point into it, so it is destroyed after them.
NavMeshRuntime::NavMeshRuntime(NavMeshPtr mesh, int polygons, const NavMeshBuildSettings& s)
    : mesh_(std::move(mesh)), agentFilter_(Filter(-1)), polygons_(polygons) {
  if (!mesh_) return;
  query_.reset(dtAllocNavMeshQuery());
  if (query_ && dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) query_.reset();
  crowd_.reset(dtAllocCrowd());
  if (crowd_ && !crowd_->init(s.maxAgents, s.maxAgentRadius, mesh_.get())) crowd_.reset();
  if (!crowd_) return;
  // One avoidance profile of medium quality for every agent.
  dtObstacleAvoidanceParams params;
  // Starts from the library's own profile so that the fields not set below keep valid values.
  std::memcpy(&params, crowd_->getObstacleAvoidanceParams(0), sizeof(params));
  params.velBias = 0.5f;
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &params);
}

// Only the low 16 bits count, as polygon flags are that wide: -1 accepts any flag, while 2 matches
// nothing in a mesh from NavMeshBuilder::Bake, which sets flag 1.
dtQueryFilter NavMeshRuntime::Filter(int areaMask) {
  dtQueryFilter f;
  f.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
  f.setExcludeFlags(0);
  return f;
}

bool NavMeshRuntime::Nearest(Vector3 p, Vector3 halfExtents, const dtQueryFilter& filter, dtPolyRef& ref,
                             Vector3& out) const {
  float c[3], e[3], n[3];
  ToDt(p, c);
  ToDt(halfExtents, e);
  ref = 0;
  // Finding nothing in the box is a success with reference 0, so both are tested. On failure out
  // is left as it was.
  if (dtStatusFailed(query_->findNearestPoly(c, e, &filter, &ref, n)) || !ref) return false;
  out = FromDt(n);
  return true;
}

bool NavMeshRuntime::Sample(Vector3 p, float radius, const dtQueryFilter& filter, dtPolyRef& ref,
                            Vector3& out, float& distance) const {
  float c[3];
  ToDt(p, c);
  // The box encloses the search sphere, and the cap keeps an infinite radius usable.
  const float r = std::min(radius, 1.0e6f);
  const float e[3] = {r, r, r};
  ClosestBy3D closest(*query_, c);
  if (dtStatusFailed(query_->queryPolygons(c, e, &filter, &closest)) || !closest.bestRef) return false;
  const float d = std::sqrt(closest.bestDistSqr);
  // The box's corners reach past the sphere: with radius 2, a point 1.5 away on both x and z is in
  // the box but 2.12 from p, and is refused.
  if (!(d <= radius)) return false;
  ref = closest.bestRef;
  out = FromDt(closest.best);
  distance = d;
  return true;
}

// Returns Invalid with polys empty when no corridor exists. Otherwise polys runs from startRef to
// the polygon that holds reached.
NavMeshPathStatus NavMeshRuntime::FindPath(dtPolyRef startRef, Vector3 start, dtPolyRef endRef, Vector3 end,
                                           const dtQueryFilter& filter, std::vector<dtPolyRef>& polys,
                                           Vector3& reached) const {
  float s[3], t[3];
  ToDt(start, s);
  ToDt(end, t);
  polys.resize(kMaxPathPolys);
  int count = 0;
  const dtStatus status =
      query_->findPath(startRef, endRef, s, t, &filter, polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count <= 0) {
    polys.clear();
    return NavMeshPathStatus::Invalid;
  }
  polys.resize(static_cast<size_t>(count));
  // Both tests are needed for a complete path: a search cut short by the node pool or by
  // kMaxPathPolys also reports success.
  if (polys.back() == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT)) {
    reached = end;
    return NavMeshPathStatus::Complete;
  }
  // The search stops at the polygon whose way in lies nearest the goal, which need not hold
  // the reachable point nearest to it: look through everything reachable instead.
  dtPolyRef nearestRef = 0;
  Vector3 nearest;
  if (NearestReachable(startRef, end, filter, endRef, nearestRef, nearest)) {
    float goal[3];
    ToDt(nearest, goal);
    std::vector<dtPolyRef> again(kMaxPathPolys);
    int n = 0;
    const dtStatus st = query_->findPath(startRef, nearestRef, s, goal, &filter, again.data(), &n, kMaxPathPolys);
    // Accepted only if it really ends in the chosen polygon; otherwise the first corridor, still
    // in polys, is used.
    if (dtStatusSucceed(st) && n > 0 && again[static_cast<size_t>(n) - 1] == nearestRef) {
      again.resize(static_cast<size_t>(n));
      polys = std::move(again);
      reached = nearest;
      return NavMeshPathStatus::Partial;
    }
  }
  // The goal is reachable but too far for one search, or the search above failed: end as near
  // as this search came.
  float closest[3];
  if (dtStatusFailed(query_->closestPointOnPoly(polys.back(), t, closest, nullptr))) {
    polys.clear();
    return NavMeshPathStatus::Invalid;
  }
  reached = FromDt(closest);
  return NavMeshPathStatus::Partial;
}

// Floods outward from startRef over polygon links, measuring each polygon against goal. It keeps
// its own list and set, so the query's node limit does not apply, but the cost grows with the size
// of the connected area. On false, ref and out may hold leftovers.
bool NavMeshRuntime::NearestReachable(dtPolyRef startRef, Vector3 goal, const dtQueryFilter& filter,
                                      dtPolyRef goalRef, dtPolyRef& ref, Vector3& out) const {
  const dtNavMesh& mesh = *query_->getAttachedNavMesh();
  float g[3];
  ToDt(goal, g);
  std::vector<dtPolyRef> open{startRef};
  std::unordered_set<dtPolyRef> seen{startRef};
  float bestDistSqr = INFINITY;
  ref = 0;
  while (!open.empty()) {
    const dtPolyRef cur = open.back();
    open.pop_back();
    if (cur == goalRef) return false;  // reachable after all
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(cur, g, closest, nullptr))) {
      const float d2 = dtVdistSqr(closest, g);
      if (d2 < bestDistSqr) {
        bestDistSqr = d2;
        ref = cur;
        out = FromDt(closest);
      }
    }
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // Skips validation, which holds because each reference comes from startRef or from a link in
    // the mesh.
    mesh.getTileAndPolyByRefUnsafe(cur, &tile, &poly);
    for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
      const dtPolyRef next = tile->links[i].ref;
      if (!next || seen.count(next)) continue;
      const dtMeshTile* nextTile = nullptr;
      const dtPoly* nextPoly = nullptr;
      mesh.getTileAndPolyByRefUnsafe(next, &nextTile, &nextPoly);
      // The filter's own test (the library keeps it out of line).
      if (!(nextPoly->flags & filter.getIncludeFlags()) || (nextPoly->flags & filter.getExcludeFlags())) continue;
      // Marked when queued rather than when visited, so a polygon with several neighbours enters
      // the list once.
      seen.insert(next);
      open.push_back(next);
    }
  }
  return ref != 0;
}

// Corners come back empty if the corridor is empty or the query fails. Detour clamps both ends to
// the first and last polygon, so the outer corners can differ from start and end.
void NavMeshRuntime::StraightPath(Vector3 start, Vector3 end, const dtPolyRef* polys, int count,
                                  std::vector<Vector3>& corners) const {
  corners.clear();
  if (!polys || count <= 0) return;
  float s[3], t[3];
  ToDt(start, s);
  ToDt(end, t);
  std::vector<float> pts(kMaxCorners * 3);
  int n = 0;
  // A path with more than kMaxCorners corners still counts as success and is cut at that number.
  if (dtStatusFailed(
          query_->findStraightPath(s, t, polys, count, pts.data(), nullptr, nullptr, &n, kMaxCorners)))
    return;
  corners.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) corners.push_back(FromDt(&pts[static_cast<size_t>(i) * 3]));
}

}  // namespace engine::detail
