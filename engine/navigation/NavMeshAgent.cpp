#include "engine/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/AgentCorridor.h"
#include "engine/navigation/NavMeshRuntime.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

constexpr float kArriveEpsilon = 0.01f;
// Float slack on the arrival test, and how far inside the stopping distance a final step
// aims, so that arrival never waits on rounding.
constexpr float kArriveSlack = 1e-4f;
constexpr float kLandInside = 0.005f;
// Agents bound for one point cannot all stand on it. Near it (within this many times their
// two radii) the one farther from it waits for the nearer; one that then touches an agent
// already arrived there stops beside it. Touching allows this share of its radius as a gap.
constexpr float kCrowdedEnd = 4.f;
constexpr float kTouchSlack = 0.5f;

// Earliest t in [0,1] at which a + t(b - a) is within r of c.
bool EntersSphere(Vector3 a, Vector3 b, Vector3 c, float r, float& t) {
  const Vector3 d = b - a, f = a - c;
  const float qa = Vector3::Dot(d, d), qb = 2.f * Vector3::Dot(f, d), qc = Vector3::Dot(f, f) - r * r;
  if (qc <= 0.f) {
    t = 0.f;
    return true;
  }
  if (qa < 1e-12f) return false;
  const float disc = qb * qb - 4.f * qa * qc;
  if (disc < 0.f) return false;
  const float t0 = (-qb - std::sqrt(disc)) / (2.f * qa);
  if (t0 < 0.f || t0 > 1.f) return false;
  t = t0;
  return true;
}

float PolylineLength(const std::vector<Vector3>& corners) {
  float sum = 0.f;
  for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
  return sum;
}

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<detail::AgentCorridor>()) {}
NavMeshAgent::~NavMeshAgent() = default;

// --- settings -------------------------------------------------------------------------------

namespace {
bool Accept(const NavMeshAgent& agent, const char* what, float value, bool ok) {
  if (ok && std::isfinite(value)) return true;
  Log::Warning(fmt::format("NavMeshAgent '{}': {} {} refused", agent.gameObject().name(), what, value));
  return false;
}
}  // namespace

void NavMeshAgent::SetSpeed(float v) {
  if (Accept(*this, "speed", v, v >= 0.f)) speed_ = v;
}
void NavMeshAgent::SetAcceleration(float v) {
  if (Accept(*this, "acceleration", v, v >= 0.f)) acceleration_ = v;
}
void NavMeshAgent::SetAngularSpeed(float v) {
  if (Accept(*this, "angularSpeed", v, v >= 0.f)) angularSpeed_ = v;
}
void NavMeshAgent::SetStoppingDistance(float v) {
  if (Accept(*this, "stoppingDistance", v, v >= 0.f)) stoppingDistance_ = v;
}
void NavMeshAgent::SetRadius(float v) {
  if (Accept(*this, "radius", v, v > 0.f)) radius_ = v;
}
void NavMeshAgent::SetHeight(float v) {
  if (Accept(*this, "height", v, v > 0.f)) height_ = v;
}
void NavMeshAgent::SetBaseOffset(float v) {
  if (Accept(*this, "baseOffset", v, true)) baseOffset_ = v;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  isStopped_ = stopped;
  if (stopped && crowdIndex_ >= 0)
    if (detail::NavMeshRuntime* rt = Runtime()) ZeroCrowdVelocity(*rt);
}

void NavMeshAgent::SetUpdatePosition(bool on) {
  updatePosition_ = on;
  if (!on && crowdIndex_ >= 0)
    if (detail::NavMeshRuntime* rt = Runtime()) ZeroCrowdVelocity(*rt);
}

// --- binding --------------------------------------------------------------------------------

detail::NavMeshRuntime* NavMeshAgent::Runtime() const {
  NavigationSystem* sys = world().GetSystem<NavigationSystem>();
  return sys ? sys->runtime() : nullptr;
}

void NavMeshAgent::OnEnable() {
  NavigationSystem& sys = NavigationSystem::Of(world());
  sys.Register(*this);
  if (detail::NavMeshRuntime* rt = sys.runtime())
    Bind(*rt, transform().position() - Vector3::Up() * baseOffset_);
}

