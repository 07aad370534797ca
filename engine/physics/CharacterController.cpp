#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {
namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxPieces = 64;
constexpr int kMaxRecoveries = 4;
// Horizontal length of one piece of a move: short pieces keep a ledge from being taken
// for a slope (see docs/physics.md).
constexpr float kPieceLength = 0.05f;

Vector3 Flat(Vector3 v) { return {v.x, 0.f, v.z}; }

// How far to advance toward a hit so the gap left along its normal is the skin width.
float Advance(const PhysicsScene::SweepHit& hit, Vector3 dir, float skin) {
  const float facing = std::clamp(-Vector3::Dot(dir, hit.normal), 0.2f, 1.f);
  return std::max(0.f, hit.distance - skin / facing);
}

struct Pass {
  Vector3 end;
  CollisionFlags flags = CollisionFlags::None;
  bool lifted = false;       // the step-up raised the capsule
  bool landed = false;       // the down pass met ground
  bool landedSteep = false;  // ... steeper than the slope limit
  float landingY = 0.f;      // height of the point it was met at
  float landingTan = 0.f;    // rise over run of the surface met
};

}  // namespace

void CharacterController::SetHeight(float height) {
  if (!(height >= 0.f)) {
    Log::Error("CharacterController.SetHeight: refused " + std::to_string(height));
    return;
  }
  height_ = height;
  ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
  if (!(radius >= 0.f)) {
    Log::Error("CharacterController.SetRadius: refused " + std::to_string(radius));
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void CharacterController::SetStepOffset(float offset) {
  if (!(offset >= 0.f)) {
    Log::Error("CharacterController.SetStepOffset: refused " + std::to_string(offset));
    return;
  }
  stepOffset_ = offset;
}

void CharacterController::SetSlopeLimit(float degrees) {
  if (std::isnan(degrees)) {
    Log::Error("CharacterController.SetSlopeLimit: refused NaN");
    return;
  }
  slopeLimit_ = std::clamp(degrees, 0.f, 180.f);
}

void CharacterController::SetSkinWidth(float width) {
  if (!(width >= 0.f)) {
    Log::Error("CharacterController.SetSkinWidth: refused " + std::to_string(width));
    return;
  }
  skinWidth_ = width;
}

void CharacterController::SetMinMoveDistance(float distance) {
  if (!(distance >= 0.f)) {
    Log::Error("CharacterController.SetMinMoveDistance: refused " + std::to_string(distance));
    return;
  }
  minMoveDistance_ = distance;
}

Collider::ShapeSpec CharacterController::Describe() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Capsule;
  s.center = center_;
  s.radius = std::max(radius_, 0.f);
  s.height = std::max(height_, 0.f);
  s.direction = 1;
  s.upright = true;
  return s;
}

Vector3 CharacterController::velocity() const {
  // The moves of the latest frame that moved (this frame once it has moved), over that
  // frame's dt. It holds between moves and through frames of dt 0, so a mover may read it
  // before its own move and a pause does not wipe the speed it had.
  if (!(motionDt_ > 0.f)) return {};
  return frameMotion_ / motionDt_;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!isActiveAndEnabled() || IsPendingDestroy() || !state_ || !state_->scene || !state_->shape)
    return CollisionFlags::None;
  if (!Finite(motion)) {
    Log::Warning("CharacterController.Move: ignored a non-finite motion on '" + gameObject().name() + "'");
    return CollisionFlags::None;
  }
  const uint64_t frame = world().time().frameCount;
  const float dt = world().time().deltaTime;
  // A frame of dt 0 keeps the record of the last frame that moved.
  if (frame != motionFrame_ && dt > 0.f) {
    motionFrame_ = frame;
    motionDt_ = dt;
    frameMotion_ = {};
  }
  if (motion.Magnitude() < minMoveDistance_) return CollisionFlags::None;

  PhysicsScene& scene = *state_->scene;
  scene.SyncForQueries();
  const Vector3 scale = transform().lossyScale();
  const float radius = std::max(radius_ * std::max(std::fabs(scale.x), std::fabs(scale.z)), 1e-4f);
  const float halfHeight = std::max(height_ * std::fabs(scale.y), 2.f * radius) * 0.5f;
  const float skin = skinWidth_;
  const float minUpDot = std::cos(slopeLimit_ * Mathf::Deg2Rad);
  const float tanLimit = std::tan(std::min(slopeLimit_, 89.f) * Mathf::Deg2Rad);
  const Vector3 start = scene.ControllerCenter(*this);
  Vector3 pos = start;

  // Out of anything the capsule was put into (teleports, moving solids).
  for (int i = 0; i < kMaxRecoveries; ++i) {
    const Vector3 push = scene.ControllerPenetration(*this, pos);
    if (push.SqrMagnitude() < 1e-10f) break;
    pos += push;
  }

  // Sweeps `len` along `dir`, looking a skin width further. True when something stops the
  // move short of `len` or lies within the skin at its end; `advance` is how far to go.
  auto cast = [&](Vector3 p, Vector3 dir, float len, PhysicsScene::SweepHit& hit, float& advance) {
    advance = len;
    if (!scene.SweepController(*this, p, p + dir * (len + skin), hit)) return false;
    const float stop = Advance(hit, dir, skin);
    if (stop > len + 1e-5f) return false;
    advance = std::min(stop, len);
    return true;
  };
  // One up / side / down pass. With stepUp the capsule first rises by stepOffset to pass
  // over ledges; without it, a contact higher than stepOffset above the ground is a wall.
  auto solve = [&](Vector3 from, Vector3 piece, bool stepUp) {
    Pass out;
    Vector3 p = from;
    // The ground under a resting capsule is a skin width below its feet.
    const float ground = from.y - halfHeight - skin;
    const Vector3 horizontal = Flat(piece);
    const float rise = std::max(piece.y, 0.f);
    const float fall = std::max(-piece.y, 0.f);
    PhysicsScene::SweepHit hit;
    float advance = 0.f;

    float lift = 0.f;
    const float up = rise + (stepUp && horizontal.SqrMagnitude() > 1e-12f ? stepOffset_ : 0.f);
    if (up > 0.f) {
      if (cast(p, Vector3::Up(), up, hit, advance)) out.flags = out.flags | CollisionFlags::Above;
      p.y += advance;
      lift = std::max(0.f, advance - rise);
      out.lifted = lift > 0.f;
    }

    Vector3 remaining = horizontal;
    for (int i = 0; i < kMaxSlides; ++i) {
      const float len = remaining.Magnitude();
      if (len < 1e-6f) break;
      const Vector3 dir = remaining / len;
      const bool blocked = cast(p, dir, len, hit, advance);
      p += dir * advance;
      if (!blocked) break;
      const Vector3 rest = dir * (len - advance);
      Vector3 n = hit.normal;
      const bool walkable =
          hit.surfaceNormal.y >= minUpDot && (stepUp || hit.point.y <= ground + stepOffset_ + 1e-3f);
      if (walkable) {
        out.flags = out.flags | CollisionFlags::Below;
      } else {
        out.flags = out.flags | (n.y < -0.1f ? CollisionFlags::Above : CollisionFlags::Sides);
        // A wall or a too-steep slope is slid along, never climbed.
        if (Flat(n).SqrMagnitude() > 1e-8f) n = Flat(n).Normalized();
      }
      remaining = Vector3::ProjectOnPlane(rest, n);
      if (Vector3::Dot(remaining, horizontal) <= 0.f) break;
    }

    remaining = Vector3::Down() * (lift + fall);
    for (int i = 0; i < kMaxSlides; ++i) {
      const float len = remaining.Magnitude();
      if (len < 1e-6f) break;
      const Vector3 dir = remaining / len;
      const bool blocked = cast(p, dir, len, hit, advance);
      p += dir * advance;
      if (!blocked) break;
      out.flags = out.flags | (hit.normal.y > 1e-3f ? CollisionFlags::Below : CollisionFlags::Sides);
      out.landed = true;
      out.landingY = hit.point.y;
      const float ny = std::max(hit.surfaceNormal.y, 1e-3f);
      out.landingTan = std::sqrt(std::max(0.f, 1.f - ny * ny)) / ny;
      out.landedSteep = hit.surfaceNormal.y < minUpDot;
      if (!out.landedSteep) break;
      // Too steep to stand on: slide down it.
      remaining = Vector3::ProjectOnPlane(dir * (len - advance), hit.normal);
      if (remaining.y >= -1e-6f) break;
    }
    out.end = p;
    return out;
  };

  // Long moves go in short pieces (at most kMaxPieces); vertical motion is shared out.
  const float horizontalLength = Flat(motion).Magnitude();
  const int pieces =
      horizontalLength > 0.f
          ? std::clamp(static_cast<int>(std::ceil(horizontalLength / kPieceLength)), 1, kMaxPieces)
          : 1;
  const Vector3 piece = motion / static_cast<float>(pieces);
  CollisionFlags flags = CollisionFlags::None;
  CollisionFlags lastBelow = CollisionFlags::None;
  for (int i = 0; i < pieces; ++i) {
    Pass pass = solve(pos, piece, true);
    const float run = Flat(pass.end - pos).Magnitude();
    const float ground = pos.y - halfHeight - skin + std::max(piece.y, 0.f);
    // Landing on a point higher than a step above the ground (plus what the surface
    // landed on rises over the run) means the step-up carried the capsule onto a ledge
    // too high; rising onto a steep slope is not allowed either. Both are redone without
    // stepping.
    const bool tooHigh = pass.landed && pass.landingY > ground + stepOffset_ +
                                                            run * std::min(pass.landingTan, tanLimit) + 1e-3f;
    const bool ontoSteep = pass.landedSteep && pass.end.y - pos.y - std::max(piece.y, 0.f) > 1e-3f;
    if (pass.lifted && (tooHigh || ontoSteep)) pass = solve(pos, piece, false);
    const bool blocked = Flat(pass.end - pos).Magnitude() < 1e-4f * Flat(piece).Magnitude() + 1e-7f;
    pos = pass.end;
    flags = flags | static_cast<CollisionFlags>(static_cast<uint32_t>(pass.flags) &
                                                ~static_cast<uint32_t>(CollisionFlags::Below));
    lastBelow = HasFlag(pass.flags, CollisionFlags::Below) ? CollisionFlags::Below : CollisionFlags::None;
    if (blocked && i + 1 < pieces && horizontalLength > 0.f) {
      // Stuck sideways: the rest of the vertical motion still happens.
      const float restY = motion.y * static_cast<float>(pieces - i - 1) / static_cast<float>(pieces);
      if (restY != 0.f) {
        const Pass fallPass = solve(pos, {0.f, restY, 0.f}, false);
        pos = fallPass.end;
        flags = flags | static_cast<CollisionFlags>(static_cast<uint32_t>(fallPass.flags) &
                                                    ~static_cast<uint32_t>(CollisionFlags::Below));
        lastBelow =
            HasFlag(fallPass.flags, CollisionFlags::Below) ? CollisionFlags::Below : CollisionFlags::None;
      }
      break;
    }
  }
  flags_ = flags | lastBelow;

  const Vector3 moved = pos - start;
  if (moved.SqrMagnitude() > 0.f) {
    transform().SetPosition(transform().position() + moved);
    scene.PlaceController(*this);
  }
  // A move at dt 0 took no time: it has no speed to add to the last moving frame's.
  if (dt > 0.f) frameMotion_ += moved;
  return flags_;
}

}  // namespace engine
