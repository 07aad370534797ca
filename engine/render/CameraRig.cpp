/*
 * Places a follow camera behind its target, pulls it in front of obstacles and fades the body it
 * comes close to. LateUpdate runs Snap, which works out the wanted place, shortens the way with
 * ViewClearDistance, steps closer while Touches reports contact, and then sets the transform. The
 * fade is worked out last because it depends on the final place. Obstacles come from two sources,
 * physics colliders and the drawn boxes of viewBlockers, and both the ray and the sphere tests
 * consult both.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
namespace {

constexpr int kMaxSkips = 8;  // moving bodies passed along one ray
// Starting again exactly at the hit point could meet the same surface over and over and use up the
// skips.
constexpr float kStepPast = 0.01f;
constexpr float kNearShare = 0.75f;  // of cameraRadius, kept clear all round the camera
constexpr float kPullStep = 0.05f;

// A drawn box in the world: its centre, unit axes and half sizes.
struct Box {
  Vector3 center;
  Vector3 axis[3];
  float half[3];
};

// Rebuilt from the transform on each call, so a swinging shape is tested where it stands now. On
// false, box is left unwritten.
bool BoxOf(const ShapeRenderer& s, Box& box) {
  if (s.shape != PrimitiveShape::Box || !s.isActiveAndEnabled()) return false;
  const Transform& t = s.transform();
  const Vector3 scale = t.lossyScale();
  const Quaternion r = t.rotation();
  box.center = t.TransformPoint(s.center);
  box.axis[0] = r * Vector3::Right();
  box.axis[1] = r * Vector3::Up();
  box.axis[2] = r * Vector3::Forward();
  // A mirrored shape has a negative scale; without abs its half size would be negative and the
  // comparisons in the tests below would turn round.
  box.half[0] = std::abs(s.size.x * scale.x) / 2;
  box.half[1] = std::abs(s.size.y * scale.y) / 2;
  box.half[2] = std::abs(s.size.z * scale.z) / 2;
  return true;
}

// Where a ray first enters the box (slabs); `maxDistance` when it misses it or starts inside
// it (as a ray from inside a collider meets nothing).
float EnterDistance(const Box& box, Vector3 from, Vector3 direction, float maxDistance) {
  // The ray is inside the box where its spans between the three pairs of faces overlap. With the
  // centre 3 ahead and a half size of 0.5, one pair gives 2.5 to 3.5, so the ray enters at 2.5 if
  // the other axes agree. A box behind gives a negative far, which drops below near and counts as
  // a miss.
  float near = 0.f, far = maxDistance;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float e = Vector3::Dot(box.axis[i], box.center - from);
    const float f = Vector3::Dot(box.axis[i], direction);
    if (std::abs(e) > box.half[i]) inside = false;
    // A ray parallel to these faces never crosses them, and dividing by f would blow up. It misses
    // if it runs outside the pair; otherwise this axis sets no limit.
    if (std::abs(f) < 1e-6f) {
      if (std::abs(e) > box.half[i]) return maxDistance;
      continue;
    }
    float t1 = (e - box.half[i]) / f, t2 = (e + box.half[i]) / f;
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
    if (near > far) return maxDistance;
  }
  return inside ? maxDistance : near;
}

// Adds up the squared overshoot past each pair of faces, which is the squared distance to the box.
// A centre 0.3 outside one face gives 0.09, so a radius of 0.35 (0.1225) touches. A centre inside
// gives 0.
bool SphereTouches(const Box& box, Vector3 at, float radius) {
  float d2 = 0.f;
  for (int i = 0; i < 3; ++i) {
    const float e = std::abs(Vector3::Dot(box.axis[i], at - box.center)) - box.half[i];
    if (e > 0.f) d2 += e * e;
  }
  return d2 < radius * radius;
}

float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  // Clamping keeps the nearest point between the ends. A segment of no length, as with a
  // bodyHeight of 0, is measured from a.
  const float t = len2 > 0.f ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return Vector3::Distance(p, a + ab * t);
}

}  // namespace

bool CameraRig::Blocks(const Collider& collider) {
  if (collider.isTrigger()) return false;
  if (collider.attachedRigidbody()) return false;
  return dynamic_cast<const CharacterController*>(&collider) == nullptr;
}

// Casts again from just past each moving body. With a body at 1 and a wall at 3, the first hit
// moves the start to 1.01, the second ray hits 1.99 further on, and the result is 3.
float CameraRig::ClearDistance(Vector3 from, Vector3 direction, float maxDistance, uint32_t layers) {
  float travelled = 0.f;
  for (int i = 0; i <= kMaxSkips && travelled < maxDistance; ++i) {
    RaycastHit hit;
    const Vector3 origin = from + direction * travelled;
    if (!Physics::Raycast(origin, direction, hit, maxDistance - travelled, layers,
                          QueryTriggerInteraction::Ignore))
      return maxDistance;
    if (hit.collider && Blocks(*hit.collider)) return travelled + hit.distance;
    travelled += hit.distance + kStepPast;  // a moving body: look on past it
  }
  // Reached when the skips run out or a step passes the end. After nine moving bodies the way
  // counts as clear only up to the last one.
  return std::min(travelled, maxDistance);
}

// Each box is tested with the distance found so far as its limit, so a miss changes nothing and a
// hit can only shorten it. Handles that no longer resolve are skipped.
float CameraRig::ViewClearDistance(Vector3 from, Vector3 direction, float maxDistance) const {
  float clear = ClearDistance(from, direction, maxDistance, collisionLayers);
  Box box;
  for (const Handle<ShapeRenderer>& h : viewBlockers)
    if (const ShapeRenderer* s = h.Get(); s && BoxOf(*s, box))
      clear = std::min(clear, EnterDistance(box, from, direction, clear));
  return clear;
}

bool CameraRig::Touches(Vector3 at, float radius) const {
  if (radius <= 0.f) return false;
  for (Collider* c : Physics::OverlapSphere(at, radius, collisionLayers, QueryTriggerInteraction::Ignore))
    if (Blocks(*c)) return true;
  Box box;
  for (const Handle<ShapeRenderer>& h : viewBlockers)
    if (const ShapeRenderer* s = h.Get(); s && BoxOf(*s, box) && SphereTouches(box, at, radius)) return true;
  return false;
}

void CameraRig::Snap() {
  const Transform* t = target.Get();
  if (!t) return;
  const Quaternion rotation = t->rotation();
  const Vector3 origin = t->position();
  // A negative or non-finite distance counts as 0, which leaves the camera at the shoulder point.
  const Vector3 wanted =
      origin + rotation * shoulderOffset +
      rotation * Vector3::Back() * (std::isfinite(distance) ? std::max(0.f, distance) : 0.f);
  const Vector3 way = wanted - origin;
  const float length = way.Magnitude();
  Vector3 place = wanted;
  if (avoidObstacles && length > 1e-4f) {
    const Vector3 dir = way / length;
    const float r = std::max(0.f, cameraRadius);
    // The ray looks r beyond the wanted place and r is then taken off. For a way of 4 and r of 0.2
    // it covers 4.2: a clear way gives 4 again, a wall at 3 gives 2.8.
    float reach = ViewClearDistance(origin, dir, length + r) - r;
    // Four rays beside the way stand for the camera's sides.
    const Vector3 side = Vector3::Cross(dir, Vector3::Up()).Normalized();
    // A way straight up or down has no cross product with the up axis, so the target's own right
    // is used instead.
    const Vector3 right = side == Vector3::Zero() ? rotation * Vector3::Right() : side;
    const Vector3 up = Vector3::Cross(right, dir).Normalized();
    if (r > 0.f)
      for (const Vector3 offset : {right * r, right * -r, up * r, up * -r})
        reach = std::min(reach, ViewClearDistance(origin + offset, dir, length));
    // A wall nearer than r makes reach negative, which would put the camera on the far side of the
    // target.
    reach = std::clamp(reach, 0.f, length);
    // Past a corner between the rays the camera's sides may still touch a wall: closer in
    // until they are clear (the near plane's corners lie within this radius).
    while (reach > 0.f && Touches(origin + dir * reach, r * kNearShare))
      reach = std::max(0.f, reach - kPullStep);
    place = origin + dir * reach;
  }
  transform().SetPositionAndRotation(place, rotation);

  if (const Transform* b = body.Get()) {
    const Vector3 up = b->up();
    // The floor keeps the division in the fade defined when bodyRadius is 0 or negative. At a
    // radius of 0.5, a distance of 0.75 gives a fade of 0.5.
    const float radius = std::max(1e-3f, bodyRadius);
    const float d = DistanceToSegment(place, b->position(), b->position() + up * std::max(0.f, bodyHeight));
    // Hidden within the radius, fully drawn again at twice it.
    FadeBody(std::clamp((d - radius) / radius, 0.f, 1.f));
  }
}

// Runs on each late step, so an unchanged value returns before the walk over the body's shapes.
void CameraRig::FadeBody(float fade) {
  if (fade == bodyFade_) return;
  bodyFade_ = fade;
  if (Transform* b = body.Get())
    for (ShapeRenderer* s : b->gameObject().GetComponentsInChildren<ShapeRenderer>(true)) s->fade = fade;
}

void CameraRig::LateUpdate() { Snap(); }

// Draws the body in full again, since no later step would undo a fade left behind.
void CameraRig::OnDisable() { FadeBody(1.f); }

}  // namespace engine
