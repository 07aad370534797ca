#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

void CameraRig::Snap() {
  const Transform* t = target.Get();
  if (!t) return;
  const Quaternion rotation = t->rotation();
  const Vector3 pivot = t->position() + rotation * shoulderOffset;
  const Vector3 back = rotation * Vector3::Back();
  float reach = std::isfinite(distance) ? std::max(0.f, distance) : 0.f;
  if (avoidObstacles && reach > 0.f) {
    RaycastHit hit;
    if (Physics::Raycast(pivot, back, hit, reach + cameraRadius, collisionLayers,
                         QueryTriggerInteraction::Ignore))
      reach = std::clamp(hit.distance - cameraRadius, 0.f, reach);
  }
  transform().SetPositionAndRotation(pivot + back * reach, rotation);
}

void CameraRig::LateUpdate() { Snap(); }

}  // namespace engine
