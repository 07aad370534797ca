#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {
namespace {

constexpr int kMaxSlides = 4;       // sweeps per pass before giving up on the rest of it
constexpr int kMaxPieces = 64;      // pieces a long move is cut into, at most
constexpr int kMaxRecoveries = 4;   // pushes out of overlapping solids per move
// Horizontal length of one piece of a move: short pieces keep a ledge from being taken
// for a slope (see docs/physics.md).
constexpr float kPieceLength = 0.05f;
// Least cosine between a sweep and the normal it hits, so a grazing hit does not back the
// capsule off by more than five skin widths.
constexpr float kMinFacing = 0.2f;
// Slack on height compares (a landing or a contact this close to the step limit is within it).
constexpr float kHeightSlack = 1e-3f;
// A sweep that stops this little beyond its length is a miss.
constexpr float kSweepSlack = 1e-5f;
// Below these a length, a squared length or a push is nothing.
constexpr float kTinyLength = 1e-6f;
constexpr float kTinySqr = 1e-12f;
constexpr float kTinyNormalSqr = 1e-8f;
constexpr float kTinyPushSqr = 1e-10f;
constexpr float kMinRadius = 1e-4f;
// A hit normal pointing down more than this is a ceiling; one pointing up more than
// kUpNormal is ground.
constexpr float kCeilingNormal = -0.1f;
constexpr float kUpNormal = 1e-3f;
// Slopes past this are treated as this steep when a landing's rise over run is allowed for.
constexpr float kMaxRunSlope = 89.f;
// A piece whose sideways progress is below this share of its length (plus kTinyProgress)
// made none.
constexpr float kStuckShare = 1e-4f;
constexpr float kTinyProgress = 1e-7f;

Vector3 Flat(Vector3 v) { return {v.x, 0.f, v.z}; }

CollisionFlags Without(CollisionFlags set, CollisionFlags flag) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(set) & ~static_cast<uint32_t>(flag));
}

