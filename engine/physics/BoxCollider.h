#pragma once
// A box of `size`, centred at `center` in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(Vector3 size, Vector3 center = {}) : center_(center), size_(size) {}

  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);  // negative components are taken as their magnitude

  ShapeSpec Describe() const override;

 private:
  Vector3 center_;
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
