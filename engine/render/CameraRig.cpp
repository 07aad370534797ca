#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
namespace {

constexpr int kMaxSkips = 8;  // moving bodies passed along one ray
constexpr float kStepPast = 0.01f;
constexpr float kNearShare = 0.75f;  // of cameraRadius, kept clear all round the camera
constexpr float kPullStep = 0.05f;

bool Touches(Vector3 at, float radius, uint32_t layers) {
  if (radius <= 0.f) return false;
  for (Collider* c : Physics::OverlapSphere(at, radius, layers, QueryTriggerInteraction::Ignore))
    if (CameraRig::Blocks(*c)) return true;
  return false;
}

float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const float len2 = ab.SqrMagnitude();
  const float t = len2 > 0.f ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return Vector3::Distance(p, a + ab * t);
}

}  // namespace

bool CameraRig::Blocks(const Collider& collider) {
  if (collider.isTrigger()) return false;
  if (collider.attachedRigidbody()) return false;
  return dynamic_cast<const CharacterController*>(&collider) == nullptr;
}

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
  return std::min(travelled, maxDistance);
}

void CameraRig::Snap() {
  const Transform* t = target.Get();
  if (!t) return;
  const Quaternion rotation = t->rotation();
  const Vector3 origin = t->position();
  const Vector3 wanted =
      origin + rotation * shoulderOffset +
      rotation * Vector3::Back() * (std::isfinite(distance) ? std::max(0.f, distance) : 0.f);
  const Vector3 way = wanted - origin;
  const float length = way.Magnitude();
  Vector3 place = wanted;
  if (avoidObstacles && length > 1e-4f) {
    const Vector3 dir = way / length;
    const float r = std::max(0.f, cameraRadius);
    float reach = ClearDistance(origin, dir, length + r, collisionLayers) - r;
    // Four rays beside the way stand for the camera's sides.
    const Vector3 side = Vector3::Cross(dir, Vector3::Up()).Normalized();
    const Vector3 right = side == Vector3::Zero() ? rotation * Vector3::Right() : side;
    const Vector3 up = Vector3::Cross(right, dir).Normalized();
    if (r > 0.f)
      for (const Vector3 offset : {right * r, right * -r, up * r, up * -r})
        reach = std::min(reach, ClearDistance(origin + offset, dir, length, collisionLayers));
    reach = std::clamp(reach, 0.f, length);
    // Past a corner between the rays the camera's sides may still touch a wall: closer in
    // until they are clear (the near plane's corners lie within this radius).
    while (reach > 0.f && Touches(origin + dir * reach, r * kNearShare, collisionLayers))
      reach = std::max(0.f, reach - kPullStep);
    place = origin + dir * reach;
  }
  transform().SetPositionAndRotation(place, rotation);

  if (const Transform* b = body.Get()) {
    const Vector3 up = b->up();
    const float radius = std::max(1e-3f, bodyRadius);
    const float d = DistanceToSegment(place, b->position(), b->position() + up * std::max(0.f, bodyHeight));
    // Hidden within the radius, fully drawn again at twice it.
    FadeBody(std::clamp((d - radius) / radius, 0.f, 1.f));
  }
}

void CameraRig::FadeBody(float fade) {
  if (fade == bodyFade_) return;
  bodyFade_ = fade;
  if (Transform* b = body.Get())
    for (ShapeRenderer* s : b->gameObject().GetComponentsInChildren<ShapeRenderer>(true)) s->fade = fade;
}

void CameraRig::LateUpdate() { Snap(); }

void CameraRig::OnDisable() { FadeBody(1.f); }

}  // namespace engine
