#pragma once
// The first thing a ray met. `collider` is valid during the frame that asked only.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // unit, facing the ray's origin side
  float distance = 0;
  Collider* collider = nullptr;
};

}  // namespace engine
