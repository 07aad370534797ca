#pragma once
// A capsule moved by code: Move() sweeps it through the scene with collide-and-slide
// against solid colliders (triggers are passed through), stepping up ledges no higher
// than stepOffset and refusing slopes steeper than slopeLimit. The capsule stays upright
// whatever the object's rotation and keeps a gap of skinWidth from what it touches.
// It counts as a body for trigger events and is never pushed by physics.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class CharacterController final : public Collider {
 public:
  CharacterController() = default;

  float height() const { return height_; }
  void SetHeight(float height);  // negative refused; never less than twice the radius in use
  float radius() const { return radius_; }
  void SetRadius(float radius);  // negative refused
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center);
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset);  // negative refused
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees);  // clamped to 0..180
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width);  // negative refused
  float minMoveDistance() const { return minMoveDistance_; }
  void SetMinMoveDistance(float distance);  // negative refused

  // Moves by `motion` (world units) as far as the scene allows. Does nothing while the
  // controller is switched off, or for a move shorter than minMoveDistance.
  CollisionFlags Move(Vector3 motion);
  CollisionFlags collisionFlags() const { return flags_; }
  // Touching ground below during the last Move.
  bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
  // The sum of what the Moves of the latest frame that moved did (this frame's, once it has
  // moved), divided by that frame's time. It holds between moves and through frames of time
  // 0, whose moves are not counted; zero before any move.
  Vector3 velocity() const;

  ShapeSpec Describe() const override;

 private:
  float height_ = 2.f;
  float radius_ = 0.5f;
  Vector3 center_;
  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45.f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.f;
  // Velocity bookkeeping: a frame that moves starts a new sum; moves at dt 0 add nothing.
  void StartFrameRecord(uint64_t frame, float dt);
  void RecordMotion(Vector3 moved, float dt);

  CollisionFlags flags_ = CollisionFlags::None;
  uint64_t motionFrame_ = 0;  // frame whose moves frameMotion_ sums
  Vector3 frameMotion_;
  float motionDt_ = 0.f;      // dt of motionFrame_
};

}  // namespace engine
