/*
 * Owns a triangle mesh and describes it by pointer.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

Collider::ShapeSpec MeshCollider::Describe() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Mesh;
  // Borrowed, not copied: the spec must not outlive this collider.
  s.vertices = &vertices_;
  s.indices = &indices_;
  return s;
}

}  // namespace engine
