/*
 * Keeps a box's centre and size, and passes each change on through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = {Mathf::Abs(size.x), Mathf::Abs(size.y), Mathf::Abs(size.z)};
  ShapeChanged();
}

Collider::ShapeSpec BoxCollider::Describe() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Box;
  s.center = center_;
  // The constructor stores its size unchanged, so (-2, 1, 1) becomes (2, 1, 1) here.
  s.size = {Mathf::Abs(size_.x), Mathf::Abs(size_.y), Mathf::Abs(size_.z)};
  return s;
}

}  // namespace engine
