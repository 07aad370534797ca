#pragma once
// The game's one random generator. A seed gives the same sequence on every platform: the
// mapping from raw draws to ranges is ours, not the standard library's distributions.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  // Without a call, the generator is seeded once from the system's entropy.
  static void InitState(uint32_t seed);
  // [minInclusive, maxExclusive); max <= min returns min.
  static int Range(int minInclusive, int maxExclusive);
  // Between the two bounds, both included, in either order; a NaN bound returns minInclusive.
  static float Range(float minInclusive, float maxInclusive);
  // [0, 1]
  static float Value();
  // A point with length <= 1.
  static Vector3 InsideUnitSphere();
};

}  // namespace engine
