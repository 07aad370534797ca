#pragma once
// A planned path: its corners from start to end and whether it reaches the end.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
  std::vector<Vector3> corners;  // start first, end last; empty when invalid
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;

  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
  }
  // Summed 3D length of the corner polyline.
  float Length() const {
    float sum = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
    return sum;
  }
};

}  // namespace engine