void NavMeshAgent::OnDisable() {
  Unbind();
  if (NavigationSystem* sys = world().GetSystem<NavigationSystem>()) sys->Unregister(*this);
}

bool NavMeshAgent::Bind(detail::NavMeshRuntime& rt, Vector3 at) {
  dtPolyRef ref = 0;
  Vector3 p;
  if (!Finite(at) || !rt.Nearest(at, detail::kSnapHalfExtents, rt.agentFilter(), ref, p)) return false;
  dtCrowdAgentParams params{};
  params.radius = radius_;
  params.height = height_;
  params.maxAcceleration = acceleration_;
  params.maxSpeed = speed_;
  params.collisionQueryRange = radius_ * 12.f;
  params.pathOptimizationRange = radius_ * 30.f;
  float pos[3];
  detail::ToDt(p, pos);
  const int index = rt.crowd().addAgent(pos, &params);
  if (index < 0) {
    Log::Warning("NavMeshAgent '" + gameObject().name() + "': the crowd is full; the agent is not placed");
    return false;
  }
  crowdIndex_ = index;
  position_ = p;
  corridor_->corridor.reset(ref, pos);
  hasPath_ = arrived_ = false;
  pathStatus_ = NavMeshPathStatus::Invalid;
  velocity_ = {};
  warnedOffMesh_ = false;
  if (updatePosition_) WriteTransform();
  return true;
}

void NavMeshAgent::Unbind() {
  if (crowdIndex_ >= 0)
    if (detail::NavMeshRuntime* rt = Runtime()) rt->crowd().removeAgent(crowdIndex_);
  Forget();
}

void NavMeshAgent::Forget() {
  crowdIndex_ = -1;
  hasPath_ = arrived_ = false;
  pathStatus_ = NavMeshPathStatus::Invalid;
  velocity_ = {};
  float pos[3];
  detail::ToDt(position_, pos);
  corridor_->corridor.reset(0, pos);
}

bool NavMeshAgent::Warp(Vector3 position) {
  detail::NavMeshRuntime* rt = Runtime();
  if (!isActiveAndEnabled() || !rt || !Finite(position)) return false;
  dtPolyRef ref = 0;
  Vector3 p;
  if (!rt->Nearest(position, detail::kSnapHalfExtents, rt->agentFilter(), ref, p)) return false;
  if (crowdIndex_ >= 0) rt->crowd().removeAgent(crowdIndex_);
  Forget();
  if (!Bind(*rt, p)) return false;
  WriteTransform();
  return true;
}

// --- path -----------------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(Vector3 target) {
  detail::NavMeshRuntime* rt = Runtime();
  if (!rt || crowdIndex_ < 0) {
    if (!warnedOffMesh_)
      Log::Warning("NavMeshAgent '" + gameObject().name() + "': SetDestination while not on the NavMesh");
    warnedOffMesh_ = true;
    return false;
  }
  if (!Finite(target)) return false;
  if (!updatePosition_) FollowObject(*rt);
  return Plan(*rt, target);
}

bool NavMeshAgent::Plan(detail::NavMeshRuntime& rt, Vector3 target) {
  dtPolyRef endRef = 0;
  Vector3 end;
  if (!rt.Nearest(target, detail::kSnapHalfExtents, rt.agentFilter(), endRef, end)) return false;
  dtPathCorridor& c = corridor_->corridor;
  std::vector<dtPolyRef> polys;
  Vector3 reached;
  const NavMeshPathStatus status =
      rt.FindPath(c.getFirstPoly(), position_, endRef, end, rt.agentFilter(), polys, reached);
  if (status == NavMeshPathStatus::Invalid) return false;
  float pos[3], goal[3];
  detail::ToDt(position_, pos);
  detail::ToDt(reached, goal);
  c.reset(polys.front(), pos);
  c.setCorridor(goal, polys.data(), static_cast<int>(polys.size()));
  hasPath_ = true;
  arrived_ = false;
  pathStatus_ = status;
  destination_ = reached;
  if (RemainingOn(rt) <= ArriveThreshold() + kArriveSlack) Arrive(rt);
  return true;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = arrived_ = false;
  pathStatus_ = NavMeshPathStatus::Invalid;
  velocity_ = {};
  if (crowdIndex_ < 0) return;
  float pos[3];
  detail::ToDt(position_, pos);
  corridor_->corridor.reset(corridor_->corridor.getFirstPoly(), pos);
  if (detail::NavMeshRuntime* rt = Runtime()) ZeroCrowdVelocity(*rt);
}

