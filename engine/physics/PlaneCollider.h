#pragma once
// An infinite plane through the object's position (plus `center`), facing the object's up.
// Always static: on a rigid body it is left out of the body's shape.
#include "engine/physics/Collider.h"

namespace engine {

class PlaneCollider final : public Collider {
 public:
  PlaneCollider() = default;

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);

  ShapeSpec Describe() const override;

 private:
  Vector3 center_;
};

}  // namespace engine
