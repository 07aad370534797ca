/*
 * Turns gathered world-space geometry into a single-tile Detour mesh, and converts such a tile to
 * bytes and back. Bake voxelises triangles through Recast and boxes through its own column test,
 * all into one heightfield. It then filters and erodes the walkable spans and traces them into
 * regions, contours and polygons, which Detour packs into one data block. Each stage reads the one
 * before it, so the order is fixed, and a stage that fails ends the bake with an error text and a
 * null mesh. Settings are expected to have gone through Sanitize first, because Bake divides by
 * the cell sizes without checking them.
 */
#include "engine/navigation/detail/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// Recast reports its own failures through the context; errors become the bake's error.
class BakeContext final : public rcContext {
 public:
  BakeContext() : rcContext(true) {}
  std::string lastError;

 protected:
  // Progress messages are dropped and warnings go to the log. An error overwrites the one before
  // it, so a failing step reports the latest message.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_PROGRESS || !msg) return;
    const std::string text(msg, static_cast<size_t>(std::max(len, 0)));
    if (category == RC_LOG_ERROR)
      lastError = text;
    else
      Log::Warning("NavMesh bake: " + text);
  }
};

// These deleters let unique_ptr release the Recast objects on every early return of Bake, through
// the library's own free calls.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// One solid column of a box over one cell, in voxel heights.
struct Column {
  int x, z;
  // Counted in voxels of height ch up from bmin[1]; smax is the top of the column and lies above
  // smin.
  unsigned short smin, smax;
  unsigned char area;
};

// The same origin, size and cell dimensions that Recast's heightfield gets, so box columns and
// rasterized triangles fall on the same cells.
struct Grid {
  float bmin[3];
  float bmax[3];
  int width, height;
  float cs, ch;
};

// The finite test matters for settings with only a lower bound: an infinite maxEdgeLength passes
// its >= 0 check and is caught here. NaN fails both tests.
void Fix(float& value, float fallback, bool ok, const char* name) {
  if (ok && std::isfinite(value)) return;
  Log::Warning(fmt::format("NavMesh settings: {} {} refused; using {}", name, value, fallback));
  value = fallback;
}

