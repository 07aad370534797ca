#pragma once
// A static triangle mesh: vertices in local space, three indices per triangle. Triangles
// with an index out of range are skipped with a warning. Always static: on a rigid body it
// is left out of the body's shape.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(std::vector<Vector3> vertices, std::vector<uint32_t> indices)
      : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);

  ShapeSpec Describe() const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