float NavMeshAgent::RemainingOn(const detail::NavMeshRuntime& rt) const {
  if (!hasPath_ || crowdIndex_ < 0) return 0.f;
  const dtPathCorridor& c = corridor_->corridor;
  std::vector<Vector3> corners;
  rt.StraightPath(detail::FromDt(c.getPos()), detail::FromDt(c.getTarget()), c.getPath(), c.getPathCount(),
                  corners);
  return PolylineLength(corners);
}

float NavMeshAgent::remainingDistance() const {
  const detail::NavMeshRuntime* rt = Runtime();
  if (!rt) return 0.f;
  const float remaining = RemainingOn(*rt);
  // An arrived agent reads as within its stopping distance until it gets a new path.
  return arrived_ ? std::min(remaining, stoppingDistance_) : remaining;
}

std::vector<Vector3> NavMeshAgent::PathCorners() const {
  std::vector<Vector3> corners;
  const detail::NavMeshRuntime* rt = Runtime();
  if (!rt || !hasPath_ || crowdIndex_ < 0) return corners;
  const dtPathCorridor& c = corridor_->corridor;
  rt->StraightPath(detail::FromDt(c.getPos()), detail::FromDt(c.getTarget()), c.getPath(), c.getPathCount(),
                   corners);
  return corners;
}

// --- motion ---------------------------------------------------------------------------------

bool NavMeshAgent::Halted() const {
  return crowdIndex_ < 0 || !hasPath_ || arrived_ || isStopped_ || !(speed_ > 0.f) || !updatePosition_;
}

float NavMeshAgent::ArriveThreshold() const { return std::max(stoppingDistance_, kArriveEpsilon); }

Vector3 NavMeshAgent::velocity() const { return Halted() ? Vector3::Zero() : velocity_; }

Vector3 NavMeshAgent::nextPosition() const {
  return crowdIndex_ >= 0 ? position_ : transform().position() - Vector3::Up() * baseOffset_;
}

void NavMeshAgent::Arrive(detail::NavMeshRuntime& rt) {
  arrived_ = true;
  // Without a stopping distance the agent ends on the end point itself (it is within 0.01).
  if (stoppingDistance_ < kArriveEpsilon)
    PlaceOnMesh(rt, detail::FromDt(corridor_->corridor.getTarget()), false);
  ZeroCrowdVelocity(rt);
}

void NavMeshAgent::ZeroCrowdVelocity(detail::NavMeshRuntime& rt) {
  velocity_ = {};
  if (dtCrowdAgent* ag = rt.crowd().getEditableAgent(crowdIndex_)) {
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
  }
  const float zero[3] = {0, 0, 0};
  rt.crowd().requestMoveVelocity(crowdIndex_, zero);
}

void NavMeshAgent::PlaceOnMesh(detail::NavMeshRuntime& rt, Vector3 point, bool mayJump) {
  dtPathCorridor& c = corridor_->corridor;
  float target[3];
  detail::ToDt(point, target);
  c.movePosition(target, &rt.query(), &rt.agentFilter());
  if (mayJump && Vector3::Distance(detail::FromDt(c.getPos()), point) > 0.01f) {
    // Not reachable along the surface (a jump): start over there and plan again.
    dtPolyRef ref = 0;
    Vector3 p;
    if (!rt.Nearest(point, detail::kSnapHalfExtents, rt.agentFilter(), ref, p)) return;
    float pos[3];
    detail::ToDt(p, pos);
    c.reset(ref, pos);
    position_ = p;
    if (hasPath_ && !Plan(rt, destination_)) ResetPath();
  }
  position_ = detail::FromDt(c.getPos());
  if (dtCrowdAgent* ag = rt.crowd().getEditableAgent(crowdIndex_)) {
    detail::ToDt(position_, ag->npos);
    ag->corridor.reset(c.getFirstPoly(), ag->npos);
  }
}