void Expand(Vector3 p, Vector3& lo, Vector3& hi) {
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

void ExpandBox(const NavSolidBox& b, Vector3& lo, Vector3& hi) {
  // The bits of i choose the sign of each half edge, giving the eight corners: i = 5 (binary 101)
  // is centre + e0 - e1 + e2.
  for (int i = 0; i < 8; ++i) {
    Vector3 p = b.center;
    for (int k = 0; k < 3; ++k) p += b.halfEdges[k] * ((i >> k) & 1 ? 1.f : -1.f);
    Expand(p, lo, hi);
  }
}

// The range is tested before the cast because converting an out-of-range double to int is
// undefined. The negated comparison also sends NaN to lo. Values in range are cut toward zero, so
// callers apply floor or ceil first where the direction matters.
int ClampToInt(double v, int lo, int hi) {
  if (!(v >= lo)) return lo;
  if (v > hi) return hi;
  return static_cast<int>(v);
}

// The solid columns of a box: for each cell whose centre line crosses the box, the height
// range inside it. The column's top is walkable when the box is and the face that bounds the
// column from above is no steeper than the slope limit. False for a degenerate box.
bool BoxColumns(const NavSolidBox& box, bool walkable, float cosSlope, const Grid& g,
                std::vector<Column>& out) {
  // The box is treated as three pairs of parallel faces. Each normal is the cross product of the
  // other two half edges, and is left unnormalised; its extent is how far the faces lie from the
  // centre, in the same scale. This also holds for skewed boxes, whose edges are not
  // perpendicular.
  Vector3 normals[3];
  float lengths[3], extents[3];
  for (int i = 0; i < 3; ++i) {
    normals[i] = Vector3::Cross(box.halfEdges[(i + 1) % 3], box.halfEdges[(i + 2) % 3]);
    lengths[i] = normals[i].Magnitude();
    // A zero edge, or two parallel ones, makes a cross product vanish. There is then no face
    // direction to test against, so the box yields no columns.
    if (!(lengths[i] > 1e-12f)) return false;
    extents[i] = std::fabs(Vector3::Dot(normals[i], box.halfEdges[i]));
  }
  // Half the size of the axis-aligned box around the solid; it limits the cells that need testing.
  Vector3 reach;
  for (int k = 0; k < 3; ++k) {
    const Vector3 e = box.halfEdges[k];
    reach += Vector3{std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)};
  }
  // Clamping to -1 and to the grid size first makes the loops empty for a box outside the grid:
  // one far to the left gives x1 = -1, one far to the right gives x0 = width.
  const int x0 =
      std::max(0, ClampToInt(std::floor((box.center.x - reach.x - g.bmin[0]) / g.cs), -1, g.width));
  const int x1 =
      std::min(g.width - 1, ClampToInt(std::floor((box.center.x + reach.x - g.bmin[0]) / g.cs), -1, g.width));
  const int z0 =
      std::max(0, ClampToInt(std::floor((box.center.z - reach.z - g.bmin[2]) / g.cs), -1, g.height));
  const int z1 = std::min(g.height - 1,
                          ClampToInt(std::floor((box.center.z + reach.z - g.bmin[2]) / g.cs), -1, g.height));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      // The line starts at height 0, so the parameters t1 and t2 below are world heights directly.
      const Vector3 p0{g.bmin[0] + (x + 0.5f) * g.cs, 0.f, g.bmin[2] + (z + 0.5f) * g.cs};
      double lo = -std::numeric_limits<double>::infinity();
      double hi = std::numeric_limits<double>::infinity();
      float topNormalY = 0.f;
      bool inside = true;
      for (int i = 0; i < 3 && inside; ++i) {
        const double a = Vector3::Dot(normals[i], p0 - box.center);
        const double b = normals[i].y;
        const double d = extents[i];
        // These faces are vertical, so the centre line runs parallel to them: it lies between them
        // at every height or at none, and they set no limit on lo or hi. Dividing by b would blow
        // up.
        if (std::fabs(b) < 1e-9 * lengths[i]) {
          inside = std::fabs(a) <= d * (1 + 1e-6) + 1e-9;
          continue;
        }
        // Solves a + t * b = -d and = d for the heights where the line meets the two faces. For an
        // upright box centred at height 2 with half height 0.5 and a unit normal, a = -2 and b = 1
        // give 1.5 and 2.5.
        const double t1 = (-d - a) / b, t2 = (d - a) / b;
        lo = std::max(lo, std::min(t1, t2));
        const double top = std::max(t1, t2);
        // The lowest of the upper crossings is where the line leaves the box, so that face decides
        // the slope of the column's top.
        if (top < hi) {
          hi = top;
          topNormalY = static_cast<float>(std::fabs(b) / lengths[i]);
        }
      }
      if (!inside || !std::isfinite(hi) || lo > hi + 1e-5) continue;
      // The bounds come from walkable geometry alone, so an obstacle box may lie wholly above or
      // below them.
      if (hi < g.bmin[1] || lo > g.bmax[1]) continue;
      // Rounds outward so that the voxels cover the whole range: with bmin[1] = 1 and ch = 0.2,
      // heights 1.5 to 2.5 become voxels 2 to 8.
      const int smin = ClampToInt(std::floor((lo - g.bmin[1]) / g.ch), 0, RC_SPAN_MAX_HEIGHT);
      int smax = ClampToInt(std::ceil((hi - g.bmin[1]) / g.ch), 0, RC_SPAN_MAX_HEIGHT);
      // A column with no thickness still gets one voxel. At the very top of the range there is no
      // room for it, and the next line drops the column.
      if (smax <= smin) smax = std::min(smin + 1, RC_SPAN_MAX_HEIGHT);
      if (smax <= smin) continue;
      const bool top = walkable && topNormalY >= cosSlope - 1e-6f;
      out.push_back({x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                     top ? RC_WALKABLE_AREA : RC_NULL_AREA});
    }
  }
  return true;
}

std::vector<float> Flatten(const std::vector<Vector3>& verts) {
  std::vector<float> out;
  out.reserve(verts.size() * 3);
  for (const Vector3& v : verts) {
    out.push_back(v.x);
    out.push_back(v.y);
    out.push_back(v.z);
  }
  return out;
}

