#pragma once
// A sphere; its radius is scaled by the largest axis of the object's lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, Vector3 center = {}) : center_(center), radius_(radius) {}

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float radius() const { return radius_; }
  void SetRadius(float radius);  // negative values are refused with an error

  ShapeSpec Describe() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
