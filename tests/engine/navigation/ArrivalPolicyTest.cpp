// The arrival and shared-end rules, case by case, without a crowd.
#include <gtest/gtest.h>

#include "engine/navigation/detail/ArrivalPolicy.h"

using engine::Vector3;
using engine::detail::ArrivalParty;
using engine::detail::ArrivalPolicy;

namespace {

// A state is only a test shorthand; Party turns it into the flags that the policy reads. Following
// sets none of them, so it stands for an agent that neither walks, nor stands, nor has a path.
enum class State { Walking, Arrived, Idle, Stopped, Following };

// An agent of radius 0.4 in the given state, standing at position, its path (if any) ending at end.
ArrivalParty Party(State state, Vector3 position, Vector3 end = {}, int index = 0,
                   float stoppingDistance = 0.f) {
  ArrivalParty p;
  p.position = position;
  p.end = end;
  p.index = index;
  p.stoppingDistance = stoppingDistance;
  // Stopped keeps its path and Idle has none. That is the only flag in which the two differ, since
  // both count as standing.
  p.hasPath = state != State::Idle && state != State::Following;
  p.walking = state == State::Walking;
  p.arrived = state == State::Arrived;
  // Standing covers Arrived, Idle and Stopped. An agent that follows its object is left out, as it
  // may be moved at any time from outside.
  p.standing = state != State::Walking && state != State::Following;
  return p;
}

TEST(ArrivalPolicy, SharedEndCases) {
  struct Case {
    const char* name;
    ArrivalParty self, other;
    bool givesWay;
    float beside;
    bool stopsBeside;
  };
  // Three units from the shared end at the origin, with index 2. The neighbour it gives way to
  // stands 1 unit out and its end is 0.1 off, so ends need not match exactly to count as shared.
  const ArrivalParty walker = Party(State::Walking, {3, 0, 0}, {}, 2);
  const Case cases[] = {
      {"a walking neighbour nearer the shared end", walker, Party(State::Walking, {1, 0, 0}, {0.1f, 0, 0}),
       true, 0.f, false},
      {"a walking neighbour farther from it", Party(State::Walking, {1, 0, 0}),
       Party(State::Walking, {3, 0, 0}), false, 0.f, false},
      {"a tie goes to the lower index", Party(State::Walking, {2, 0, 0}, {}, 2),
       Party(State::Walking, {0, 0, 2}, {}, 1), true, 0.f, false},
      {"a tie, the own index lower", Party(State::Walking, {2, 0, 0}, {}, 1),
       Party(State::Walking, {0, 0, 2}, {}, 2), false, 0.f, false},
      {"far from the end nobody waits", Party(State::Walking, {10, 0, 0}), Party(State::Walking, {1, 0, 0}),
       false, 0.f, false},
      {"a neighbour bound elsewhere", walker, Party(State::Walking, {1, 0, 0}, {5, 0, 5}), false, 0.f, false},
      {"arrived at the shared end, touching it", Party(State::Walking, {1.4f, 0, 0}),
       Party(State::Arrived, {0.5f, 0, 0}), false, 0.8f, true},
      {"arrived at the shared end, not touching", Party(State::Walking, {2, 0, 0}),
       Party(State::Arrived, {0.5f, 0, 0}), false, 0.8f, false},
      {"idle on the end, not yet beside it", Party(State::Walking, {0.9f, 0, 0}),
       Party(State::Idle, {0.2f, 0, 0}), false, 0.8f, false},
      {"idle on the end, beside it", Party(State::Walking, {0.75f, 0, 0}), Party(State::Idle, {0.2f, 0, 0}),
       false, 0.8f, true},
      {"stopped on the end, the stopping distance counts", Party(State::Walking, {1.2f, 0, 0}, {}, 0, 0.5f),
       Party(State::Stopped, {0, 0, 0}, {0, 0, 9}), false, 1.3f, true},
      {"arrived at an end of its own on this one", Party(State::Walking, {0.7f, 0, 0}),
       Party(State::Arrived, {0, 0, 0.3f}, {0, 0, 3}), false, 0.8f, true},
      {"idle next to the end, not on it", Party(State::Walking, {1.5f, 0, 0}), Party(State::Idle, {1, 0, 0}),
       false, 0.f, false},
      {"following its object on the end", Party(State::Walking, {0.5f, 0, 0}),
       Party(State::Following, {0, 0, 0}), false, 0.f, false},
      {"walking across the end", Party(State::Walking, {0.5f, 0, 0}),
       Party(State::Walking, {0, 0, 0}, {0, 0, 9}), false, 0.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ArrivalPolicy::GivesWay(c.self, c.other), c.givesWay);
    // Compared with a float tolerance because the expected value is a sum of radii and stopping
    // distance.
    EXPECT_FLOAT_EQ(ArrivalPolicy::BesideDistance(c.self, c.other), c.beside);
    EXPECT_EQ(ArrivalPolicy::StopsBeside(c.self, c.other), c.stopsBeside);
  }
}

// An arrival survives a new order only if the agent has arrived and the end is the same. Moving
// the end by 0.5 in z, or merely having stopped on the way, is enough to lose it.
TEST(ArrivalPolicy, AnEqualDestinationKeepsTheArrival) {
  struct Case {
    const char* name;
    State state;
    Vector3 newEnd;
    bool keeps;
  };
  const Vector3 end{2, 0, 1};
  const Case cases[] = {
      {"arrived, the same end", State::Arrived, end, true},
      {"arrived, another end", State::Arrived, {2, 0, 1.5f}, false},
      {"walking, the same end", State::Walking, end, false},
      {"stopped on its way, the same end", State::Stopped, end, false},
      {"without a path", State::Idle, end, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ArrivalPolicy::KeepsArrival(Party(c.state, {}, end), c.newEnd), c.keeps);
  }
  // The stopping distance has a floor of 0.01, so 0 becomes 0.01 while 0.5 passes through
  // unchanged. Without the floor a walker would have to hit its end exactly.
  EXPECT_FLOAT_EQ(ArrivalPolicy::ArriveDistance(0.f), 0.01f) << "never exactly on the end";
  EXPECT_FLOAT_EQ(ArrivalPolicy::ArriveDistance(0.5f), 0.5f);
}

}  // namespace
