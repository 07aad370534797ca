/*
 * Turns raw 32-bit draws from one process-wide Mersenne Twister into integers, floats and points.
 * Integers go through Below and floats through Unit. Each draw takes the mutex separately, so
 * threads drawing at once interleave, and a seed repeats its results only for the same order of
 * calls.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  std::mt19937 engine{std::random_device{}()};
};

State& GetState() {
  static State state;
  return state;
}

uint32_t Next() {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  return static_cast<uint32_t>(s.engine());
}

// [0, span) without modulo bias: draws past the last whole multiple of span are redrawn.
uint32_t Below(uint64_t span) {
  // For a span of 10 the remainder is 6, so limit is 4294967290 and the six highest draws are
  // redrawn. The span must not be zero.
  constexpr uint64_t kRange = uint64_t{1} << 32;
  const uint64_t limit = kRange - kRange % span;
  uint64_t x = Next();
  while (x >= limit) x = Next();
  return static_cast<uint32_t>(x % span);
}

// Dividing by 2^32 - 1 makes the highest draw exactly 1.
double Unit() { return static_cast<double>(Next()) / 4294967295.0; }

}  // namespace

void Random::InitState(uint32_t seed) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  s.engine.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first: the full int range spans 4294967295, too much for an int.
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (std::isnan(minInclusive) || std::isnan(maxInclusive)) return minInclusive;
  // In double, bounds of -3e38 and 3e38 have a finite difference.
  const double lo = minInclusive;
  const double hi = maxInclusive;
  const double v = lo + (hi - lo) * Unit();
  if (std::isnan(v)) return minInclusive;  // Infinite bounds.
  return static_cast<float>(std::clamp(v, std::min(lo, hi), std::max(lo, hi)));
}

float Random::Value() { return static_cast<float>(Unit()); }

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    // Tested after rounding to float, so the returned point itself is inside.
    const auto x = static_cast<float>(2.0 * Unit() - 1.0);
    const auto y = static_cast<float>(2.0 * Unit() - 1.0);
    const auto z = static_cast<float>(2.0 * Unit() - 1.0);
    const double lengthSq = double{x} * x + double{y} * y + double{z} * z;
    if (lengthSq <= 1.0) return Vector3(x, y, z);
  }
}

}  // namespace engine
