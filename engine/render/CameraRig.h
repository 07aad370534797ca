#pragma once
// A third-person follow camera on the camera's object. Each late step, after the other
// components' late steps, it takes the target's rotation and puts its own object
// `distance` behind a shoulder point (the target's position plus `shoulderOffset` in the
// target's frame), looking the target's way. With `avoidObstacles`, a ray from the
// shoulder point toward that place brings the camera in front of the first solid collider
// of `collisionLayers` it meets, `cameraRadius` short of it.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

class CameraRig : public Behaviour {
 public:
  Handle<Transform> target;  // the object the look input turns (the player's camera target)
  float distance = 4.f;
  Vector3 shoulderOffset{1.f, 0.f, 0.f};
  bool avoidObstacles = true;
  uint32_t collisionLayers = ~0u;  // leave out the player's own layer
  float cameraRadius = 0.2f;

  // Places the camera now (scene set-up, teleports).
  void Snap();

  int ExecutionOrder() const override { return 1000; }

 protected:
  void LateUpdate() override;
};

}  // namespace engine
