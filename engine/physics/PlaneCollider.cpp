/*
 * Stores the plane's offset, reports changes through ShapeChanged and hands both kind and offset
 * to Describe's caller.
 */
#include "engine/physics/PlaneCollider.h"

namespace engine {

void PlaneCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

Collider::ShapeSpec PlaneCollider::Describe() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Plane;
  s.center = center_;
  return s;
}

}  // namespace engine
