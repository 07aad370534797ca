/*
 * Checks the shared generator behind Random: a seed must fix the whole sequence, the sequence must
 * match pinned numbers, and draws must keep to their ranges. The state is static and outlives a
 * test, so each test calls InitState before its first draw. The statistical limits further down
 * therefore judge one fixed sequence and give the same result on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Interleaves the integer, float, unit and sphere draws, so a kind that took its numbers from
// somewhere other than the seeded state would break the comparison. The integers lie within 100 of
// zero and convert to float exactly.
std::vector<float> MixedDraws() {
  std::vector<float> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(static_cast<float>(Random::Range(-100, 100)));
    out.push_back(Random::Range(-5.f, 5.f));
    out.push_back(Random::Value());
    const Vector3 p = Random::InsideUnitSphere();
    out.insert(out.end(), {p.x, p.y, p.z});
  }
  return out;
}

TEST(Random, SameSeedSameSequence) {
  Random::InitState(1234);
  const auto first = MixedDraws();
  Random::InitState(1234);
  EXPECT_EQ(MixedDraws(), first);
  Random::InitState(1235);
  EXPECT_NE(MixedDraws(), first);
}

// Pinned values: a seed must give this sequence with every standard library.
TEST(Random, SequenceIsPinnedAcrossPlatforms) {
  Random::InitState(5489);  // std::mt19937's first outputs are 3499211612, 581869302, 3890346734.
  // 3499211612 modulo 1000 is 612 and 581869302 modulo 1000 is 302, so each integer draw uses up
  // one output and the third is left for Value.
  EXPECT_EQ(Random::Range(0, 1000), 612);
  EXPECT_EQ(Random::Range(0, 1000), 302);
  EXPECT_FLOAT_EQ(Random::Value(), static_cast<float>(3890346734.0 / 4294967295.0));
}

TEST(Random, IntRangeExcludesTheUpperBoundAndCoversTheRest) {
  Random::InitState(7);
  std::array<int, 3> counts{};
  for (int i = 0; i < 3000; ++i) {
    const int v = Random::Range(4, 7);
    ASSERT_GE(v, 4);
    ASSERT_LT(v, 7);
    ++counts[v - 4];
  }
  for (int c : counts) {
    // Each of the three values is expected 1000 times with a standard deviation of about 26, so
    // the limits lie nearly six deviations away.
    EXPECT_GT(c, 850);
    EXPECT_LT(c, 1150);
  }
  for (int i = 0; i < 200; ++i) {
    const int v = Random::Range(-3, -1);
    ASSERT_TRUE(v == -3 || v == -2) << v;
    // The width of this range is 4294967295, which does not fit in an int.
    const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(wide, std::numeric_limits<int>::max());
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeIsInclusiveInEitherOrder) {
  Random::InitState(11);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  // Both start beyond the possible draws on the wrong side, so the first draw replaces them.
  float lo = 10.f;
  float hi = -10.f;
  for (int i = 0; i < 2000; ++i) {
    const float v = Random::Range(1.f, -1.f);
    ASSERT_GE(v, -1.f);
    ASSERT_LE(v, 1.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float u = Random::Value();
    ASSERT_GE(u, 0.f);
    ASSERT_LE(u, 1.f);
    // The width here is twice the largest float, so computing it in float would give infinity.
    const float big = Random::Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    ASSERT_TRUE(std::isfinite(big));
  }
  EXPECT_LT(lo, -0.9f);
  EXPECT_GT(hi, 0.9f);
}

TEST(Random, InsideUnitSphereStaysInsideAndFillsIt) {
  Random::InitState(3);
  float maxAbsX = 0.f;
  int outerShell = 0;
  for (int i = 0; i < 5000; ++i) {
    const Vector3 p = Random::InsideUnitSphere();
    // A float's square is exact in double, so a point near the surface is not misjudged through
    // float rounding.
    const double lengthSq = double{p.x} * p.x + double{p.y} * p.y + double{p.z} * p.z;
    ASSERT_LE(lengthSq, 1.0);
    maxAbsX = std::max(maxAbsX, std::fabs(p.x));
    // 0.25 is the square of radius 0.5, and about 4375 of the 5000 points should lie beyond it.
    if (lengthSq > 0.25) ++outerShell;
  }
  EXPECT_GT(maxAbsX, 0.9f);
  // Uniform in volume: 7/8 of the points lie beyond radius 0.5.
  EXPECT_GT(outerShell, 4200);
}

}  // namespace
}  // namespace engine
