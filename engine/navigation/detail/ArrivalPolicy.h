#pragma once
// When an agent has arrived, and how agents share an end: plain rules over what each agent
// reports of itself, kept apart from the crowd so that every case can be checked alone.
// Rules in docs/navigation.md (Arrival).
#include "engine/core/Math.h"

namespace engine::detail {

// An agent as the rules see it.
struct ArrivalParty {
  Vector3 position;  // where it stands on the mesh
  Vector3 end;       // the end of its path (with hasPath)
  float radius = 0.4f;
  float stoppingDistance = 0.f;
  int index = 0;         // its crowd index: breaks ties
  bool hasPath = false;  // also after arrival
  bool walking = false;  // steered along its path: not arrived, stopped, idle or following its object
  bool arrived = false;
  bool standing = false;  // not walking, and held where it is by the crowd (not following its object)
};

class ArrivalPolicy {
 public:
  // Float slack on the arrival tests, so that arrival never waits on rounding.
  static constexpr float kSlack = 1e-4f;

  // The remaining distance at which an agent has arrived.
  static float ArriveDistance(float stoppingDistance);
  // A destination equal to the one it has is no new path: an arrived agent stays arrived, so
  // a group sent to one point every frame settles instead of starting again each frame.
  static bool KeepsArrival(const ArrivalParty& self, Vector3 newEnd);
  // other is bound for the same point as self (their ends closer than their two radii).
  static bool SameEnd(const ArrivalParty& self, const ArrivalParty& other);
  // Near a shared end, self waits while a walking neighbour bound for it is nearer to it.
  static bool GivesWay(const ArrivalParty& self, const ArrivalParty& other);
  // How far from its end self arrives because other stands on that end (self cannot reach
  // it); 0 when other does not stand there.
  static float BesideDistance(const ArrivalParty& self, const ArrivalParty& other);
  // Self stops beside other now: other has arrived at the same end and self touches it, or
  // other stands on self's end and self is within BesideDistance of it.
  static bool StopsBeside(const ArrivalParty& self, const ArrivalParty& other);
};

}  // namespace engine::detail
