#include "engine/navigation/detail/ArrivalPolicy.h"

#include <algorithm>

namespace engine::detail {
namespace {

// An agent with no stopping distance still arrives this close to its end.
constexpr float kArriveEpsilon = 0.01f;
// Ends this close are one destination: only rounding tells them apart.
constexpr float kSameDestination = 1e-4f;
// Near a shared end (within this many times the two radii) the farther agent waits.
constexpr float kCrowdedEnd = 4.f;
// Touching an agent arrived at the shared end allows this share of the own radius as a gap.
constexpr float kTouchSlack = 0.5f;

}  // namespace

float ArrivalPolicy::ArriveDistance(float stoppingDistance) {
  return std::max(stoppingDistance, kArriveEpsilon);
}

bool ArrivalPolicy::KeepsArrival(const ArrivalParty& self, Vector3 newEnd) {
  return self.hasPath && self.arrived && Vector3::Distance(self.end, newEnd) <= kSameDestination;
}

bool ArrivalPolicy::SameEnd(const ArrivalParty& self, const ArrivalParty& other) {
  return other.hasPath && Vector3::Distance(other.end, self.end) <= self.radius + other.radius;
}

bool ArrivalPolicy::GivesWay(const ArrivalParty& self, const ArrivalParty& other) {
  if (!other.walking || !SameEnd(self, other)) return false;
  const float mine = Vector3::Distance(self.position, self.end);
  if (mine > kCrowdedEnd * (self.radius + other.radius)) return false;
  const float theirs = Vector3::Distance(other.position, other.end);
  return theirs < mine || (theirs == mine && other.index < self.index);
}

float ArrivalPolicy::BesideDistance(const ArrivalParty& self, const ArrivalParty& other) {
  const float radii = self.radius + other.radius;
  if (!other.standing || Vector3::Distance(other.position, self.end) > radii) return 0.f;
  return self.stoppingDistance + radii;
}

bool ArrivalPolicy::StopsBeside(const ArrivalParty& self, const ArrivalParty& other) {
  if (other.arrived && SameEnd(self, other) &&
      Vector3::Distance(self.position, other.position) <= self.radius * (1.f + kTouchSlack) + other.radius)
    return true;
  const float beside = BesideDistance(self, other);
  return beside > 0.f && Vector3::Distance(self.position, self.end) <= beside + kSlack;
}

}  // namespace engine::detail
