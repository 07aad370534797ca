/*
 * Holds a sphere's centre and radius, reports changes through ShapeChanged and describes them on
 * request.
 */
#include "engine/physics/SphereCollider.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (!(radius >= 0.f)) {
    Log::Error("SphereCollider.SetRadius: refused " + std::to_string(radius));
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

Collider::ShapeSpec SphereCollider::Describe() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Sphere;
  s.center = center_;
  // The constructor stores its radius unchecked; a sphere constructed with -1 is described with 0.
  s.radius = Mathf::Max(radius_, 0.f);
  return s;
}

}  // namespace engine