// How far to advance toward a hit so the gap left along its normal is the skin width.
float Advance(const PhysicsScene::SweepHit& hit, Vector3 dir, float skin) {
  const float facing = std::clamp(-Vector3::Dot(dir, hit.normal), kMinFacing, 1.f);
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

// One Move's sweeps: the capsule's size and limits, and the steps each piece goes through.
class MoveSolver {
 public:
  MoveSolver(PhysicsScene& scene, const CharacterController& cc, Vector3 scale)
      : scene_(scene),
        cc_(cc),
        radius_(std::max(cc.radius() * std::max(std::fabs(scale.x), std::fabs(scale.z)), kMinRadius)),
        halfHeight_(std::max(cc.height() * std::fabs(scale.y), 2.f * radius_) * 0.5f),
        skin_(cc.skinWidth()),
        stepOffset_(cc.stepOffset()),
        minUpDot_(std::cos(cc.slopeLimit() * Mathf::Deg2Rad)),
        tanLimit_(std::tan(std::min(cc.slopeLimit(), kMaxRunSlope) * Mathf::Deg2Rad)) {}

  // Out of anything the capsule was put into (teleports, moving solids).
  Vector3 Depenetrate(Vector3 pos) const {
    for (int i = 0; i < kMaxRecoveries; ++i) {
      const Vector3 push = scene_.ControllerPenetration(cc_, pos);
      if (push.SqrMagnitude() < kTinyPushSqr) break;
      pos += push;
    }
    return pos;
  }

  // The whole motion from pos in pieces; flags gets the move's flags, Below from the last piece.
  Vector3 Run(Vector3 pos, Vector3 motion, CollisionFlags& flags) const {
    const float horizontalLength = Flat(motion).Magnitude();
    const int pieces =
        horizontalLength > 0.f
            ? std::clamp(static_cast<int>(std::ceil(horizontalLength / kPieceLength)), 1, kMaxPieces)
            : 1;
    const Vector3 piece = motion / static_cast<float>(pieces);
    flags = CollisionFlags::None;
    CollisionFlags lastBelow = CollisionFlags::None;
    auto take = [&](const Pass& pass) {
      flags = flags | Without(pass.flags, CollisionFlags::Below);
      lastBelow = HasFlag(pass.flags, CollisionFlags::Below) ? CollisionFlags::Below : CollisionFlags::None;
    };
    for (int i = 0; i < pieces; ++i) {
      Pass pass = Solve(pos, piece, true);
      if (pass.lifted && SteppedTooFar(pass, pos, piece)) pass = Solve(pos, piece, false);
      const bool stuck = Flat(pass.end - pos).Magnitude() < kStuckShare * Flat(piece).Magnitude() + kTinyProgress;
      pos = pass.end;
      take(pass);
      if (stuck && i + 1 < pieces && horizontalLength > 0.f) {
        // Stuck sideways: the rest of the vertical motion still happens.
        const float restY = motion.y * static_cast<float>(pieces - i - 1) / static_cast<float>(pieces);
        if (restY != 0.f) {
          const Pass fall = Solve(pos, {0.f, restY, 0.f}, false);
          pos = fall.end;
          take(fall);
        }
        break;
      }
    }
    flags = flags | lastBelow;
    return pos;
  }

 private:
  // Sweeps `len` along `dir`, looking a skin width further. True when something stops the
  // move short of `len` or lies within the skin at its end; `advance` is how far to go.
  bool Sweep(Vector3 p, Vector3 dir, float len, PhysicsScene::SweepHit& hit, float& advance) const {
    advance = len;
    if (!scene_.SweepController(cc_, p, p + dir * (len + skin_), hit)) return false;
    const float stop = Advance(hit, dir, skin_);
    if (stop > len + kSweepSlack) return false;
    advance = std::min(stop, len);
    return true;
  }

  // One piece: step up, slide sideways, snap down. With stepUp the capsule first rises by
  // stepOffset to pass over ledges; without it, a contact higher than stepOffset above the
  // ground is a wall.
  Pass Solve(Vector3 from, Vector3 piece, bool stepUp) const {
    Pass out;
    Vector3 p = from;
    // The ground under a resting capsule is a skin width below its feet.
    const float ground = from.y - halfHeight_ - skin_;
    const Vector3 horizontal = Flat(piece);
    const float rise = std::max(piece.y, 0.f);
    const float fall = std::max(-piece.y, 0.f);
    const float lift = StepUp(out, p, rise, stepUp && horizontal.SqrMagnitude() > kTinySqr);
    Slide(out, p, horizontal, ground, stepUp);
    SnapDown(out, p, lift + fall);
    out.end = p;
    return out;
  }

  // Rises by the upward motion, plus stepOffset when stepping; a ceiling stops it. Returns
  // how much of the rise was the step.
  float StepUp(Pass& out, Vector3& p, float rise, bool stepping) const {
    const float up = rise + (stepping ? stepOffset_ : 0.f);
    if (!(up > 0.f)) return 0.f;
    PhysicsScene::SweepHit hit;
    float advance = 0.f;
    if (Sweep(p, Vector3::Up(), up, hit, advance)) out.flags = out.flags | CollisionFlags::Above;
    p.y += advance;
    const float lift = std::max(0.f, advance - rise);
    out.lifted = lift > 0.f;
    return lift;
  }

  // Collide and slide sideways. Walkable surfaces are slid along as they are; walls and
  // too-steep slopes as vertical walls, so they are never climbed.
  void Slide(Pass& out, Vector3& p, Vector3 horizontal, float ground, bool stepUp) const {
    PhysicsScene::SweepHit hit;
    float advance = 0.f;
    Vector3 remaining = horizontal;
    for (int i = 0; i < kMaxSlides; ++i) {
      const float len = remaining.Magnitude();
      if (len < kTinyLength) break;
      const Vector3 dir = remaining / len;
      const bool blocked = Sweep(p, dir, len, hit, advance);
      p += dir * advance;
      if (!blocked) break;
      const Vector3 rest = dir * (len - advance);
      Vector3 n = hit.normal;
      const bool walkable = hit.surfaceNormal.y >= minUpDot_ &&
                            (stepUp || hit.point.y <= ground + stepOffset_ + kHeightSlack);
      if (walkable) {
        out.flags = out.flags | CollisionFlags::Below;
      } else {
        out.flags = out.flags | (n.y < kCeilingNormal ? CollisionFlags::Above : CollisionFlags::Sides);
        if (Flat(n).SqrMagnitude() > kTinyNormalSqr) n = Flat(n).Normalized();
      }
      remaining = Vector3::ProjectOnPlane(rest, n);
      if (Vector3::Dot(remaining, horizontal) <= 0.f) break;
    }
  }

  // Down by the step taken plus the downward motion; a walkable landing stops it, a steeper
  // one is slid down.
  void SnapDown(Pass& out, Vector3& p, float drop) const {
    PhysicsScene::SweepHit hit;
    float advance = 0.f;
    Vector3 remaining = Vector3::Down() * drop;
    for (int i = 0; i < kMaxSlides; ++i) {
      const float len = remaining.Magnitude();
      if (len < kTinyLength) break;
      const Vector3 dir = remaining / len;
      const bool blocked = Sweep(p, dir, len, hit, advance);
      p += dir * advance;
      if (!blocked) break;
      out.flags = out.flags | (hit.normal.y > kUpNormal ? CollisionFlags::Below : CollisionFlags::Sides);
      out.landed = true;
      out.landingY = hit.point.y;
      const float ny = std::max(hit.surfaceNormal.y, kUpNormal);
      out.landingTan = std::sqrt(std::max(0.f, 1.f - ny * ny)) / ny;
      out.landedSteep = hit.surfaceNormal.y < minUpDot_;
      if (!out.landedSteep) break;
      remaining = Vector3::ProjectOnPlane(dir * (len - advance), hit.normal);
      if (remaining.y >= -kTinyLength) break;
    }
  }

  // Landing on a point higher than a step above the ground (plus what the surface landed on
  // rises over the run) means the step-up carried the capsule onto a ledge too high; rising
  // onto a steep slope is not allowed either. Such a piece is redone without stepping.
  bool SteppedTooFar(const Pass& pass, Vector3 from, Vector3 piece) const {
    const float run = Flat(pass.end - from).Magnitude();
    const float ground = from.y - halfHeight_ - skin_ + std::max(piece.y, 0.f);
    const bool tooHigh = pass.landed && pass.landingY > ground + stepOffset_ +
                                                            run * std::min(pass.landingTan, tanLimit_) +
                                                            kHeightSlack;
    const bool ontoSteep = pass.landedSteep && pass.end.y - from.y - std::max(piece.y, 0.f) > kHeightSlack;
    return tooHigh || ontoSteep;
  }

  PhysicsScene& scene_;
  const CharacterController& cc_;
  const float radius_;
  const float halfHeight_;
  const float skin_;
  const float stepOffset_;
  const float minUpDot_;
  const float tanLimit_;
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

void CharacterController::StartFrameRecord(uint64_t frame, float dt) {
  // A frame of dt 0 keeps the record of the last frame that moved.
  if (frame == motionFrame_ || !(dt > 0.f)) return;
  motionFrame_ = frame;
  motionDt_ = dt;
  frameMotion_ = {};
}

void CharacterController::RecordMotion(Vector3 moved, float dt) {
  // A move at dt 0 took no time: it has no speed to add to the last moving frame's.
  if (dt > 0.f) frameMotion_ += moved;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!isActiveAndEnabled() || IsPendingDestroy() || !state_ || !state_->scene || !state_->shape)
    return CollisionFlags::None;
  if (!Finite(motion)) {
    Log::Warning("CharacterController.Move: ignored a non-finite motion on '" + gameObject().name() + "'");
    return CollisionFlags::None;
  }
  const float dt = world().time().deltaTime;
  StartFrameRecord(world().time().frameCount, dt);
  if (motion.Magnitude() < minMoveDistance_) return CollisionFlags::None;

  PhysicsScene& scene = *state_->scene;
  scene.SyncForQueries();
  const MoveSolver solver(scene, *this, transform().lossyScale());
  const Vector3 start = scene.ControllerCenter(*this);
  const Vector3 end = solver.Run(solver.Depenetrate(start), motion, flags_);

  const Vector3 moved = end - start;
  if (moved.SqrMagnitude() > 0.f) {
    transform().SetPosition(transform().position() + moved);
    scene.PlaceController(*this);
  }
  RecordMotion(moved, dt);
  return flags_;
}

}  // namespace engine
