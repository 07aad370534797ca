/*
 * Runs agents through whole walks in a small simulated world and checks where they end up, how
 * they turn and what they report on the way. A typical test builds a Town, which bakes the ground
 * with or without a block, places agents through the fixture, gives them a destination and steps
 * the world until the arrival test holds. The bake has to come before the agents, because they
 * bind to the mesh. Later tests put several agents on one point and check that they settle beside
 * each other and stay there, even when the order is repeated each frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/testing/NavFixture.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::NavFixture;
using engine::testing::TestWorld;

namespace {

// The walking copies' arrival test, word for word.
bool Arrived(const NavMeshAgent& a) {
  // An agent without a path passes, since its remaining distance is 0. With a path, being within
  // the stopping distance is not enough: the velocity must be exactly zero, so an agent that is
  // still braking does not count as arrived.
  return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance() &&
         (!a.hasPath() || a.velocity().SqrMagnitude() == 0.f);
}

// Height is left out because the baked surface may lie slightly off y = 0; the tests allow it
// 0.15.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// 40 x 40 ground, top at y = 0, with a 4 x 3 x 6 block in the middle.
struct Town {
  // Must stay declared before nav: members are initialised in declaration order, and nav is built
  // from tw.world().
  TestWorld tw;
  NavFixture nav{tw.world()};
  Town(bool obstacle = true) {
    nav.Ground();
    if (obstacle) nav.Obstacle({0, 1.5f, 0}, {4, 3, 6});
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(nav.Bake());
  }
};

TEST(NavMeshAgent, ArrivalTestHoldsOnArrivalNotOnTheFirstFrame) {
  Town t;
  NavMeshAgent* agent = t.nav.Agent({-8, 0, 0});
  ASSERT_TRUE(agent->isOnNavMesh());
  // A caller that polls this test before giving an order therefore sees an arrival at once.
  EXPECT_TRUE(Arrived(*agent)) << "no path yet";
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  // The straight line is 16 long, so anything above that shows the detour around the block is
  // already counted before the first step.
  EXPECT_GT(agent->remainingDistance(), 16.f);
  EXPECT_FALSE(Arrived(*agent));
  t.tw.Step();
  EXPECT_FALSE(Arrived(*agent));
  EXPECT_GT(agent->velocity().SqrMagnitude(), 0.f);

  ASSERT_TRUE(t.tw.RunUntil([&] { return Arrived(*agent); }, 20.f));
  // The agent's own height is put into the target, which leaves only the horizontal gap. The limit
  // is the 0.01 arrive distance plus 0.001 of slack.
  EXPECT_LT(Vector3::Distance(agent->transform().position(), {8, agent->transform().position().y, 0}),
            0.011f);
  EXPECT_EQ(agent->velocity(), Vector3::Zero());
  // Arriving does not drop the path; only ResetPath below does, and it brings the remaining
  // distance to 0.
  EXPECT_TRUE(agent->hasPath());
  EXPECT_TRUE(agent->hasArrived());
  const Vector3 stopped = agent->transform().position();
  t.tw.Step(30);
  EXPECT_TRUE(Arrived(*agent));
  EXPECT_EQ(agent->transform().position(), stopped);
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0.f);
}

// Covers stopping distances with and without braking, as an agent that does not slow down early
// must still stop in the same band.
TEST(NavMeshAgent, StopsAtItsStoppingDistance) {
  struct Case {
    float stoppingDistance;
    bool autoBraking;
  };
  for (const Case c :
       {Case{0.f, true}, Case{0.f, false}, Case{2.f, true}, Case{2.f, false}, Case{0.5f, false}}) {
    Town t(false);
    NavMeshAgent* agent = t.nav.Agent({-10, 0, 3});
    agent->SetStoppingDistance(c.stoppingDistance);
    agent->SetAutoBraking(c.autoBraking);
    agent->SetSpeed(5.f);
    ASSERT_TRUE(agent->SetDestination({10, 0, 3}));
    ASSERT_TRUE(t.tw.RunUntil([&] { return Arrived(*agent); }, 20.f)) << c.stoppingDistance << c.autoBraking;
    const float gap = Flat(agent->transform().position(), {10, 0, 3});
    // For a stopping distance of 2 the gap must lie between 1.9 and 2.001. For 0 the upper limit
    // is 0.011 and the lower one is negative, so it has no effect.
    EXPECT_LE(gap, std::max(c.stoppingDistance, 0.01f) + 1e-3f) << c.stoppingDistance << c.autoBraking;
    EXPECT_GE(gap, c.stoppingDistance - 0.1f) << c.stoppingDistance << c.autoBraking;
    EXPECT_EQ(agent->velocity(), Vector3::Zero());
  }
}

TEST(NavMeshAgent, WalksAroundTheObstacleAlongItsGuidePath) {
  Town t;
  NavMeshAgent* agent = t.nav.Agent({-8, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  const std::vector<Vector3> corners = agent->PathCorners();
  // The start, at least one bend around the block, and the end.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(Flat(corners.front(), {-8, 0, 0}), 0.05f);
  EXPECT_LT(Flat(corners.back(), {8, 0, 0}), 0.05f);
  const NavMeshPath guide{corners, NavMeshPathStatus::Complete};
  // The remaining distance is measured along the corners, not as the crow flies.
  EXPECT_NEAR(agent->remainingDistance(), guide.Length(), 1e-3f);
  bool clear = true;
  ASSERT_TRUE(t.tw.RunUntil(
      [&] {
        const Vector3 p = agent->transform().position();
        // The block reaches 2 in x and 3 in z from the centre; 0.1 is added to both. The flag is
        // sticky, so one bad frame anywhere on the walk fails the test.
        clear = clear && !(std::fabs(p.x) < 2.1f && std::fabs(p.z) < 3.1f);
        return agent->hasArrived();
      },
      20.f));
  EXPECT_TRUE(clear);
  EXPECT_LT(agent->remainingDistance(), 0.011f);
}

// A warp drops the path and the velocity with it, so the agent stands still until it gets a new
// order. A refused warp changes nothing.
TEST(NavMeshAgent, WarpMovesAgentAndObjectAndClearsThePath) {
  Town t;
  NavMeshAgent* agent = t.nav.Agent({-8, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  t.tw.Step(10);
  ASSERT_TRUE(agent->Warp({-5, 0.5f, 10}));
  EXPECT_LT(Flat(agent->transform().position(), {-5, 0, 10}), 1e-3f);
  // The target was 0.5 above the ground; the agent lands on the mesh surface instead of at the
  // height asked for.
  EXPECT_NEAR(agent->transform().position().y, 0.f, 0.15f);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), Vector3::Zero());
  EXPECT_FALSE(agent->Warp({100, 0, 100})) << "no mesh there";
  EXPECT_LT(Flat(agent->transform().position(), {-5, 0, 10}), 1e-3f);
  ASSERT_TRUE(agent->SetDestination({5, 0, 10}));
  EXPECT_TRUE(t.tw.RunUntil([&] { return Arrived(*agent); }, 10.f));
  EXPECT_LT(Flat(agent->transform().position(), {5, 0, 10}), 0.011f);
}

// Being off means having no place on the mesh: path, velocity and remaining distance are gone, and
// orders and warps are refused. Switching on looks for the mesh at the object's current position,
// not at the one the agent had before.
TEST(NavMeshAgent, SwitchedOffItForgetsAndSwitchedOnItBindsWhereItStands) {
  Town t;
  NavMeshAgent* agent = t.nav.Agent({-8, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  t.tw.Step(10);
  agent->SetEnabled(false);  // a knock-back takes over
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), Vector3::Zero());
  EXPECT_EQ(agent->remainingDistance(), 0.f);
  EXPECT_FALSE(agent->SetDestination({8, 0, 0}));
  EXPECT_FALSE(agent->Warp({0, 0, 10}));
  // Set 0.3 above the ground so that the later snap down to the mesh can be seen.
  agent->transform().SetPosition({-6, 0.3f, -9});
  t.tw.Step(5);
  EXPECT_EQ(agent->transform().position(), (Vector3{-6, 0.3f, -9}))
      << "an agent that is off leaves its object alone";

  agent->SetEnabled(true);
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_LT(Flat(agent->nextPosition(), {-6, 0, -9}), 1e-3f);
  // The object's height is matched to the agent at once, before a step has run.
  EXPECT_NEAR(agent->transform().position().y, agent->nextPosition().y, 1e-5f);
  ASSERT_TRUE(agent->SetDestination({6, 0, -9}));
  EXPECT_TRUE(t.tw.RunUntil([&] { return Arrived(*agent); }, 10.f));
  EXPECT_LT(Flat(agent->transform().position(), {6, 0, -9}), 0.011f);

  // Switched on far from any mesh: off the mesh and idle.
  agent->SetEnabled(false);
  agent->transform().SetPosition({0, 20, 0});
  agent->SetEnabled(true);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  // A refused order is also logged with the object's name, unlike one that merely finds no path.
  EXPECT_TRUE(t.tw.log().Contains("NavMeshAgent 'Agent': SetDestination while not on the NavMesh"));
  t.tw.Step(5);
  EXPECT_EQ(agent->transform().position(), (Vector3{0, 20, 0}));
  // A switched-on agent off the mesh is placed by a warp to a sampled point.
  NavMeshHit hit;
  // The point is about 1 above the surface, well within the radius of 2.
  ASSERT_TRUE(NavMesh::SamplePosition({8, 1, 8}, hit, 2.f));
  ASSERT_TRUE(agent->Warp(hit.position));
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_LT(Vector3::Distance(agent->transform().position(), hit.position), 1e-4f);
}

// Settings belong to the component and not to its place on the mesh, so they can be written while
// it is off and still hold after it is switched on.
TEST(NavMeshAgent, SettingsPersistAndAreWritableWhileOff) {
  Town t;
  NavMeshAgent* agent = t.nav.Agent({-8, 0, 8});
  agent->SetEnabled(false);
  agent->SetSpeed(1.f);
  agent->SetAcceleration(20.f);
  agent->SetAngularSpeed(90.f);
  agent->SetStoppingDistance(1.5f);
  agent->SetIsStopped(true);
  agent->SetUpdateRotation(false);
  agent->SetAutoBraking(false);
  agent->SetEnabled(true);
  EXPECT_EQ(agent->speed(), 1.f);
  EXPECT_EQ(agent->acceleration(), 20.f);
  EXPECT_EQ(agent->angularSpeed(), 90.f);
  EXPECT_EQ(agent->stoppingDistance(), 1.5f);
  EXPECT_TRUE(agent->isStopped());
  EXPECT_FALSE(agent->updateRotation());
  EXPECT_FALSE(agent->autoBraking());

  // Negative and NaN values are refused and the previous value stays, so 1 and 20 are still read
  // back below.
  agent->SetSpeed(-2.f);
  agent->SetAcceleration(std::nanf(""));
  EXPECT_EQ(agent->speed(), 1.f);
  EXPECT_EQ(agent->acceleration(), 20.f);
  EXPECT_TRUE(t.tw.log().Contains("NavMeshAgent 'Agent': speed -2 refused"));

  // The stop flag survived: the agent holds still with its path until the flag is cleared.
  ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
  t.tw.Step(20);
  // The order is accepted and the path planned while the flag holds the agent in place; clearing
  // it is enough to start the walk.
  EXPECT_LT(Flat(agent->transform().position(), {-8, 0, 8}), 1e-4f);
  EXPECT_EQ(agent->velocity(), Vector3::Zero());
  EXPECT_TRUE(agent->hasPath());
  agent->SetIsStopped(false);
  t.tw.RunSeconds(1.f);
  // With an acceleration of 20 the speed of 1 is reached in about 0.05 s, so after a full second
  // the agent walks at its set speed.
  EXPECT_NEAR(agent->velocity().Magnitude(), 1.f, 1e-3f) << "walks at the speed set while off";
}

TEST(NavMeshAgent, SpeedAndAccelerationZeroDoNotGlide) {
  Town t;
  NavMeshAgent* agent = t.nav.Agent({-8, 0, 8});
  ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
  t.tw.RunSeconds(1.f);
  // A precondition: the agent must really be moving, or the sudden stop below would prove nothing.
  ASSERT_GT(agent->velocity().Magnitude(), 3.f);
  agent->SetSpeed(0.f);
  agent->SetAcceleration(0.f);
  agent->SetAngularSpeed(0.f);
  // The velocity is zero right after the setters, before any step, although an acceleration of 0
  // could never brake it.
  EXPECT_EQ(agent->velocity(), Vector3::Zero());
  t.tw.Step();
  const Vector3 held = agent->transform().position();
  t.tw.Step(20);
  EXPECT_EQ(agent->transform().position(), held);
  EXPECT_EQ(agent->velocity(), Vector3::Zero());
  // Zero velocity alone is no arrival, as most of the way is still ahead.
  EXPECT_FALSE(Arrived(*agent));
}

// Position and remaining distance are compared exactly, because at time scale 0 a step must not
// change them at all. One step at scale 1 then shows that the order outlived the pause.
TEST(NavMeshAgent, TimeScaleZeroFreezesAgents) {
  Town t;
  NavMeshAgent* agent = t.nav.Agent({-8, 0, 8});
  ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
  t.tw.RunSeconds(0.5f);
  t.tw->SetTimeScale(0.f);
  const Vector3 held = agent->transform().position();
  const float remaining = agent->remainingDistance();
  t.tw.Step(50);
  EXPECT_EQ(agent->transform().position(), held);
  EXPECT_EQ(agent->remainingDistance(), remaining);
  t.tw->SetTimeScale(1.f);
  t.tw.Step();
  EXPECT_GT(agent->transform().position().x, held.x);
}

TEST(NavMeshAgent, UnprojectableDestinationKeepsTheOldPath) {
  Town t;
  // A separate island the agent cannot reach.
  t.nav.Ground({40, 0, 0}, 10, 10);
  // The fixture is baked again because Town baked before the island existed. The island spans x
  // from 35 to 45 and the main ground ends at 20, so nothing joins them.
  ASSERT_TRUE(t.nav.Bake());
  NavMeshAgent* agent = t.nav.Agent({-8, 0, 8});
  ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
  const std::vector<Vector3> before = agent->PathCorners();
  // One point too far to the side, one 10 above the ground and one that is not a number. Each must
  // leave the old path, corner by corner, as it was.
  for (const Vector3 off : {Vector3{100, 0, 100}, Vector3{8, 10, 8}, Vector3{std::nanf(""), 0, 0}}) {
    EXPECT_FALSE(agent->SetDestination(off)) << off;
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(Flat(agent->destination(), {8, 0, 8}), 1e-3f);
    EXPECT_EQ(agent->PathCorners(), before);
  }
  // The island can be projected onto but not reached: a partial path toward it.
  ASSERT_TRUE(agent->SetDestination({40, 0, 0}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
  // The destination reported is the end of the partial path, not the point asked for: just inside
  // the ground's edge at x = 20, held back by the agent radius.
  EXPECT_LT(agent->destination().x, 20.f);
  EXPECT_GT(agent->destination().x, 19.f);
  EXPECT_TRUE(t.tw.RunUntil([&] { return Arrived(*agent); }, 20.f));
}

TEST(NavMeshAgent, TurnsTowardItsVelocityAtItsAngularSpeed) {
  Town t(false);
  NavMeshAgent* agent = t.nav.Agent({-8, 0, 0});  // faces +z
  agent->SetAngularSpeed(90.f);
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));  // walks toward +x, heading 90
  Quaternion last = agent->transform().rotation();
  for (int i = 0; i < 60; ++i) {  // 1.2 s: a quarter turn takes 1 s
    t.tw.Step();
    const Quaternion now = agent->transform().rotation();
    // At 0.02 s a step the limit is 1.8 degrees, plus 0.01 for rounding.
    EXPECT_LE(Quaternion::Angle(last, now), 90.f * t.tw.dt() + 0.01f);
    last = now;
  }
  EXPECT_NEAR(agent->transform().eulerAngles().y, 90.f, 0.5f);
}

// With position updates on, the agent owns the transform. Moving the object by hand lasts only
// until the next step puts it back; Warp is the way to move both.
TEST(NavMeshAgent, TransformMovedByCodeIsOverwrittenByTheAgent) {
  Town t;
  NavMeshAgent* agent = t.nav.Agent({-8, 0, 8});
  agent->transform().SetPosition({5, 0, 5});
  t.tw.Step();
  EXPECT_LT(Flat(agent->transform().position(), {-8, 0, 8}), 1e-4f);
}

// With position updates off the roles are swapped: the object leads, and the agent plans from it
// and reports no velocity.
TEST(NavMeshAgent, FollowingItsObjectPlansFromWhereTheObjectIs) {
  Town t;
  NavMeshAgent* guide = t.nav.Agent({-8, 0, 8});
  guide->SetUpdatePosition(false);
  guide->transform().SetPosition({-8, 0, -8});
  ASSERT_TRUE(guide->SetDestination({8, 0, -8}));
  ASSERT_FALSE(guide->PathCorners().empty());
  // The path starts at the object's new place and not at z = 8, where the agent was created, even
  // though no step has run since the move.
  EXPECT_LT(Flat(guide->PathCorners().front(), {-8, 0, -8}), 1e-3f);
  t.tw.Step(10);
  EXPECT_EQ(guide->transform().position(), (Vector3{-8, 0, -8})) << "it never moves its object";
  EXPECT_EQ(guide->velocity(), Vector3::Zero());
  guide->transform().SetPosition({-2, 0, -8});
  t.tw.Step();
  // One step is enough for the path to be planned again from the moved object.
  EXPECT_LT(Flat(guide->PathCorners().front(), {-2, 0, -8}), 1e-3f);
  // From x = -2 to x = 8 in a straight line, clear of the block.
  EXPECT_NEAR(guide->remainingDistance(), 10.f, 0.05f);
}

TEST(NavMeshAgent, RebakeRebindsAgentsAndPlansTheirPathsAgain) {
  Town t(false);
  NavMeshAgent* agent = t.nav.Agent({-8, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  t.tw.Step(5);
  // Taken before the new bake, to show that the agent is bound again to the same spot.
  const Vector3 at = agent->nextPosition();
  t.nav.Obstacle({0, 1.5f, 0}, {4, 3, 6});
  ASSERT_TRUE(t.nav.Rebake());
  ASSERT_TRUE(agent->isOnNavMesh());
  EXPECT_LT(Flat(agent->nextPosition(), at), 1e-3f);
  EXPECT_TRUE(agent->hasPath());
  // The first path was planned on open ground, so a third corner can only come from planning again
  // on the new mesh.
  EXPECT_GE(agent->PathCorners().size(), 3u) << "the new path goes around the new block";
  EXPECT_TRUE(t.tw.RunUntil([&] { return Arrived(*agent); }, 20.f));
}

TEST(NavMeshAgent, AgentsAvoidEachOther) {
  Town t(false);
  NavMeshAgent* a = t.nav.Agent({-8, 0, 0}, "A");
  // The 0.05 in z breaks the perfect symmetry of two agents walking straight at each other.
  NavMeshAgent* b = t.nav.Agent({8, 0, 0.05f}, "B");
  ASSERT_TRUE(a->SetDestination({8, 0, 0}));
  ASSERT_TRUE(b->SetDestination({-8, 0, 0}));
  // Larger than any distance on the 40 x 40 ground, whose diagonal is about 57, so the first
  // sample replaces it.
  float closest = 100.f;
  ASSERT_TRUE(t.tw.RunUntil(
      [&] {
        closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
        return a->hasArrived() && b->hasArrived();
      },
      30.f));
  EXPECT_GT(closest, 0.5f);
  EXPECT_LT(Flat(a->transform().position(), {8, 0, 0}), 0.011f);
  EXPECT_LT(Flat(b->transform().position(), {-8, 0, 0}), 0.011f);
}

// Only one agent can stand on the point itself; the others must count as arrived next to it
// instead of pushing forever.
TEST(NavMeshAgent, AgentsSentToTheSamePointSettleBesideIt) {
  struct Case {
    const char* name;
    std::vector<Vector3> starts;
  };
  const Case cases[] = {
      {"two from one side", {{-8, 0, 0}, {-8, 0, 1.5f}}},
      {"two from both sides", {{-8, 0, 0}, {8, 0, 0.3f}}},
      {"four around", {{-8, 0, 0}, {8, 0, 0}, {0, 0, 8}, {0, 0, -8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so agents of an earlier one cannot stand in the way.
    Town t(false);
    std::vector<NavMeshAgent*> agents;
    for (const Vector3 start : c.starts) {
      agents.push_back(t.nav.Agent(start));
      ASSERT_TRUE(agents.back()->SetDestination({0, 0, 0}));
    }
    const bool settled = t.tw.RunUntil(
        [&] { return std::all_of(agents.begin(), agents.end(), [](auto* a) { return Arrived(*a); }); }, 8.f);
    EXPECT_TRUE(settled);
    std::vector<Vector3> at;
    for (NavMeshAgent* a : agents) {
      EXPECT_TRUE(a->hasArrived());
      EXPECT_EQ(a->velocity(), Vector3::Zero());
      // The allowance grows with the crowd: 1.6 for two agents, 3.2 for four.
      EXPECT_LT(Flat(a->transform().position(), {}), 0.8f * static_cast<float>(agents.size()))
          << "stands beside the point";
      at.push_back(a->transform().position());
    }
    // Two more seconds, in which a settled group must neither drift nor shove its members away.
    t.tw.Step(100);
    for (size_t i = 0; i < agents.size(); ++i) {
      EXPECT_TRUE(Arrived(*agents[i])) << i;
      EXPECT_LT(Flat(agents[i]->transform().position(), at[i]), 0.05f) << i << " stays put";
    }
  }
}

}  // namespace

namespace {

// Repeating the same order must not restart an agent that has arrived, or the group would never
// come to rest. This is the whole-world counterpart of the KeepsArrival rule.
TEST(NavMeshAgent, AGroupRetargetedEveryFrameToOnePointAllArrive) {
  Town t(false);
  std::vector<NavMeshAgent*> agents;
  const Vector3 starts[] = {{-8, 0, 0}, {-8, 0, 1.5f}, {8, 0, 0.3f}, {0, 0, 8}, {0, 0, -8}, {6, 0, 6}};
  for (const Vector3 start : starts) {
    agents.push_back(t.nav.Agent(start));
    agents.back()->SetStoppingDistance(0.5f);
  }
  auto retarget = [&] {
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination({0, 0, 0}));
  };
  bool settled = false;
  // At most 15 s, at 50 steps a second.
  for (int frame = 0; frame < 15 * 50 && !settled; ++frame) {
    retarget();
    // Checked after the new order and before the step, so an arrival counts only if it survives
    // being sent again.
    settled = std::all_of(agents.begin(), agents.end(), [](auto* a) { return Arrived(*a); });
    t.tw.Step();
  }
  EXPECT_TRUE(settled);
  std::vector<Vector3> at;
  for (NavMeshAgent* a : agents) at.push_back(a->transform().position());
  for (int frame = 0; frame < 100; ++frame) {
    retarget();
    t.tw.Step();
  }
  for (size_t i = 0; i < agents.size(); ++i) {
    EXPECT_TRUE(agents[i]->hasArrived()) << i << " keeps its arrival";
    EXPECT_EQ(agents[i]->velocity(), Vector3::Zero()) << i;
    EXPECT_LT(Flat(agents[i]->transform().position(), at[i]), 0.05f) << i << " stays put";
    // The stopping distance plus room for three agents side by side: 0.5 + 2.4 = 2.9.
    EXPECT_LT(Flat(agents[i]->transform().position(), {}), 0.5f + 0.8f * 3.f) << i << " near the point";
  }
}

TEST(NavMeshAgent, AWalkerSentOntoAStandingAgentArrivesBesideIt) {
  struct Case {
    const char* name;
    float stoppingDistance;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*stand)(NavMeshAgent&);  // what the agent on the point does
  };
  const Case cases[] = {
      {"idle", 0.f, [](NavMeshAgent&) {}},
      {"idle, walker with a stopping distance", 0.3f, [](NavMeshAgent&) {}},
      {"stopped on its way", 0.f,
       [](NavMeshAgent& a) {
         ASSERT_TRUE(a.SetDestination({0, 0, 10}));
         a.SetIsStopped(true);
       }},
      {"arrived short of a point of its own", 0.f,
       [](NavMeshAgent& a) {
         a.SetStoppingDistance(2.f);
         ASSERT_TRUE(a.SetDestination({0, 0, 4}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Town t(false);
    NavMeshAgent* standing = t.nav.Agent({0, 0, 0}, "Standing");
    c.stand(*standing);
    // One second for the standing agent to come to rest. In the last case it has to walk first:
    // its goal is 4 away and its stopping distance 2, so it halts about halfway.
    t.tw.Step(50);
    ASSERT_EQ(standing->velocity(), Vector3::Zero());
    // Read only after the agent has settled, since in the last case it no longer stands at the
    // origin.
    const Vector3 point = standing->transform().position();
    NavMeshAgent* walker = t.nav.Agent({-8, 0, 0.2f}, "Walker");
    walker->SetStoppingDistance(c.stoppingDistance);
    ASSERT_TRUE(walker->SetDestination(point));
    EXPECT_TRUE(t.tw.RunUntil([&] { return Arrived(*walker); }, 15.f));
    EXPECT_TRUE(walker->hasArrived());
    EXPECT_EQ(walker->velocity(), Vector3::Zero());
    // Both radii plus the walker's stopping distance, the same sum as the beside distance of the
    // arrival rules, with 0.01 of slack.
    EXPECT_LE(Flat(walker->transform().position(), point),
              c.stoppingDistance + walker->radius() + standing->radius() + 0.01f)
        << "beside it";
  }
}

}  // namespace
