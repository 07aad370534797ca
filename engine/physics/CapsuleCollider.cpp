/*
 * Holds a capsule's dimensions and axis, checking new values in the setters before they are
 * stored. An accepted value ends in ShapeChanged; a refused one leaves the capsule as it was.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  // Negating the comparison also refuses NaN, which a plain radius < 0 would let through.
  if (!(radius >= 0.f)) {
    Log::Error("CapsuleCollider.SetRadius: refused " + std::to_string(radius));
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!(height >= 0.f)) {
    Log::Error("CapsuleCollider.SetHeight: refused " + std::to_string(height));
    return;
  }
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Error("CapsuleCollider.SetDirection: refused axis " + std::to_string(axis));
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

Collider::ShapeSpec CapsuleCollider::Describe() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Capsule;
  s.center = center_;
  // The constructor does not check its arguments, so a radius of -1 becomes 0 here.
  s.radius = Mathf::Max(radius_, 0.f);
  s.height = Mathf::Max(height_, 0.f);
  s.direction = direction_;
  return s;
}

}  // namespace engine
