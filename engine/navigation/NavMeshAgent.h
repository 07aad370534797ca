#pragma once
// An object that walks the navigation mesh. Switching it on binds it to the mesh where its
// object stands (snapped within 1 unit sideways and 1.5 up or down); switching it off unbinds
// it, forgets its path and zeroes its velocity. Its settings persist across off/on and may be
// written while it is off. Paths are planned synchronously: pathPending() is always false.
// Agents move in the navigation step after routines and delayed calls, with scaled dt (not at
// dt 0), and write their position (plus baseOffset) to the object's transform each step; a
// transform moved by code while the agent is on is overwritten at the next step (the crowd
// keeps the agent's position; use Warp to move it). Rules in docs/navigation.md.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavigationSystem;
namespace detail {
class NavMeshRuntime;
struct AgentPath;
struct ArrivalParty;
}  // namespace detail

class NavMeshAgent final : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  // --- settings (kept while off; bad values are refused with a warning) ------------------
  float speed() const { return speed_; }  // units per second, >= 0
  void SetSpeed(float speed);
  float acceleration() const { return acceleration_; }  // units per second squared, >= 0
  void SetAcceleration(float acceleration);
  float angularSpeed() const { return angularSpeed_; }  // degrees per second, >= 0
  void SetAngularSpeed(float degreesPerSecond);
  float stoppingDistance() const { return stoppingDistance_; }  // >= 0
  void SetStoppingDistance(float distance);
  // Halts at once (velocity 0) and keeps the path; clearing it resumes.
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped);
  // Turns the object toward its velocity at angularSpeed.
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }
  // Off: the agent never moves by itself nor writes the transform; it follows its object
  // instead (plans from where the object is, re-snapped each step). For a guide path drawn
  // from a character that moves by other means.
  bool updatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool on);
  // Slows down before the end of the path so as to stop there; off, it runs at full speed
  // until it arrives.
  bool autoBraking() const { return autoBraking_; }
  void SetAutoBraking(bool on) { autoBraking_ = on; }
  float radius() const { return radius_; }  // > 0, for avoidance between agents
  void SetRadius(float radius);
  float height() const { return height_; }  // > 0
  void SetHeight(float height);
  // Height of the object's pivot above the mesh surface.
  float baseOffset() const { return baseOffset_; }
  void SetBaseOffset(float offset);

  // --- path --------------------------------------------------------------------------------
  // Plans to the mesh point near target. False, with the old path kept, when the agent is
  // not on the mesh or target has no mesh point within 1 unit sideways and 1.5 up or down.
  // A target on a part of the mesh it cannot reach gives a partial path to the nearest
  // reachable point. The velocity is kept (re-targeting each frame is smooth); the end it
  // already has keeps an arrival (a group re-targeted to one point every frame settles).
  bool SetDestination(Vector3 target);
  // The end of the current (or last) path.
  Vector3 destination() const { return destination_; }
  // From SetDestination until ResetPath, Warp, switch-off or a new destination; stays true
  // after arrival.
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }
  NavMeshPathStatus pathStatus() const { return hasPath_ ? pathStatus_ : NavMeshPathStatus::Invalid; }
  // Length of the rest of the path from the agent to its end; 0 without a path. From arrival
  // until a new path it reads at most stoppingDistance.
  float remainingDistance() const;
  // Corners of the rest of the path, the agent's position first; empty without a path.
  std::vector<Vector3> PathCorners() const;
  void ResetPath();
  // Arrived: remaining distance reached max(stoppingDistance, 0.01) since the last new path,
  // or it stopped beside an agent that takes its end (ArrivalPolicy).
  bool hasArrived() const { return hasPath_ && arrived_; }

  // --- motion ------------------------------------------------------------------------------
  // The crowd's velocity; exactly zero without a path, after arrival, when stopped, at speed
  // 0, when following its object, and when off.
  Vector3 velocity() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Where the agent stands on the mesh (the transform holds this plus baseOffset).
  Vector3 nextPosition() const;
  // Moves agent and object to the mesh point near position and clears the path. False (and
  // nothing changes) when the agent is off or there is no mesh point near position.
  bool Warp(Vector3 position);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;

  detail::NavMeshRuntime* Runtime() const;
  bool Bind(detail::NavMeshRuntime& rt, Vector3 at);
  void Unbind();
  void Forget();  // crowd already gone (rebake): drop the binding without touching it
  // Puts the crowd's agent at point (a mesh point) from rest: the crowd has no other way to
  // move an agent or stop it at once.
  void PlaceAt(Vector3 point);
  Vector3 Position() const;  // the crowd's position of the agent (bound only)
  bool Halted() const;
  float ArriveThreshold() const;
  bool Plan(detail::NavMeshRuntime& rt, Vector3 target);
  // Drops the polygons behind the agent; rejoins the path when the crowd pushed it off.
  void TrackPath(detail::NavMeshRuntime& rt);
  int Corners(const detail::NavMeshRuntime& rt, float* verts, unsigned char* flags, int max) const;
  float RemainingOn(const detail::NavMeshRuntime& rt) const;
  // Stops, standing at `at` (on the end itself without a stopping distance).
  void Arrive(Vector3 at);
  // Stops at `at`, short of an end another agent takes.
  void StopBeside(Vector3 at);
  void FollowObject(detail::NavMeshRuntime& rt);
  void PushParams(detail::NavMeshRuntime& rt, float dt);
  void WriteTransform();
  // byIndex: the switched-on agents by crowd index as the crowd last stepped (null where none).
  void PreStep(detail::NavMeshRuntime& rt, float dt, const std::vector<NavMeshAgent*>& byIndex);
  void PostStep(detail::NavMeshRuntime& rt, float dt, const std::vector<NavMeshAgent*>& byIndex);
  // This agent as the arrival rules (ArrivalPolicy) see it; bound only.
  detail::ArrivalParty Party() const;
  // A neighbour takes the end: this agent stops beside it (ArrivalPolicy::StopsBeside).
  bool StopsBeside(const detail::NavMeshRuntime& rt, const std::vector<NavMeshAgent*>& byIndex) const;

  float speed_ = 3.5f;
  float acceleration_ = 8.f;
  float angularSpeed_ = 120.f;
  float stoppingDistance_ = 0.f;
  float radius_ = 0.4f;
  float height_ = 2.f;
  float baseOffset_ = 0.f;
  bool isStopped_ = false;
  bool updateRotation_ = true;
  bool updatePosition_ = true;
  bool autoBraking_ = true;

  detail::NavMeshRuntime* rt_ = nullptr;  // the crowd it is bound in
  int crowdIndex_ = -1;
  bool hasPath_ = false;
  bool arrived_ = false;
  bool warnedOffMesh_ = false;
  bool finalLeg_ = false;    // this step heads straight for the end
  float besideReach_ = 0.f;  // this step: how far from the end it stops for one standing there
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::Invalid;
  Vector3 destination_;
  Vector3 stepStart_;  // where this step began
  std::unique_ptr<detail::AgentPath> path_;
};

}  // namespace engine
