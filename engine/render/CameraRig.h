#pragma once
// A third-person follow camera on the camera's object. Each late step, after the other
// components' late steps, it takes the target's rotation and aims to put its own object
// `distance` behind a shoulder point (the target's position plus `shoulderOffset` in the
// target's frame), looking the target's way.
//
// With `avoidObstacles`, the way from the target to that place is tested against the
// static geometry of `collisionLayers` (colliders that are solid and move with no body):
// a ray along the way and four beside it, `cameraRadius` off, so the camera stops in front
// of the first wall it would meet, `cameraRadius` short of it, and its near plane stays
// out of walls met at a slant. Moving bodies (anything with a Rigidbody, or a character
// controller) never pull the camera in: they pass through the view instead. The boxes of
// `viewBlockers` stop it the same way: shapes drawn with no collider of their own, such as a
// door leaf, whose collider would sweep the player and the walkers as it swings.
//
// With `body` set, the camera fades that object's shapes as it comes closer than
// `bodyRadius` to the body's axis (from its position up `bodyHeight`), and hides them
// within `bodyRadius`, so it never looks out from inside the player's model.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class ShapeRenderer;
class Transform;

class CameraRig : public Behaviour {
 public:
  Handle<Transform> target;  // the object the look input turns (the player's camera target)
  float distance = 4.f;
  Vector3 shoulderOffset{1.f, 0.f, 0.f};
  bool avoidObstacles = true;
  uint32_t collisionLayers = ~0u;  // leave out the player's own layer
  float cameraRadius = 0.2f;
  // Boxes the camera stays in front of as if they were walls, where they are drawn now
  // (switched-off shapes and other primitives are left out).
  std::vector<Handle<ShapeRenderer>> viewBlockers;

  Handle<Transform> body;  // the model to fade when the camera is at it; none: never faded
  float bodyRadius = 0.5f;
  float bodyHeight = 1.8f;

  // Places the camera now (scene set-up, teleports).
  void Snap();

  // Whether a collider counts as static geometry for the camera.
  static bool Blocks(const Collider& collider);
  // The distance from `from` along `direction` (unit) to the first static collider of
  // `layers` within `maxDistance`; `maxDistance` when there is none.
  static float ClearDistance(Vector3 from, Vector3 direction, float maxDistance, uint32_t layers);
  // ClearDistance on `collisionLayers`, also stopped by the boxes of `viewBlockers`.
  float ViewClearDistance(Vector3 from, Vector3 direction, float maxDistance) const;
  // The share of the body's shapes drawn for the camera's place now: 1 far, 0 within
  // `bodyRadius` of its axis.
  float BodyFade() const { return bodyFade_; }

  int ExecutionOrder() const override { return 1000; }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void FadeBody(float fade);
  bool Touches(Vector3 at, float radius) const;
  float bodyFade_ = 1.f;
};

}  // namespace engine