// Either winding counts: content meshes are not required to face up.
std::vector<unsigned char> WalkableAreas(const std::vector<Vector3>& verts, const std::vector<int>& tris,
                                         float cosSlope) {
  // Triangles start as not walkable. Steep or zero-area ones stay so, but are still rasterized and
  // take up space.
  std::vector<unsigned char> areas(tris.size() / 3, RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    const Vector3 a = verts[tris[t * 3]], b = verts[tris[t * 3 + 1]], c = verts[tris[t * 3 + 2]];
    const Vector3 n = Vector3::Cross(b - a, c - a);
    const float len = n.Magnitude();
    if (len > 1e-12f && std::fabs(n.y) / len >= cosSlope) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

}  // namespace

// Each field is judged alone, so one bad value does not discard the others. The fallbacks are the
// defaults of a freshly constructed settings object.
NavMeshBuildSettings NavMeshBuilder::Sanitize(const NavMeshBuildSettings& in) {
  NavMeshBuildSettings s = in;
  const NavMeshBuildSettings d;
  Fix(s.agentRadius, d.agentRadius, s.agentRadius >= 0.f && s.agentRadius <= 20.f, "agentRadius");
  Fix(s.agentHeight, d.agentHeight, s.agentHeight > 0.f && s.agentHeight <= 100.f, "agentHeight");
  Fix(s.agentClimb, d.agentClimb, s.agentClimb >= 0.f && s.agentClimb <= 100.f, "agentClimb");
  Fix(s.maxSlope, d.maxSlope, s.maxSlope > 0.f && s.maxSlope < 90.f, "maxSlope");
  Fix(s.cellSize, d.cellSize, s.cellSize >= 0.01f && s.cellSize <= 10.f, "cellSize");
  Fix(s.cellHeight, d.cellHeight, s.cellHeight >= 0.01f && s.cellHeight <= 10.f, "cellHeight");
  Fix(s.maxEdgeLength, d.maxEdgeLength, s.maxEdgeLength >= 0.f, "maxEdgeLength");
  Fix(s.maxEdgeError, d.maxEdgeError, s.maxEdgeError >= 0.1f && s.maxEdgeError <= 10.f, "maxEdgeError");
  Fix(s.minRegionArea, d.minRegionArea, s.minRegionArea >= 0.f, "minRegionArea");
  Fix(s.mergeRegionArea, d.mergeRegionArea, s.mergeRegionArea >= 0.f, "mergeRegionArea");
  Fix(s.detailSampleDistance, d.detailSampleDistance, s.detailSampleDistance >= 0.f, "detailSampleDistance");
  Fix(s.detailSampleMaxError, d.detailSampleMaxError, s.detailSampleMaxError >= 0.f, "detailSampleMaxError");
  Fix(s.maxAgentRadius, d.maxAgentRadius, s.maxAgentRadius > 0.f && s.maxAgentRadius <= 50.f,
      "maxAgentRadius");
  if (s.maxAgents < 1 || s.maxAgents > 4096) {
    Log::Warning(fmt::format("NavMesh settings: maxAgents {} refused; using {}", s.maxAgents, d.maxAgents));
    s.maxAgents = d.maxAgents;
  }
  return s;
}

// Vertex indices are used unchecked, so each must lie within its vertex array. On failure the mesh
// is null and error names the reason.
NavMeshBakeResult NavMeshBuilder::Bake(const NavMeshBuildInput& input, const NavMeshBuildSettings& s) {
  NavMeshBakeResult result;
  if (!input.HasWalkable()) {
    result.error = "no walkable geometry";
    return result;
  }
  if (input.walkableTriangles.size() / 3 > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      input.obstacleTriangles.size() / 3 > static_cast<size_t>(std::numeric_limits<int>::max())) {
    result.error = "too many triangles";
    return result;
  }

  // Bounds of the walkable geometry, with room for an agent above the highest surface.
  Vector3 lo{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  // The bounds start inside out, so the first point sets both corners. Obstacles do not widen
  // them.
  Vector3 hi = -lo;
  for (const NavSolidBox& b : input.walkableBoxes) ExpandBox(b, lo, hi);
  for (int idx : input.walkableTriangles) Expand(input.walkableVertices[idx], lo, hi);
  lo -= Vector3{s.cellSize, s.cellHeight, s.cellSize};
  hi += Vector3{s.cellSize, s.agentHeight + s.cellHeight, s.cellSize};

  const double columns = std::ceil((hi.x - lo.x) / s.cellSize) * std::ceil((hi.z - lo.z) / s.cellSize);
  // Checked before the heightfield is allocated. The limit equals 4000 x 4000 cells, or 1000 x
  // 1000 units at cell size 0.25. The negated form also refuses NaN.
  if (!(columns <= 16.0e6)) {
    result.error = fmt::format("area too large ({:.0f} x {:.0f} units at cell size {})", hi.x - lo.x,
                               hi.z - lo.z, s.cellSize);
    return result;
  }
  // Recast keeps span heights in a few bits. Taller input would be clamped to the limit and lose
  // its shape.
  if (!((hi.y - lo.y) / s.cellHeight < RC_SPAN_MAX_HEIGHT)) {
    result.error = "height range too large for the cell height";
    return result;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is never more capable
  // than the real one. With 0.3 cells, height 2 becomes 7 voxels, climb 0.4 becomes 1 and radius
  // 0.5 becomes 2. Recast needs a height of at least 3.
  cfg.walkableHeight = ClampToInt(std::ceil(s.agentHeight / cfg.ch), 3, RC_SPAN_MAX_HEIGHT);
  cfg.walkableClimb = ClampToInt(std::floor(s.agentClimb / cfg.ch), 0, RC_SPAN_MAX_HEIGHT);
  cfg.walkableRadius = ClampToInt(std::ceil(s.agentRadius / cfg.cs), 0, 255);
  cfg.maxEdgeLen = ClampToInt(s.maxEdgeLength / cfg.cs, 0, 100000);
  cfg.maxSimplificationError = s.maxEdgeError;
  // Areas change from square units to cell counts: 2 square units at cell size 0.5 are 8 cells.
  cfg.minRegionArea = ClampToInt(s.minRegionArea / (cfg.cs * cfg.cs), 0, 100000000);
  cfg.mergeRegionArea = ClampToInt(s.mergeRegionArea / (cfg.cs * cfg.cs), 0, 100000000);
  // The most vertices Detour accepts per polygon.
  cfg.maxVertsPerPoly = 6;
  // Recast expects either 0, which turns the extra height samples off, or a spacing of at least
  // 0.9 cells.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f * cfg.cs ? 0.f : s.detailSampleDistance;
  cfg.detailSampleMaxError = s.detailSampleMaxError;
  cfg.bmin[0] = lo.x, cfg.bmin[1] = lo.y, cfg.bmin[2] = lo.z;
  cfg.bmax[0] = hi.x, cfg.bmax[1] = hi.y, cfg.bmax[2] = hi.z;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  cfg.width = std::max(cfg.width, 1);
  cfg.height = std::max(cfg.height, 1);

  BakeContext ctx;
  // Moves result out, so a call must be returned at once. Recast's last error, if there is one,
  // follows the step's name.
  auto fail = [&](const char* step) {
    result.mesh.reset();
    result.error = ctx.lastError.empty() ? std::string(step) : std::string(step) + ": " + ctx.lastError;
    return std::move(result);
  };

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");

  // Slopes are compared by cosine, which falls as the angle grows: a limit of 60 degrees accepts
  // normals whose y is at least 0.5.
  const float cosSlope = std::cos(s.maxSlope * Mathf::Deg2Rad);
  // Surfaces first, solid boxes after them: a span merged into a taller one keeps the taller
  // one's area only when it is added later, so boxes go last and in rising order of their tops.
  if (!input.walkableTriangles.empty()) {
    std::vector<float> verts = Flatten(input.walkableVertices);
    const std::vector<int>& tris = input.walkableTriangles;
    std::vector<unsigned char> areas = WalkableAreas(input.walkableVertices, tris, cosSlope);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(input.walkableVertices.size()),
                              tris.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb))
      return fail("rasterize walkable");
  }
  if (!input.obstacleTriangles.empty()) {
    std::vector<float> verts = Flatten(input.obstacleVertices);
    // Obstacles carry the null area but fill voxels like other geometry, which takes away the
    // headroom of surfaces beneath them.
    std::vector<unsigned char> areas(input.obstacleTriangles.size() / 3, RC_NULL_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(input.obstacleVertices.size()),
                              input.obstacleTriangles.data(), areas.data(), static_cast<int>(areas.size()),
                              *solid, cfg.walkableClimb))
      return fail("rasterize obstacles");
  }
  {
    const Grid grid{{cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]},
                    {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]},
                    cfg.width,
                    cfg.height,
                    cfg.cs,
                    cfg.ch};
    std::vector<Column> cols;
    bool degenerate = false;
    for (const NavSolidBox& b : input.walkableBoxes) degenerate |= !BoxColumns(b, true, cosSlope, grid, cols);
    for (const NavSolidBox& b : input.obstacleBoxes)
      degenerate |= !BoxColumns(b, false, cosSlope, grid, cols);
    if (degenerate) Log::Warning("NavMesh bake: boxes flat in two directions skipped");
    // Columns with equal tops keep their gathered order, walkable boxes before obstacles, so equal
    // input gives the same sequence of spans.
    std::stable_sort(cols.begin(), cols.end(),
                     [](const Column& a, const Column& b) { return a.smax < b.smax; });
    for (const Column& c : cols)
      if (!rcAddSpan(&ctx, *solid, c.x, c.z, c.smin, c.smax, c.area, cfg.walkableClimb)) return fail("boxes");
  }

  // This filter can make spans walkable again, so it runs before the two that clear ledges and low
  // ceilings; run last, it could undo their work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compact heightfield");
  // The compact form holds what the later steps need, so the large voxel grid is released early.
  solid.reset();
  // Pulls the walkable area back from walls and drops by the agent's radius, so a path may follow
  // the mesh's edge with the agent treated as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erode");
  // Region building reads these distances, so they must exist first.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("contours");
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygons");
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("detail mesh");
  // Recast counts an empty mesh as success, for instance when erosion has removed every narrow
  // surface.
  if (pmesh->npolys <= 0) {
    result.error = "no walkable area left after the agent's clearance";
    return result;
  }
  // Vertex indices are 16-bit in Recast and Detour; testing here gives a clearer error than the
  // failed packing would.
  if (pmesh->nverts >= 0xffff) {
    result.error = "too many vertices for one tile";
    return result;
  }
  // One area (0) and flag bit 0 for every walkable polygon.
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->areas[i] = 0;
    // Query filters match on these flags: a polygon with none set would be invisible to every
    // query.
    pmesh->flags[i] = 1;
  }

  // The arrays are borrowed from pmesh and dmesh, which must live until the data block is made.
  // Fields left at zero mean no off-mesh links.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // World units here, not the voxel counts used in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  for (int k = 0; k < 3; ++k) {
    params.bmin[k] = pmesh->bmin[k];
    params.bmax[k] = pmesh->bmax[k];
  }
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    result.error = "Detour mesh data";
    return result;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    result.error = "out of memory";
    return result;
  }
  // With this flag the mesh frees the block itself, but only once init has succeeded. Until then
  // it belongs to this function, hence the dtFree on both failure paths.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    result.error = "Detour mesh init";
    return result;
  }
  result.mesh = std::move(mesh);
  result.polygons = pmesh->npolys;
  return result;
}

// Bake makes one tile, so tile 0 is the whole mesh. The result is a copy; a mesh without tile data
// gives an empty vector.
std::vector<unsigned char> NavMeshBuilder::DataOf(const dtNavMesh& mesh) {
  const dtMeshTile* tile = mesh.getTile(0);
  if (!tile || !tile->data || tile->dataSize <= 0) return {};
  return {tile->data, tile->data + tile->dataSize};
}

NavMeshPtr NavMeshBuilder::FromData(const std::vector<unsigned char>& data) {
  if (data.empty()) return nullptr;
  // The mesh releases its block with dtFree and writes its links into it, so it needs its own copy
  // from dtAlloc and cannot use the caller's vector.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  if (!copy) return nullptr;
  std::memcpy(copy, data.data(), data.size());
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);
    return nullptr;
  }
  return mesh;
}

}  // namespace engine::detail
