/*
 * Walks an object along the navigation mesh: the agent plans and trims its own polygon path, while
 * the Detour crowd does the moving and avoiding. OnEnable or Warp binds it to a crowd slot, and
 * SetDestination plans a path. In each step PreStep must run before the crowd update, to request a
 * velocity, and PostStep after it, to trim the path, decide arrival and write the transform. While
 * bound, the crowd holds the true position, and crowdIndex_ is meaningful only together with rt_.
 * PlaceAt may change that index, so don't keep a copy across calls that can reach it.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/detail/AgentPath.h"
#include "engine/navigation/detail/ArrivalPolicy.h"
#include "engine/navigation/detail/NavMeshRuntime.h"

namespace engine {
using detail::ArrivalParty;
using detail::ArrivalPolicy;

namespace {

// How far inside the arrival distance a final step aims, so that arrival never waits on
// rounding.
constexpr float kLandInside = 0.005f;
// A halted agent is given this acceleration so that the crowd stops it within one step.
constexpr float kInstantAcceleration = 1e9f;
// Leading corners closer than this to the agent are passed (as the library's corridor does).
constexpr float kCornerReached = 0.01f;

// Earliest t in [0,1] at which a + t(b - a) is within r of c.
bool EntersSphere(Vector3 a, Vector3 b, Vector3 c, float r, float& t) {
  // Solves |f + t d| = r as a quadratic in t. Starting 1 unit before c and ending 1 unit past it
  // with r = 0.2 gives qa = 4, qb = -4, qc = 0.96, so t = (4 - 0.8) / 8 = 0.4, which is 0.2 short
  // of c.
  const Vector3 d = b - a, f = a - c;
  const float qa = Vector3::Dot(d, d), qb = 2.f * Vector3::Dot(f, d), qc = Vector3::Dot(f, f) - r * r;
  if (qc <= 0.f) {
    t = 0.f;
    return true;
  }
  // Without movement, a start outside the sphere stays outside; this also keeps the division below
  // from dividing by zero.
  if (qa < 1e-12f) return false;
  const float disc = qb * qb - 4.f * qa * qc;
  if (disc < 0.f) return false;
  // The smaller root is the point of entry. The start is outside by now, so a negative root means
  // the sphere lies behind.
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

NavMeshAgent::NavMeshAgent() : path_(std::make_unique<detail::AgentPath>()) {}
NavMeshAgent::~NavMeshAgent() = default;

// --- settings -------------------------------------------------------------------------------

namespace {
// A refused value leaves the old setting in place. The finite check stops infinity, which passes
// the callers' comparisons, and is the only test applied to baseOffset.
bool Accept(const NavMeshAgent& agent, const char* what, float value, bool ok) {
  if (ok && std::isfinite(value)) return true;
  Log::Warning(fmt::format("NavMeshAgent '{}': {} {} refused", agent.gameObject().name(), what, value));
  return false;
}
}  // namespace

// Only stores the value. Speed, acceleration, radius and height reach a bound agent's crowd slot
// with the next PushParams.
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
  // Placing the agent where it already stands gives it a fresh slot without velocity, so it stops
  // at once. The path is kept, and clearing the flag lets it walk on.
  if (stopped && crowdIndex_ >= 0) PlaceAt(Position());
}

void NavMeshAgent::SetUpdatePosition(bool on) {
  updatePosition_ = on;
  if (!on && crowdIndex_ >= 0) PlaceAt(Position());
}

// --- binding --------------------------------------------------------------------------------

namespace {
dtCrowdAgentParams ParamsOf(float radius, float height, float acceleration, float speed) {
  // Zeroes the fields not set here, including updateFlags, so avoidance stays off until PushParams
  // turns it on.
  dtCrowdAgentParams params{};
  params.radius = radius;
  params.height = height;
  params.maxAcceleration = acceleration;
  params.maxSpeed = speed;
  params.collisionQueryRange = radius * 12.f;
  params.pathOptimizationRange = radius * 30.f;
  return params;
}
}  // namespace

detail::NavMeshRuntime* NavMeshAgent::Runtime() const {
  // An unbound agent falls back to the world's system, which lets Warp place one that has no slot
  // yet. The result can be null.
  if (rt_) return rt_;
  NavigationSystem* sys = world().GetSystem<NavigationSystem>();
  return sys ? sys->runtime() : nullptr;
}

void NavMeshAgent::OnEnable() {
  NavigationSystem& sys = NavigationSystem::Of(world());
  // Registers even when there is no mesh to bind to yet.
  sys.Register(*this);
  // The transform sits baseOffset_ above the mesh point, so the offset is taken off here and added
  // back in WriteTransform.
  if (detail::NavMeshRuntime* rt = sys.runtime())
    Bind(*rt, transform().position() - Vector3::Up() * baseOffset_);
}

void NavMeshAgent::OnDisable() {
  // Frees the crowd slot while rt_ still points to the crowd that owns it.
  Unbind();
  if (NavigationSystem* sys = world().GetSystem<NavigationSystem>()) sys->Unregister(*this);
}

// Expects an unbound agent, since an old slot would not be freed here. On failure the binding and
// path fields stay as they were.
bool NavMeshAgent::Bind(detail::NavMeshRuntime& rt, Vector3 at) {
  dtPolyRef ref = 0;
  Vector3 p;
  if (!Finite(at) || !rt.Nearest(at, detail::kSnapHalfExtents, rt.agentFilter(), ref, p)) return false;
  const dtCrowdAgentParams params = ParamsOf(radius_, height_, acceleration_, speed_);
  float pos[3];
  detail::ToDt(p, pos);
  const int index = rt.crowd().addAgent(pos, &params);
  if (index < 0) {
    Log::Warning("NavMeshAgent '" + gameObject().name() + "': the crowd is full; the agent is not placed");
    return false;
  }
  rt_ = &rt;
  crowdIndex_ = index;
  path_->polys.clear();
  hasPath_ = arrived_ = false;
  pathStatus_ = NavMeshPathStatus::Invalid;
  // Allows SetDestination to warn once more if the agent later loses its place.
  warnedOffMesh_ = false;
  // Snaps the object onto the mesh, unless the object is the one that leads.
  if (updatePosition_) WriteTransform();
  return true;
}

void NavMeshAgent::Unbind() {
  // The slot has to be freed first, because Forget discards the index needed for it.
  if (crowdIndex_ >= 0 && rt_) rt_->crowd().removeAgent(crowdIndex_);
  Forget();
}

void NavMeshAgent::Forget() {
  rt_ = nullptr;
  crowdIndex_ = -1;
  hasPath_ = arrived_ = false;
  pathStatus_ = NavMeshPathStatus::Invalid;
  path_->polys.clear();
}

// Teleports a bound agent by removing it and adding it again, which also clears its velocity. The
// caller must make sure that rt_ and crowdIndex_ are valid.
void NavMeshAgent::PlaceAt(Vector3 point) {
  dtCrowd& crowd = rt_->crowd();
  // Copied by value, because the slot it comes from is about to be freed and reused.
  const dtCrowdAgentParams params = crowd.getAgent(crowdIndex_)->params;
  float pos[3];
  detail::ToDt(point, pos);
  crowd.removeAgent(crowdIndex_);
  // The slot just freed is there to take, so this cannot fail; the index may change.
  crowdIndex_ = crowd.addAgent(pos, &params);
  // The new place may lie on another polygon, and the path has to start with the one the agent
  // stands on.
  if (hasPath_) TrackPath(*rt_);
}

Vector3 NavMeshAgent::Position() const { return detail::FromDt(rt_->crowd().getAgent(crowdIndex_)->npos); }

bool NavMeshAgent::Warp(Vector3 position) {
  detail::NavMeshRuntime* rt = Runtime();
  if (!isActiveAndEnabled() || !rt || !Finite(position)) return false;
  dtPolyRef ref = 0;
  Vector3 p;
  // Tested before Unbind, so a target away from the mesh leaves the agent and its path untouched.
  if (!rt->Nearest(position, detail::kSnapHalfExtents, rt->agentFilter(), ref, p)) return false;
  Unbind();
  if (!Bind(*rt, p)) return false;
  // Bind skips this when updatePosition_ is off, but a warp must move the object in that case too,
  // or the next FollowObject would pull the agent back.
  WriteTransform();
  return true;
}

// --- path -----------------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(Vector3 target) {
  detail::NavMeshRuntime* rt = rt_;
  if (!rt || crowdIndex_ < 0) {
    if (!warnedOffMesh_)
      Log::Warning("NavMeshAgent '" + gameObject().name() + "': SetDestination while not on the NavMesh");
    // Warns once per unbound spell, so that calling this every frame does not flood the log.
    warnedOffMesh_ = true;
    return false;
  }
  if (!Finite(target)) return false;
  // The object may have moved since the last step, and the plan should start from where it is now.
  if (!updatePosition_) FollowObject(*rt);
  return Plan(*rt, target);
}

bool NavMeshAgent::Plan(detail::NavMeshRuntime& rt, Vector3 target) {
  dtPolyRef endRef = 0;
  Vector3 end;
  // Failing here or in FindPath leaves the previous path and destination in force.
  if (!rt.Nearest(target, detail::kSnapHalfExtents, rt.agentFilter(), endRef, end)) return false;
  std::vector<dtPolyRef> polys;
  Vector3 reached;
  const dtPolyRef at = rt.crowd().getAgent(crowdIndex_)->corridor.getFirstPoly();
  const NavMeshPathStatus status = rt.FindPath(at, Position(), endRef, end, rt.agentFilter(), polys, reached);
  if (status == NavMeshPathStatus::Invalid) return false;
  // Must be asked before the fields below change, since Party reads the old destination and
  // arrival state.
  const bool keepArrival = ArrivalPolicy::KeepsArrival(Party(), reached);
  path_->polys = std::move(polys);
  hasPath_ = true;
  pathStatus_ = status;
  // The end actually reached, which for a partial path is not the requested target.
  destination_ = reached;
  if (keepArrival) return true;  // the end it has: it stays where it stopped
  arrived_ = false;
  // Already close enough: arrives now instead of waiting for a step. RemainingOn needs the path
  // and destination set above.
  if (RemainingOn(rt) <= ArriveThreshold() + ArrivalPolicy::kSlack) Arrive(Position());
  return true;
}

// Keeps the path's first polygon equal to the one the agent stands on, which the straight-path
// queries rely on as their start.
void NavMeshAgent::TrackPath(detail::NavMeshRuntime& rt) {
  std::vector<dtPolyRef>& path = path_->polys;
  if (path.empty()) return;
  const dtPolyRef at = rt.crowd().getAgent(crowdIndex_)->corridor.getFirstPoly();
  if (const auto it = std::find(path.begin(), path.end(), at); it != path.end()) {
    // With the path 4, 7, 9, 12 and the agent on 9, this leaves 9, 12.
    path.erase(path.begin(), it);
    return;
  }
  // Pushed off the path: rejoin it from a neighbouring polygon as far along as can be.
  const dtNavMesh& mesh = *rt.query().getAttachedNavMesh();
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusSucceed(mesh.getTileAndPolyByRef(at, &tile, &poly))) {
    // Looks through the polygons linked to the current one for the latest on the path. If X
    // borders B and C of the path A, B, C, D, the result is X, C, D.
    auto best = path.end();
    for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
      if (const auto it = std::find(path.begin(), path.end(), tile->links[i].ref);
          it != path.end() && (best == path.end() || it > best))
        best = it;
    if (best != path.end()) {
      path.erase(path.begin(), best);
      path.insert(path.begin(), at);
      return;
    }
  }
  // Farther off: plan again to the same end.
  std::vector<dtPolyRef> polys;
  Vector3 reached;
  // Trimming removes polygons only from the front, so path.back() is still the end polygon. If
  // planning fails, the current polygon is put before the old path.
  if (rt.FindPath(at, Position(), path.back(), destination_, rt.agentFilter(), polys, reached) !=
      NavMeshPathStatus::Invalid)
    path = std::move(polys);
  else
    path.insert(path.begin(), at);
}

void NavMeshAgent::ResetPath() {
  hasPath_ = arrived_ = false;
  pathStatus_ = NavMeshPathStatus::Invalid;
  path_->polys.clear();
  // Comes after the path is cleared, so PlaceAt has nothing to track and simply stops the agent.
  if (crowdIndex_ >= 0) PlaceAt(Position());
}

int NavMeshAgent::Corners(const detail::NavMeshRuntime& rt, float* verts, unsigned char* flags,
                          int max) const {
  const std::vector<dtPolyRef>& path = path_->polys;
  float pos[3], end[3];
  detail::ToDt(Position(), pos);
  detail::ToDt(destination_, end);
  // Starts at zero so that a failed query gives no corners.
  int n = 0;
  rt.query().findStraightPath(pos, end, path.data(), static_cast<int>(path.size()), verts, flags, nullptr, &n,
                              max);
  // The first corner is the agent's own position; so is any other it already stands on.
  int skip = 0;
  // An off-mesh connection's start is kept even when the agent stands on it. The distance ignores
  // height.
  while (skip < n && !(flags[skip] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
         dtVdist2DSqr(&verts[skip * 3], pos) <= kCornerReached * kCornerReached)
    ++skip;
  if (skip > 0) {
    // The ranges overlap, hence memmove; positions and flags shift together to stay in step.
    std::memmove(verts, verts + skip * 3, sizeof(float) * 3 * static_cast<size_t>(n - skip));
    std::memmove(flags, flags + skip, static_cast<size_t>(n - skip));
  }
  return n - skip;
}

float NavMeshAgent::RemainingOn(const detail::NavMeshRuntime& rt) const {
  if (!hasPath_ || crowdIndex_ < 0) return 0.f;
  std::vector<Vector3> corners;
  const std::vector<dtPolyRef>& path = path_->polys;
  rt.StraightPath(Position(), destination_, path.data(), static_cast<int>(path.size()), corners);
  return PolylineLength(corners);
}

float NavMeshAgent::remainingDistance() const {
  // Zero does not prove arrival: an agent that is unbound or has no path reads as zero as well.
  if (!rt_) return 0.f;
  const float remaining = RemainingOn(*rt_);
  // An arrived agent reads as within its stopping distance until it gets a new path.
  return arrived_ ? std::min(remaining, stoppingDistance_) : remaining;
}

std::vector<Vector3> NavMeshAgent::PathCorners() const {
  std::vector<Vector3> corners;
  if (!rt_ || !hasPath_ || crowdIndex_ < 0) return corners;
  const std::vector<dtPolyRef>& path = path_->polys;
  rt_->StraightPath(Position(), destination_, path.data(), static_cast<int>(path.size()), corners);
  return corners;
}

// --- motion ---------------------------------------------------------------------------------

bool NavMeshAgent::Halted() const {
  // An agent led by its object counts as halted too, so the crowd is never asked to move it. The
  // negated test treats a speed of zero as halted.
  return crowdIndex_ < 0 || !hasPath_ || arrived_ || isStopped_ || !(speed_ > 0.f) || !updatePosition_;
}

float NavMeshAgent::ArriveThreshold() const { return ArrivalPolicy::ArriveDistance(stoppingDistance_); }

Vector3 NavMeshAgent::velocity() const {
  return Halted() ? Vector3::Zero() : detail::FromDt(rt_->crowd().getAgent(crowdIndex_)->vel);
}

Vector3 NavMeshAgent::nextPosition() const {
  // An unbound agent reports its object's position at mesh level, without snapping it to the mesh.
  return crowdIndex_ >= 0 ? Position() : transform().position() - Vector3::Up() * baseOffset_;
}

void NavMeshAgent::Arrive(Vector3 at) {
  arrived_ = true;
  // Without a stopping distance the agent ends on the end point itself (it is within 0.01).
  PlaceAt(stoppingDistance_ < ArriveThreshold() ? destination_ : at);
}

// Unlike Arrive, never moves the agent onto the end point, because another agent is standing
// there.
void NavMeshAgent::StopBeside(Vector3 at) {
  arrived_ = true;
  PlaceAt(at);
}

void NavMeshAgent::FollowObject(detail::NavMeshRuntime& rt) {
  const Vector3 want = transform().position() - Vector3::Up() * baseOffset_;
  // Tiny differences are ignored, since PlaceAt would give up the slot and its velocity for
  // nothing.
  if (!Finite(want) || Vector3::Distance(want, Position()) < 1e-4f) return;
  dtPolyRef ref = 0;
  Vector3 p;
  if (!rt.Nearest(want, detail::kSnapHalfExtents, rt.agentFilter(), ref, p)) return;  // stays where it was
  // The object can move while its nearest mesh point stays the same, for example when it rises
  // straight up a little.
  if (Vector3::Distance(p, Position()) < 1e-4f) return;
  PlaceAt(p);
}

void NavMeshAgent::WriteTransform() { transform().SetPosition(Position() + Vector3::Up() * baseOffset_); }

void NavMeshAgent::PushParams(detail::NavMeshRuntime& rt, float dt) {
  const dtCrowdAgent* ag = rt.crowd().getAgent(crowdIndex_);
  // Rebuilt on every call, so changed settings take effect without the setters touching the crowd.
  dtCrowdAgentParams p = ParamsOf(radius_, height_, acceleration_, speed_);
  p.updateFlags = 0;
  if (Halted()) {
    // Stands still: no speed left to glide on, nothing to dodge with.
    p.maxAcceleration = kInstantAcceleration;
  } else {
    // Avoidance samples velocities coarsely; with nobody near, the desired velocity is exact.
    // Walking up to one that stands on the end, it must not swerve around it.
    if (ag->nneis > 0 && besideReach_ == 0.f) p.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE;
    // A lowered speed takes effect at once.
    const float vlen = dtVlen(ag->vel);
    // Enough to turn the old velocity into any allowed one within a step: from 6 down to a limit
    // of 2 with dt 0.02 this gives 8 / 0.02 = 400, a change of 8 per step.
    if (vlen > speed_) p.maxAcceleration = std::max(acceleration_, (vlen + speed_) / dt);
  }
  rt.crowd().updateAgentParameters(crowdIndex_, &p);
}

ArrivalParty NavMeshAgent::Party() const {
  ArrivalParty p;
  p.position = Position();
  p.end = destination_;
  p.radius = radius_;
  p.stoppingDistance = stoppingDistance_;
  p.index = crowdIndex_;
  p.hasPath = hasPath_;
  // An agent led by its object is neither walking nor standing, since Halted is true for it and
  // standing also requires updatePosition_.
  p.walking = !Halted();
  p.arrived = hasArrived();
  p.standing = !p.walking && updatePosition_;
  return p;
}

bool NavMeshAgent::StopsBeside(const detail::NavMeshRuntime& rt,
                               const std::vector<NavMeshAgent*>& byIndex) const {
  // Neighbour entries hold crowd indices, so byIndex must cover the crowd's slots; a null entry is
  // skipped.
  const dtCrowdAgent* ag = rt.crowd().getAgent(crowdIndex_);
  const ArrivalParty me = Party();
  for (int i = 0; i < ag->nneis; ++i)
    if (const NavMeshAgent* other = byIndex[static_cast<size_t>(ag->neis[i].idx)])
      if (ArrivalPolicy::StopsBeside(me, other->Party())) return true;
  return false;
}

void NavMeshAgent::PreStep(detail::NavMeshRuntime& rt, float dt, const std::vector<NavMeshAgent*>& byIndex) {
  // Comes before stepStart_ is taken, so PostStep returns the agent to its object's place and not
  // to an older one.
  if (!updatePosition_) FollowObject(rt);
  // Both fields carry results from here to PostStep and must not survive from the previous step.
  finalLeg_ = false;
  besideReach_ = 0.f;

  // Near a shared end: wait for a nearer neighbour bound for it; stop short of one standing on it.
  bool waits = false;
  if (!Halted()) {
    // The neighbours are those found by the latest crowd update.
    const dtCrowdAgent* ag = rt.crowd().getAgent(crowdIndex_);
    const ArrivalParty me = Party();
    for (int i = 0; i < ag->nneis; ++i)
      if (const NavMeshAgent* other = byIndex[static_cast<size_t>(ag->neis[i].idx)]) {
        const ArrivalParty them = other->Party();
        waits = waits || ArrivalPolicy::GivesWay(me, them);
        besideReach_ = std::max(besideReach_, ArrivalPolicy::BesideDistance(me, them));
      }
  }
  // Has to follow the loop above, because avoidance depends on besideReach_.
  PushParams(rt, dt);
  stepStart_ = Position();

  // Stays zero for a waiting agent, which then slows at its normal acceleration; only a halted one
  // is stopped at once.
  float desired[3] = {0, 0, 0};
  if (!Halted() && !waits) {
    float verts[DT_CROWDAGENT_MAX_CORNERS * 3];
    unsigned char flags[DT_CROWDAGENT_MAX_CORNERS];
    const int n = Corners(rt, verts, flags, DT_CROWDAGENT_MAX_CORNERS);
    if (n > 0) {
      const Vector3 first = detail::FromDt(verts);
      Vector3 dir{first.x - stepStart_.x, 0.f, first.z - stepStart_.z};
      const float len = dir.Magnitude();
      float v = speed_;
      // The flag is missing when the route has more corners than the buffer holds. The end is then
      // still far in corners, and no braking is applied.
      if (flags[n - 1] & DT_STRAIGHTPATH_END) {
        float toEnd = Vector3::Distance(stepStart_, first);
        for (int i = 1; i < n; ++i)
          toEnd += Vector3::Distance(detail::FromDt(&verts[(i - 1) * 3]), detail::FromDt(&verts[i * 3]));
        // The agent heads for a point just inside the larger of its arrival distance and the
        // distance for stopping beside another.
        const float reach = std::max(ArriveThreshold(), besideReach_);
        const float left = std::max(0.f, toEnd - (reach - kLandInside));
        // The highest speed from which it can still stop in the distance left: with acceleration 8
        // and 1 unit to go, sqrt(16) = 4.
        if (autoBraking_) v = std::min(v, std::sqrt(2.f * acceleration_ * left));
        if (n == 1) {
          finalLeg_ = true;
          // Keeps one step from running past the goal: 0.05 units left at dt 0.02 allow at most
          // 2.5. This applies without autoBraking_ too.
          v = std::min(v, left / dt);
        }
      }
      // Standing right above or below the corner gives no horizontal direction to divide by, so
      // the request stays zero.
      if (len > 1e-5f) {
        desired[0] = dir.x / len * v;
        desired[2] = dir.z / len * v;
      }
    }
  }
  // Sent even when zero, since otherwise the crowd would keep following the previous request.
  rt.crowd().requestMoveVelocity(crowdIndex_, desired);
}

void NavMeshAgent::PostStep(detail::NavMeshRuntime& rt, float dt, const std::vector<NavMeshAgent*>& byIndex) {
  if (!updatePosition_) {
    // Its object leads: undo the crowd's nudges.
    if (Position() != stepStart_) PlaceAt(stepStart_);
    return;
  }
  // Must come before the distance checks, as RemainingOn measures from the path's first polygon.
  if (hasPath_) TrackPath(rt);

  if (hasPath_ && !arrived_) {
    const float threshold = ArriveThreshold();
    float t = 0.f;
    // The path is never shorter than the straight line to its end: only near the end is
    // the string-pulled length worth measuring.
    const bool near = Vector3::Distance(Position(), destination_) <= threshold + ArrivalPolicy::kSlack;
    // The path length decides: an end 0.1 away behind a thin wall, but 10 units away on foot, is
    // not an arrival.
    if (near && RemainingOn(rt) <= threshold + ArrivalPolicy::kSlack) {
      Arrive(Position());
    } else if (finalLeg_ && EntersSphere(stepStart_, Position(), destination_, threshold, t)) {
      // Ran through the end within one step: stop where the stopping distance was reached.
      Arrive(Vector3::LerpUnclamped(stepStart_, Position(), t));
    } else if (finalLeg_ && besideReach_ > 0.f &&
               EntersSphere(stepStart_, Position(), destination_, besideReach_, t)) {
      // An agent stands on the end: stop where this one came beside it.
      StopBeside(Vector3::LerpUnclamped(stepStart_, Position(), t));
    } else if (StopsBeside(rt, byIndex)) {
      StopBeside(Position());
    }
  }
  // Comes after the arrival checks, because Arrive and StopBeside may just have moved the agent.
  WriteTransform();

  // Reads zero once the agent has arrived or halted, so it keeps the facing it had.
  const Vector3 v = velocity();
  const Vector3 flat{v.x, 0.f, v.z};
  // The limit is on the squared speed: below 0.001 units per second the direction is too uncertain
  // to turn to. Vertical motion is left out, so slopes do not tilt the object.
  if (updateRotation_ && angularSpeed_ > 0.f && flat.SqrMagnitude() > 1e-6f) {
    Transform& tr = transform();
    tr.SetRotation(
        Quaternion::RotateTowards(tr.rotation(), Quaternion::LookRotation(flat), angularSpeed_ * dt));
  }
}

}  // namespace engine
