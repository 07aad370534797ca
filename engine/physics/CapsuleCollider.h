#pragma once
// A capsule along one local axis (`direction`: 0 x, 1 y, 2 z); `height` is end to end and
// never less than twice the radius.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, Vector3 center = {})
      : center_(center), radius_(radius), height_(height) {}

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);  // negative values are refused with an error
  float height() const { return height_; }
  void SetHeight(float height);  // negative values are refused with an error
  int direction() const { return direction_; }
  void SetDirection(int axis);  // 0..2, others refused with an error

  ShapeSpec Describe() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace engine
