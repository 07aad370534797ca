#pragma once
// Geometry the navigation mesh is baked from. Walkable sources give the surfaces agents walk
// on (ground, floors, stair ramps: only their faces no steeper than the bake's slope limit
// count); obstacle sources cut the walkable area (buildings, walls). Sources are read when the
// mesh is baked (scene load or NavigationSystem::Rebake); later changes need a rebake.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
struct NavMeshBuildInput;
}

enum class NavMeshSourceKind { Walkable, Obstacle };
enum class NavMeshSourceShape { Box, Mesh };

class NavMeshSource final : public Component {
 public:
  NavMeshSource() = default;
  // A box in the object's local space (centre and full size), posed by its transform.
  NavMeshSource(NavMeshSourceKind kind, Vector3 center, Vector3 size);
  // A triangle mesh; with local set the vertices are in the object's space, else in world space.
  NavMeshSource(NavMeshSourceKind kind, std::vector<Vector3> vertices, std::vector<int> indices,
                bool local = true);

  NavMeshSourceKind kind() const { return kind_; }
  void SetKind(NavMeshSourceKind kind) { kind_ = kind; }
  NavMeshSourceShape shape() const { return shape_; }

  void SetBox(Vector3 center, Vector3 size);
  Vector3 center() const { return center_; }
  Vector3 size() const { return size_; }

  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices, bool local = true);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  bool local() const { return local_; }

  // Appends this source's world-space geometry. Bad data (non-finite values, indices out of
  // range, a trailing partial triangle) is skipped with a warning naming the object.
  void AppendTo(detail::NavMeshBuildInput& input) const;

 private:
  NavMeshSourceKind kind_ = NavMeshSourceKind::Walkable;
  NavMeshSourceShape shape_ = NavMeshSourceShape::Box;
  Vector3 center_;
  Vector3 size_{1, 1, 1};
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  bool local_ = true;
};

}  // namespace engine