void NavMeshAgent::FollowObject(detail::NavMeshRuntime& rt) {
  const Vector3 want = transform().position() - Vector3::Up() * baseOffset_;
  if (!Finite(want) || Vector3::Distance(want, position_) < 1e-4f) return;
  dtPolyRef ref = 0;
  Vector3 p;
  if (!rt.Nearest(want, detail::kSnapHalfExtents, rt.agentFilter(), ref, p)) return;  // stays where it was
  if (Vector3::Distance(p, position_) < 1e-4f) return;
  PlaceOnMesh(rt, p, true);
  ZeroCrowdVelocity(rt);
}

void NavMeshAgent::WriteTransform() { transform().SetPosition(position_ + Vector3::Up() * baseOffset_); }

void NavMeshAgent::PushParams(detail::NavMeshRuntime& rt) {
  const dtCrowdAgent* ag = rt.crowd().getAgent(crowdIndex_);
  if (!ag) return;
  dtCrowdAgentParams p = ag->params;
  p.radius = radius_;
  p.height = height_;
  p.maxAcceleration = acceleration_;
  p.maxSpeed = speed_;
  p.collisionQueryRange = radius_ * 12.f;
  p.pathOptimizationRange = radius_ * 30.f;
  // Avoidance samples velocities coarsely; with nobody near, the desired velocity is exact.
  p.updateFlags = ag->nneis > 0 ? DT_CROWD_OBSTACLE_AVOIDANCE : 0;
  rt.crowd().updateAgentParameters(crowdIndex_, &p);
}

bool NavMeshAgent::SameEnd(const NavMeshAgent& other) const {
  return other.hasPath_ && Vector3::Distance(other.destination_, destination_) <= radius_ + other.radius_;
}

bool NavMeshAgent::GivesWay(const detail::NavMeshRuntime& rt, const std::vector<NavMeshAgent*>& byIndex) const {
  const dtCrowdAgent* ag = rt.crowd().getAgent(crowdIndex_);
  const float mine = Vector3::Distance(position_, destination_);
  for (int i = 0; i < ag->nneis; ++i) {
    const NavMeshAgent* other = byIndex[static_cast<size_t>(ag->neis[i].idx)];
    if (!other || other->Halted() || !SameEnd(*other)) continue;
    if (mine > kCrowdedEnd * (radius_ + other->radius_)) continue;
    const float theirs = Vector3::Distance(other->position_, other->destination_);
    if (theirs < mine || (theirs == mine && other->crowdIndex_ < crowdIndex_)) return true;
  }
  return false;
}

bool NavMeshAgent::EndTaken(const detail::NavMeshRuntime& rt, const std::vector<NavMeshAgent*>& byIndex) const {
  const dtCrowdAgent* ag = rt.crowd().getAgent(crowdIndex_);
  for (int i = 0; i < ag->nneis; ++i) {
    const NavMeshAgent* other = byIndex[static_cast<size_t>(ag->neis[i].idx)];
    if (!other || !other->hasArrived() || !SameEnd(*other)) continue;
    if (Vector3::Distance(position_, other->position_) <= radius_ * (1.f + kTouchSlack) + other->radius_)
      return true;
  }
  return false;
}

