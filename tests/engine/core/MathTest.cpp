/*
 * Checks the scalar, vector, quaternion and colour maths against values worked out by hand. Exact
 * comparison is used where the result must come out exactly, and a tolerance where trigonometry or
 * many small steps leave rounding. The smoothing tests feed each result and its velocity back into
 * the next call, as a frame loop would. Rotations are compared either by where they send a vector
 * or by a check that ignores the quaternion's overall sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kTol = 1e-4f;

// Compares component by component, but prints both whole vectors on a failure.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, tol) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, tol) << actual << " vs " << expected;
}

// q and -q are the same rotation.
void ExpectSameRotation(Quaternion a, Quaternion b) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so its size
  // is 1 for equal rotations. The tolerance of 1e-5 lets through a difference of about half a
  // degree.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f) << a << " vs " << b;
}

TEST(MathfTest, ScalarHelpers) {
  // Lerp holds t within 0 to 1, so 1.5 gives the end, 4. LerpUnclamped goes on past it: 2 + 2 *
  // 1.5 = 5.
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
  EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  // (9 - 2) / 2 = 3.5 is held at 1. The next line has equal ends, which would be 0 / 0, and must
  // give 0.
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1);
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
  // A full step would reach 12; the move stops on the target.
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  // Zero counts as positive: Sign gives 1 here, not 0.
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1);
  // Rounds toward minus infinity, where a plain cast to int would drop the fraction and give -1.
  EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // Next to zero a margin scaled only by the values would shrink along with them, so this pair
  // needs an absolute one.
  EXPECT_TRUE(Mathf::Approximately(0.0f, 5e-7f));
}

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves away
// from zero would give 3 and 4. The last rows show that other fractions go to the nearest integer
// as usual.
TEST(MathfTest, RoundToIntHalvesGoToEven) {
  struct Case {
    float in;
    int out;
  };
  for (const Case c : {Case{0.5f, 0},
                       {1.5f, 2},
                       {2.5f, 2},
                       {3.5f, 4},
                       {-0.5f, 0},
                       {-1.5f, -2},
                       {-2.5f, -2},
                       {2.4f, 2},
                       {2.6f, 3},
                       {-2.6f, -3}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  }
  // Values an int cannot hold saturate instead of being undefined.
  EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
  EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::FloorToInt(-Mathf::Infinity), std::numeric_limits<int>::min());
}

// The difference is the signed short way round, above -180 and up to 180. From 0 to 181 is
// therefore -179, and a half turn is +180 in both directions. Whole turns drop out: 720 to 30 is
// 30.
TEST(MathfTest, AngleWrapping) {
  struct Case {
    float cur, target, delta;
  };
  for (const Case c : {Case{350, 10, 20},
                       {10, 350, -20},
                       {0, 180, 180},
                       {180, 0, 180},
                       {0, 181, -179},
                       {720, 30, 30},
                       {-30, 30, 60},
                       {45, 45, 0}}) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.cur, c.target), c.delta, kTol) << c.cur << " -> " << c.target;
  }
  EXPECT_NEAR(Mathf::Repeat(370, 360), 10, kTol);
  // The result takes the range from 0 up to the length, so -10 becomes 350, where std::fmod would
  // keep -10. The length itself is excluded: 720 gives 0.
  EXPECT_NEAR(Mathf::Repeat(-10, 360), 350, kTol);
  EXPECT_EQ(Mathf::Repeat(720, 360), 0);
  EXPECT_EQ(Mathf::Repeat(5, 0), 0);  // no NaN from a zero length
  // LerpAngle goes the short way across 0 and clamps t.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, kTol);
  // The result is not wrapped back into 0 to 360. From 350 to 10 the difference is +20, so halfway
  // is 360 and the end is 370; from 10 to 350 it is -20, so halfway is 0.
  EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0, kTol);
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 2.0f), 370, kTol);
}

// Runs 300 frames of 1/60 s, five seconds against a smooth time of 0.3 s, long enough to settle on
// the target.
TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
  for (const float target : {10.0f, -10.0f}) {
    float value = 0;
    float velocity = 0;
    for (int i = 0; i < 300; ++i) {
      value = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
      // Multiplying by the target's sign folds the downward run onto the upward one, so one limit
      // of 10 serves both.
      ASSERT_LE(value * Mathf::Sign(target), 10.0f) << "overshot at frame " << i;
    }
    EXPECT_NEAR(value, target, 1e-3f);
  }
  // maxSpeed caps the rate.
  float velocity = 0;
  // The start is 0, so the value returned is the distance moved: at most 5 units a second for 0.5
  // s, which is 2.5.
  const float step = Mathf::SmoothDamp(0, 100, velocity, 0.1f, 5.0f, 0.5f);
  EXPECT_LE(step, 5.0f * 0.5f + kTol);
}

// A frame with no elapsed time must leave the caller's velocity alone as well as the value;
// otherwise motion would lose its speed whenever the clock stands still.
TEST(MathfTest, SmoothDampZeroDeltaTimeChangesNothing) {
  float velocity = 3.0f;
  EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.2f, Mathf::Infinity, 0), 1);
  EXPECT_EQ(velocity, 3.0f);
  // Even when sitting on the target, where a real step would stop and zero the velocity.
  EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.2f, Mathf::Infinity, 0), 5);
  EXPECT_EQ(velocity, 3.0f);
  // A zero smooth time is clamped rather than dividing by zero.
  velocity = 0;
  const float v = Mathf::SmoothDamp(1, 5, velocity, 0, Mathf::Infinity, 1.0f / 60.0f);
  // The velocity is checked too, because a NaN left there would spread into the value on the next
  // call.
  EXPECT_FALSE(std::isnan(v) || std::isnan(velocity));
  EXPECT_NEAR(v, 5, 1e-3f);  // all but there after one frame
  // Starting on the target never produces NaN.
  velocity = 0;
  EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f), 5);
  EXPECT_EQ(velocity, 0);

  Vector3 vel{1, 2, 3};
  // The vector form keeps the same rule for all three components of the velocity.
  EXPECT_EQ(Vector3::SmoothDamp({1, 1, 1}, {4, 4, 4}, vel, 0.2f, Mathf::Infinity, 0), Vector3(1, 1, 1));
  EXPECT_EQ(vel, Vector3(1, 2, 3));
}

// Starting at 350 with a target of 10, the value settles at 370. It stays continuous with where it
// began instead of jumping back by a turn.
TEST(MathfTest, SmoothDampAngleTakesShortArc) {
  float value = 350;
  float velocity = 0;
  for (int i = 0; i < 300; ++i)
    value = Mathf::SmoothDampAngle(value, 10, velocity, 0.2f, Mathf::Infinity, 0.02f);
  EXPECT_NEAR(value, 370, 1e-2f);  // went up through 360, not down through 180
}

TEST(Vector3Test, Basics) {
  // Fixes the order of the operands: swapping them would give the opposite vector.
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(Vector3(3, 0, 4).Magnitude(), 5);
  ExpectNear(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f});
  // A vector this short becomes exactly zero instead of being scaled up to length 1, so callers
  // must expect a zero result from normalising.
  Vector3 tiny{1e-6f, 0, 0};
  tiny.Normalize();
  EXPECT_EQ(tiny, Vector3::Zero());
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());

  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2), Vector3(2, 4, 6));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), Vector3(-1, -2, -3));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), Vector3(4, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), Vector3(1, 0, 0));
  // The normal has length 2 on purpose: the projection must divide by its squared length. The dot
  // product is 4, 4 / 4 = 1, and 1 * (0, 2, 0) is the part removed. Without the division the y
  // part would come out as 8.
  ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3});
  ExpectNear(Vector3::Project({1, 2, 3}, {0, 2, 0}), {0, 2, 0});
  // A zero normal describes no plane, so the vector comes back unchanged instead of as NaN.
  EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Zero()), Vector3(1, 2, 3));
  EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90, kTol);
  EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), {0, 0, -3}), 180, kTol);
  // No angle is defined against a zero vector; 0 is the agreed answer.
  EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0);
  ExpectNear(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0});
  // Already within the limit, so it must come back exactly, not rescaled.
  EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
  EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3(1, 1, 1) / 1.0f, Vector3(1, 3, 5));
}

TEST(Vector3Test, SmoothDampReachesTargetWithoutOvershoot) {
  const Vector3 target{3, -4, 0};
  Vector3 value;
  Vector3 velocity;
  for (int i = 0; i < 300; ++i) {
    value = Vector3::SmoothDamp(value, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
    // The target is 5 long, so the dot product with its direction measures progress along the
    // path, and anything above 5 would be an overshoot.
    ASSERT_LE(Vector3::Dot(value, target.Normalized()), 5.0f + kTol) << "overshot at frame " << i;
  }
  ExpectNear(value, target, 1e-3f);
}

// Quarter and half turns about a single axis send one base axis onto another, so a rotation with
// the wrong sign lands on the opposite axis and cannot pass.
TEST(QuaternionTest, AxisConventions) {
  struct Case {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
  };
  for (const Case& c : {
           Case{{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw turns +z toward +x
           Case{{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // pitch turns +z toward -y
           Case{{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // roll turns +x toward +y
           Case{{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
           Case{{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
           Case{{0, 180, 0}, Vector3::Right(), Vector3::Left()},
       }) {
    ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
  }
  // Rotation about +y by theta maps +z to (sin, 0, cos).
  ExpectNear(Quaternion::AngleAxis(30, Vector3::Up()) * Vector3::Forward(),
             {std::sin(30 * Mathf::Deg2Rad), 0, std::cos(30 * Mathf::Deg2Rad)});
}

TEST(QuaternionTest, EulerOrderIsRollThenPitchThenYaw) {
  for (const Vector3 e : {Vector3{30, 45, 60}, Vector3{-20, 200, 10}, Vector3{80, -100, -170}}) {
    // The rightmost factor acts first, so this product rolls about z, then pitches about x, then
    // yaws about y. With two or three large angles at once, another order would give a different
    // rotation.
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                Quaternion::AngleAxis(e.z, Vector3::Forward());
    ExpectSameRotation(Quaternion::Euler(e), composed);
  }
  // Products compose like applying the right factor first.
  const Quaternion a = Quaternion::Euler(10, 20, 30);
  const Quaternion b = Quaternion::Euler(-40, 50, 60);
  const Vector3 v{1, 2, 3};
  ExpectNear((a * b) * v, a * (b * v));
  // Undoes the rotation, so the inverse belongs on the left of the product.
  ExpectNear(Quaternion::Inverse(a) * (a * v), v);
}

// Angles come back in the range from 0 up to 360, so -30 returns as 330. The last row is the edge:
// 360 - 1e-6 rounds to 360 in a float, which is outside the range, so it must come out as 0.
TEST(QuaternionTest, EulerAnglesRoundTrip) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  for (const Case& c :
       {Case{{0, 0, 0}, {0, 0, 0}}, Case{{30, 45, 60}, {30, 45, 60}}, Case{{-30, -45, -60}, {330, 315, 300}},
        Case{{10, 270, 0}, {10, 270, 0}}, Case{{-89, 359, 179}, {271, 359, 179}},
        Case{{0, -0.001f, 0}, {0, 359.999f, 0}}, Case{{0, -1e-6f, 0}, {0, 0, 0}}}) {
    const Vector3 got = Quaternion::Euler(c.in).EulerAngles();
    for (const float comp : {got.x, got.y, got.z}) {
      EXPECT_GE(comp, 0.0f) << got;
      EXPECT_LT(comp, 360.0f) << got;
    }
    // Compared as an angle difference, so that values just either side of a full turn count as
    // close; the range is checked separately above.
    EXPECT_NEAR(Mathf::DeltaAngle(got.x, c.out.x), 0, 1e-2f) << c.in << " -> " << got;
    EXPECT_NEAR(Mathf::DeltaAngle(got.y, c.out.y), 0, 1e-2f) << c.in << " -> " << got;
    EXPECT_NEAR(Mathf::DeltaAngle(got.z, c.out.z), 0, 1e-2f) << c.in << " -> " << got;
  }
  // Straight up or down the angles are not unique, but they must give back the same rotation.
  for (const Vector3 e : {Vector3{90, 30, 20}, Vector3{-90, 30, 20}}) {
    ExpectSameRotation(Quaternion::Euler(Quaternion::Euler(e).EulerAngles()), Quaternion::Euler(e));
  }
}

// The directions have different lengths, since LookRotation must accept ones that are not
// normalised.
TEST(QuaternionTest, LookRotationHeadingAndUp) {
  for (const Vector3 d : {Vector3{1, 0, 0}, Vector3{0, 0, -2}, Vector3{-1, 0.5f, -1}, Vector3{3, -1, 4},
                          Vector3{0.2f, 5, -0.1f}}) {
    const Quaternion q = Quaternion::LookRotation(d);
    ExpectNear(q * Vector3::Forward(), d.Normalized());
    // Yaw is measured from +z toward +x, hence x before z in atan2: the direction (1, 0, 0) gives
    // 90 degrees.
    const float yaw = Mathf::Repeat(std::atan2(d.x, d.z) * Mathf::Rad2Deg, 360);
    EXPECT_NEAR(Mathf::DeltaAngle(q.EulerAngles().y, yaw), 0, 1e-2f) << d;
    // No roll: right stays level and up keeps a positive world-up part.
    EXPECT_NEAR((q * Vector3::Right()).y, 0, kTol) << d;
    // A level right axis alone would also allow an upside-down result; the sign of up rules that
    // out.
    EXPECT_GT((q * Vector3::Up()).y, 0) << d;
  }
  // A custom up is honoured.
  ExpectNear(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Up(),
             Vector3::Right());
  // A zero vector gives no heading, and the result is then exactly the identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  // Forward parallel to up still faces the right way.
  ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
}

// The last two pairs are opposite, where the cross product is zero and gives no axis. Many half
// turns would do, so only the place where the first vector lands is checked, not the rotation
// itself.
TEST(QuaternionTest, FromToRotation) {
  for (const auto& [from, to] :
       {std::pair{Vector3::Forward(), Vector3::Right()}, std::pair{Vector3{1, 2, 3}, Vector3{-3, 0, 1}},
        std::pair{Vector3::Up(), Vector3::Down()}, std::pair{Vector3::Right(), Vector3::Left()}}) {
    ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
  }
}

// The ends are yaws of 10 and 100, so halfway is 55, and t outside 0 to 1 gives the nearer end.
TEST(QuaternionTest, SlerpEndpointsClampingAndShortestPath) {
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  const Quaternion b = Quaternion::Euler(0, 100, 0);
  ExpectSameRotation(Quaternion::Slerp(a, b, 0), a);
  ExpectSameRotation(Quaternion::Slerp(a, b, 1), b);
  ExpectSameRotation(Quaternion::Slerp(a, b, -1), a);
  ExpectSameRotation(Quaternion::Slerp(a, b, 3), b);
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 55, 0));
  // Halfway is the point where a normalised linear blend and a spherical one agree by symmetry, so
  // both can expect 55; at other values of t between the ends they may differ.
  ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 55, 0));
  ExpectSameRotation(Quaternion::Lerp(a, b, 7), b);
  // The negated end is the same rotation: the path must still be the short one.
  const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 55, 0));
  // 350 -> 10 passes through 0, not 180.
  ExpectSameRotation(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                     Quaternion::Identity());
  EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-2f);
  // The dot product is negative here. Without taking its absolute value the angle would come out
  // as 270 instead of 90.
  EXPECT_NEAR(Quaternion::Angle(a, negB), 90, 1e-2f);
  // Exactly 0 is required, although the dot product of a quaternion with itself can round to
  // slightly off 1, where acos gives a small angle or NaN.
  EXPECT_EQ(Quaternion::Angle(a, a), 0);
}

TEST(QuaternionTest, RotateTowardsLimitsStep) {
  const Quaternion from = Quaternion::Identity();
  const Quaternion to = Quaternion::Euler(0, 90, 0);
  const Quaternion step = Quaternion::RotateTowards(from, to, 30);
  EXPECT_NEAR(Quaternion::Angle(from, step), 30, 1e-2f);
  // 30 covered and 60 left add up to the full 90, which shows that the step lies on the direct
  // path and not merely 30 degrees away from the start.
  EXPECT_NEAR(Quaternion::Angle(step, to), 60, 1e-2f);
  ExpectSameRotation(Quaternion::RotateTowards(from, to, 500), to);  // never past the target
  ExpectSameRotation(Quaternion::RotateTowards(from, to, 0), from);
}

TEST(ColorTest, LerpIsClamped) {
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  // A t of 4 is held at 1 and gives white itself, so no channel runs past its end value.
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 4), Color::White());
  EXPECT_EQ(Color::Clear().a, 0);
}

}  // namespace
}  // namespace engine
