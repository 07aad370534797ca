/*
 * Holds one piece of geometry, a box or a triangle mesh, and turns it into world-space input for a
 * navigation bake. The constructors go through SetBox or SetMesh, which switch the shape and store
 * the data unchecked. AppendTo does the checking later, poses the data with the object's transform
 * and adds it to the walkable or the obstacle lists.
 */
#include "engine/navigation/NavMeshSource.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/detail/NavMeshBuildInput.h"

namespace engine {
namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

NavMeshSource::NavMeshSource(NavMeshSourceKind kind, Vector3 center, Vector3 size) : kind_(kind) {
  SetBox(center, size);
}

NavMeshSource::NavMeshSource(NavMeshSourceKind kind, std::vector<Vector3> vertices, std::vector<int> indices,
                             bool local)
    : kind_(kind) {
  SetMesh(std::move(vertices), std::move(indices), local);
}

void NavMeshSource::SetBox(Vector3 center, Vector3 size) {
  shape_ = NavMeshSourceShape::Box;
  center_ = center;
  // A negative size loses its sign, so (-2, 1, 3) is kept as (2, 1, 3); NaN and infinity pass
  // through and are caught in AppendTo.
  size_ = Abs(size);
  vertices_.clear();
  indices_.clear();
}

void NavMeshSource::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices, bool local) {
  shape_ = NavMeshSourceShape::Mesh;
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  local_ = local;
}

void NavMeshSource::AppendTo(detail::NavMeshBuildInput& input) const {
  const Transform& t = transform();
  const std::string& name = gameObject().name();
  if (shape_ == NavMeshSourceShape::Box) {
    if (!Finite(center_) || !Finite(size_)) {
      Log::Warning("NavMeshSource '" + name + "': box with non-finite values skipped");
      return;
    }
    detail::NavSolidBox box;
    box.center = t.TransformPoint(center_);
    const Vector3 half = size_ * 0.5f;
    // Each half edge is the difference of two transformed points, which cancels the object's
    // translation. A size of (4, 2, 6) on an object that is only moved gives (2, 0, 0), (0, 1, 0)
    // and (0, 0, 3).
    box.halfEdges[0] = t.TransformPoint(center_ + Vector3{half.x, 0, 0}) - box.center;
    box.halfEdges[1] = t.TransformPoint(center_ + Vector3{0, half.y, 0}) - box.center;
    box.halfEdges[2] = t.TransformPoint(center_ + Vector3{0, 0, half.z}) - box.center;
    if (!Finite(box.center) || !Finite(box.halfEdges[0]) || !Finite(box.halfEdges[1]) ||
        !Finite(box.halfEdges[2])) {
      Log::Warning("NavMeshSource '" + name + "': box with a non-finite pose skipped");
      return;
    }
    (kind_ == NavMeshSourceKind::Walkable ? input.walkableBoxes : input.obstacleBoxes).push_back(box);
    return;
  }

  const bool walkable = kind_ == NavMeshSourceKind::Walkable;
  std::vector<Vector3>& verts = walkable ? input.walkableVertices : input.obstacleVertices;
  std::vector<int>& tris = walkable ? input.walkableTriangles : input.obstacleTriangles;
  // Other sources share these lists, so the indices are shifted by the vertices already there:
  // with 100 present, index 2 becomes 102. The limit below keeps that sum within an int.
  const size_t base = verts.size();
  if (base + vertices_.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    Log::Warning("NavMeshSource '" + name + "': too many vertices; mesh skipped");
    return;
  }
  for (const Vector3& v : vertices_) {
    const Vector3 w = local_ ? t.TransformPoint(v) : v;
    if (!Finite(w)) {
      Log::Warning("NavMeshSource '" + name + "': mesh with non-finite vertices skipped");
      // No triangle has been added yet, so cutting the vertices back to base leaves the input as
      // it was found.
      verts.resize(base);
      return;
    }
    verts.push_back(w);
  }
  if (indices_.size() % 3 != 0)
    Log::Warning("NavMeshSource '" + name + "': index count " + std::to_string(indices_.size()) +
                 " is not a multiple of 3; the trailing indices are ignored");
  const size_t count = vertices_.size();
  bool reported = false;
  // Seven indices give two triangles, as the bound drops the last one. A bad index costs only its
  // own triangle.
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    auto inRange = [count](int idx) { return idx >= 0 && static_cast<size_t>(idx) < count; };
    if (!inRange(a) || !inRange(b) || !inRange(c)) {
      if (!reported)
        Log::Warning("NavMeshSource '" + name + "': triangles with indices out of range skipped");
      reported = true;
      continue;
    }
    tris.push_back(static_cast<int>(base) + a);
    tris.push_back(static_cast<int>(base) + b);
    tris.push_back(static_cast<int>(base) + c);
  }
}

}  // namespace engine