void NavMeshAgent::PreStep(detail::NavMeshRuntime& rt, float dt, const std::vector<NavMeshAgent*>& byIndex) {
  dtCrowdAgent* ag = rt.crowd().getEditableAgent(crowdIndex_);
  if (!ag || !ag->active) return;
  if (!updatePosition_) FollowObject(rt);
  PushParams(rt);
  stepStart_ = position_;
  finalLeg_ = false;

  float desired[3] = {0, 0, 0};
  if (!Halted() && !GivesWay(rt, byIndex)) {
    float verts[DT_CROWDAGENT_MAX_CORNERS * 3];
    unsigned char flags[DT_CROWDAGENT_MAX_CORNERS];
    dtPolyRef refs[DT_CROWDAGENT_MAX_CORNERS];
    const int n = corridor_->corridor.findCorners(verts, flags, refs, DT_CROWDAGENT_MAX_CORNERS, &rt.query(),
                                                  &rt.agentFilter());
    if (n > 0) {
      const Vector3 first = detail::FromDt(verts);
      Vector3 dir{first.x - position_.x, 0.f, first.z - position_.z};
      const float len = dir.Magnitude();
      float v = speed_;
      if (flags[n - 1] & DT_STRAIGHTPATH_END) {
        float toEnd = Vector3::Distance(position_, first);
        for (int i = 1; i < n; ++i)
          toEnd += Vector3::Distance(detail::FromDt(&verts[(i - 1) * 3]), detail::FromDt(&verts[i * 3]));
        const float left = std::max(0.f, toEnd - (ArriveThreshold() - kLandInside));
        if (autoBraking_) v = std::min(v, std::sqrt(2.f * acceleration_ * left));
        if (n == 1) {
          finalLeg_ = true;
          v = std::min(v, left / dt);
        }
      }
      if (len > 1e-5f) {
        desired[0] = dir.x / len * v;
        desired[2] = dir.z / len * v;
      }
    }
  } else if (Halted()) {
    dtVset(ag->vel, 0, 0, 0);
  }
  // A lowered speed takes effect at once; speed 0 never glides.
  const float vlen = dtVlen(ag->vel);
  if (vlen > speed_) {
    if (speed_ > 0.f)
      dtVscale(ag->vel, ag->vel, speed_ / vlen);
    else
      dtVset(ag->vel, 0, 0, 0);
  }
  rt.crowd().requestMoveVelocity(crowdIndex_, desired);
}

void NavMeshAgent::PostStep(detail::NavMeshRuntime& rt, float dt, const std::vector<NavMeshAgent*>& byIndex) {
  dtCrowdAgent* ag = rt.crowd().getEditableAgent(crowdIndex_);
  if (!ag || !ag->active) return;
  dtPathCorridor& c = corridor_->corridor;
  if (!updatePosition_) {
    // Its object leads: undo the crowd's nudges.
    velocity_ = {};
    detail::ToDt(position_, ag->npos);
    ag->corridor.reset(c.getFirstPoly(), ag->npos);
    return;
  }
  c.movePosition(ag->npos, &rt.query(), &rt.agentFilter());
  position_ = detail::FromDt(c.getPos());
  if (dtVdistSqr(ag->npos, c.getPos()) > 0.f) {
    detail::ToDt(position_, ag->npos);
    ag->corridor.reset(c.getFirstPoly(), ag->npos);
  }

  if (hasPath_ && !arrived_) {
    const float threshold = ArriveThreshold();
    float t = 0.f;
    if (RemainingOn(rt) <= threshold + kArriveSlack) {
      Arrive(rt);
    } else if (finalLeg_ &&
               EntersSphere(stepStart_, position_, detail::FromDt(c.getTarget()), threshold, t)) {
      // Ran through the end within one step: stop where the stopping distance was reached.
      PlaceOnMesh(rt, Vector3::LerpUnclamped(stepStart_, position_, t), false);
      Arrive(rt);
    } else if (EndTaken(rt, byIndex)) {
      // Another agent stands on the end: this one stops beside it.
      arrived_ = true;
      ZeroCrowdVelocity(rt);
    }
  }
  velocity_ = Halted() ? Vector3::Zero() : detail::FromDt(ag->vel);
  WriteTransform();

  const Vector3 flat{velocity_.x, 0.f, velocity_.z};
  if (updateRotation_ && angularSpeed_ > 0.f && flat.SqrMagnitude() > 1e-6f) {
    Transform& tr = transform();
    tr.SetRotation(
        Quaternion::RotateTowards(tr.rotation(), Quaternion::LookRotation(flat), angularSpeed_ * dt));
  }
}

}  // namespace engine
