/*
 * Implements the engine's scalar, vector and quaternion arithmetic without shared state; the
 * damping functions keep their memory in the caller's velocity. Angle wrapping rests on Repeat:
 * DeltaAngle reduces a difference with it, and the angle forms of lerp and damping build on
 * DeltaAngle. Rotations built from directions normalise them first and treat an exact zero vector
 * as no direction. Angles are passed and returned in degrees, with radians used only around the
 * trigonometric calls.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <ostream>

namespace engine {

namespace Mathf {

// A negative maxDelta never passes the first test, so the value moves away from target. From 2
// toward 10 with maxDelta 3 the result is 5.
float MoveTowards(float cur, float target, float maxDelta) {
  if (Abs(target - cur) <= maxDelta) return target;
  return cur + Sign(target - cur) * maxDelta;
}

float Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // Floor, unlike truncation, wraps negative input upward: for t = -30 and length 360 it gives -1,
  // so r is 330. Rounding can push r slightly outside the range, hence the clamp, which is skipped
  // for a negative length because its bounds would be reversed.
  const float r = t - std::floor(t / length) * length;
  return length > 0.0f ? Clamp(r, 0.0f, length) : r;
}

float DeltaAngle(float cur, float target) {
  // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10 it is 20 and
  // stays.
  float delta = Repeat(target - cur, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float cur, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // No time passed: nothing moves (and no division by dt below).
  if (!(deltaTime > 0.0f)) return cur;
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A rational approximation of exp(-x) that stays below 1 for positive x, so a long frame still
  // settles. At x = 1 the denominator is 2.715, close to e.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limiting the distance the spring sees is what limits its speed: maxSpeed 10 with smoothTime
  // 0.5 lets it feel at most 5 units of error.
  const float maxChange = Max(0.0f, maxSpeed) * smoothTime;
  const float change = Clamp(cur - target, -maxChange, maxChange);
  // The next line replaces target with the speed-limited goal, so the real one is kept for the
  // landing test.
  const float originalTarget = target;
  target = cur - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  // With cur 0, target 10, no velocity, smoothTime 1, no speed limit and deltaTime 0.5: change and
  // temp are both -10, decay is about 0.368, and output is about 2.63 with velocity about 7.37.
  float output = target + (change + temp) * decay;
  // Landed past the target: stop on it.
  if ((originalTarget - cur > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

float SmoothDampAngle(float cur, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  // Aims at the equivalent of target nearest to cur, so the result can leave [0,360): from 350
  // toward 10 it heads for 370.
  return SmoothDamp(cur, cur + DeltaAngle(cur, target), velocity, smoothTime, maxSpeed, deltaTime);
}

// The tolerance is relative for larger values, about 0.001 at 1000, and has a fixed floor so that
// values near zero can still match.
bool Approximately(float a, float b) { return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f); }

namespace {

// float -> int without undefined behaviour for NaN or huge values.
int SaturateToInt(float f) {
  if (std::isnan(f)) return 0;
  // This bound is 2^31, one past the largest int, which float cannot represent exactly; hence >=
  // here. The lower bound -2^31 is itself a valid int, hence the strict < below.
  if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (f < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

}  // namespace

int RoundToInt(float f) {
  if (!std::isfinite(f)) return SaturateToInt(f);
  const float lower = std::floor(f);
  const float frac = f - lower;
  float rounded = lower;
  // 2.5 has an even lower neighbour and stays at 2, while 3.5 goes up to 4. The parity test
  // compares with zero because fmod keeps the sign: -2.5 has lower -3 and fmod -1, so it rounds to
  // -2.
  if (frac > 0.5f || (frac == 0.5f && std::fmod(lower, 2.0f) != 0.0f)) rounded = lower + 1.0f;
  return SaturateToInt(rounded);
}

int FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
int CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }

}  // namespace Mathf

namespace {

// Normalized returns an exact zero vector at or below this length, and the quaternion builders
// compare against that exact zero.
constexpr float kNormalizeMin = 1e-5f;

// q and -q are the same rotation; the interpolators use this to pick the shorter way round.
Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Rotation matrix (columns are the images of +x, +y, +z) to quaternion.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  const float m00 = right.x, m10 = right.y, m20 = right.z;
  const float m01 = up.x, m11 = up.y, m21 = up.z;
  const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the root for the component it can compute as 0.25 * s, choosing one that is
  // well away from zero because the others are divided by s. A half turn about +y has trace -1 and
  // m11 = 1, so the third branch gives s = 4 and q = (0, 1, 0, 0).
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

// Angle wrapped into [0,360); Repeat alone can give 360 for a tiny negative input.
float WrapDegrees(float deg) {
  const float r = Mathf::Repeat(deg, 360.0f);
  return r >= 360.0f ? 0.0f : r;
}

}  // namespace

// ---- Vector2 ----

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
  const float mag = Magnitude();
  return mag > kNormalizeMin ? *this / mag : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

// ---- Vector3 ----

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
  const float mag = Magnitude();
  return mag > kNormalizeMin ? *this / mag : Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
  const Vector3 diff = target - cur;
  const float sqrDist = diff.SqrMagnitude();
  // Squaring loses the sign, so a negative maxDelta is kept out of the distance test; otherwise -5
  // would count as a reach of 5. The zero-distance test also protects the division below.
  if (sqrDist == 0.0f || (maxDelta >= 0.0f && sqrDist <= maxDelta * maxDelta)) return target;
  return cur + diff / std::sqrt(sqrDist) * maxDelta;
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 normal) {
  const float sqrMag = normal.SqrMagnitude();
  if (sqrMag < Mathf::Epsilon) return v;
  // Dividing by the squared length means normal need not be unit length. For v = (1, 2, 3) and
  // normal (0, 2, 0) this removes (0, 2, 0) and leaves (1, 0, 3); Project returns the removed
  // part.
  return v - normal * (Dot(v, normal) / sqrMag);
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqrMag = onNormal.SqrMagnitude();
  if (sqrMag < Mathf::Epsilon) return Zero();
  return onNormal * (Dot(v, onNormal) / sqrMag);
}

float Vector3::Angle(Vector3 a, Vector3 b) {
  const float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1 for parallel vectors, where acos would return NaN.
  const float cosine = Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  if (maxLength <= 0.0f) return Zero();
  const float sqrMag = v.SqrMagnitude();
  if (sqrMag <= maxLength * maxLength) return v;
  return v / std::sqrt(sqrMag) * maxLength;
}

Vector3 Vector3::SmoothDamp(Vector3 cur, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  if (!(deltaTime > 0.0f)) return cur;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = Mathf::Max(0.0f, maxSpeed) * smoothTime;
  // Clamping the vector as a whole keeps its direction; clamping each axis separately would bend
  // the path.
  const Vector3 change = ClampMagnitude(cur - target, maxChange);
  const Vector3 originalTarget = target;
  target = cur - change;
  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = target + (change + temp) * decay;
  // Landed past the target: stop on it.
  if (Dot(originalTarget - cur, output - originalTarget) > 0.0f) {
    // The dot product is positive only when output lies beyond the target along the line of
    // approach, so sideways drift alone does not trigger the stop.
    output = originalTarget;
    velocity = Zero();
  }
  return output;
}

// ---- Quaternion ----

Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
  // v' = v + w*t + u x t with t = 2 (u x v), u the vector part.
  const Vector3 u{q.x, q.y, q.z};
  // For a 90 degree yaw, u is (0, 0.707, 0); v = (0, 0, 1) gives t = (1.414, 0, 0), and the sum
  // below comes to (1, 0, 0).
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
  const float mag = std::sqrt(Dot(*this, *this));
  if (mag < Mathf::Epsilon) return Identity();
  return {x / mag, y / mag, z / mag, w / mag};
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float sqrMag = Dot(q, q);
  // The threshold is squared because it is compared with a squared length. Dividing by that length
  // gives a true inverse for non-unit quaternions too.
  if (sqrMag < Mathf::Epsilon * Mathf::Epsilon) return Identity();
  return {-q.x / sqrMag, -q.y / sqrMag, -q.z / sqrMag, q.w / sqrMag};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  if (n == Vector3::Zero()) return Identity();
  const float half = deg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts first. EulerAngles extracts its angles for exactly this order, so
  // the two must change together.
  return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
         AngleAxis(zDeg, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalized();
  // The matrix entries Euler's Ry * Rx * Rz order needs.
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  // m12 = -sin(pitch); m10, m11 = cos(pitch) * (sin, cos)(roll).
  const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
  // cosPitch is never negative, so pitch stays within -90 to 90 before wrapping; -30 is returned
  // as 330.
  const float pitch = std::atan2(-m12, cosPitch);
  float yaw;
  float roll;
  // Near the poles the entries used here all shrink with cos(pitch), and atan2 would be reading
  // rounding noise.
  if (cosPitch > 1e-4f) {
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: yaw and roll share one axis, so fold it all into yaw.
    yaw = std::atan2(-m20, m00);
    roll = 0.0f;
  }
  return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
          WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  const Vector3 right = Vector3::Cross(up, f);
  // Since f is unit length, this is the length of up times the sine of the angle between them,
  // which is why the parallel test scales with up.
  const float rightMag = right.Magnitude();
  // Up parallel to forward (or zero): any roll will do.
  if (rightMag < 1e-6f * Mathf::Max(1.0f, up.Magnitude())) return FromToRotation(Vector3::Forward(), f);
  const Vector3 r = right / rightMag;
  // The up axis is rebuilt from f and r, so the caller's up need not be perpendicular to forward.
  return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
  const float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis perpendicular to from.
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    // Crossing with +x gives almost nothing when from itself lies along x, so +y is used instead.
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product and 1 + d are the wanted quaternion scaled by twice the cosine of the half
  // angle, so normalising is enough. From +z to +x it is (0, 1, 0, 1), which becomes a 90 degree
  // yaw.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // A negative dot means the inputs represent the long way round; flipping b selects the short
  // arc.
  if (d < 0.0f) {
    b = Negated(b);
    d = -d;
  }
  float wa;
  float wb;
  // A dot rounded above 1 also takes this branch, so acos below does not see it.
  if (d > 0.9995f) {
    // Nearly the same rotation: sin(theta) is too small to divide by.
    wa = 1.0f - t;
    wb = t;
  } else {
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  const Quaternion q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
  // The sine weights keep unit inputs at unit length; the linear ones shorten the result slightly.
  return d > 0.9995f ? q.Normalized() : q;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = Negated(b);
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as the same rotation, and Min keeps acos within its
  // domain.
  const float d = Mathf::Min(Mathf::Abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  // Below float resolution the acos would report noise as a small angle.
  if (d > 1.0f - 1e-7f) return 0.0f;
  // The dot is the cosine of half the angle: identity against a 90 degree yaw gives 0.707, so 45
  // degrees, doubled to 90.
  return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Min stops the step at to, while a negative maxDegrees needs the unclamped form: with 90
  // degrees between them, 30 gives t = 1/3 and -30 gives t = -1/3.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

// ---- printing ----

std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }
// Digits follow the stream's current precision, so unequal values can print alike.
std::ostream& operator<<(std::ostream& os, Vector3 v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& os, Vector4 v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
std::ostream& operator<<(std::ostream& os, Quaternion q) {
  return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
std::ostream& operator<<(std::ostream& os, Color c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
