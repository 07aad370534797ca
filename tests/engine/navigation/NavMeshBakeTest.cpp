/*
 * Bakes small scenes and queries the result through the static NavMesh calls, to pin down what
 * counts as walkable and when a mesh is built, reused or dropped. The first tests bake by hand:
 * sources are added through the fixture, Bake turns them into a mesh, and paths or sampled points
 * are compared with known geometry. The later ones load registered scenes instead, where the
 * navigation system bakes by itself, and use the log to tell a new bake from a reused one. Queries
 * need a successful bake first; after a failed one they find nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/testing/NavFixture.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::NavFixture;
using engine::testing::TestWorld;

namespace {

// Horizontal distance only, as the baked surface need not lie exactly at the height of the ground.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// True when p lies inside the footprint of an axis-aligned box (centre, size), grown by margin.
bool InFootprint(Vector3 p, Vector3 center, Vector3 size, float margin) {
  // For a box 4 wide in x and 6 in z with a margin of 0.2, this means less than 2.2 and 3.2 from
  // the centre. Height is ignored.
  return std::fabs(p.x - center.x) < size.x * 0.5f + margin &&
         std::fabs(p.z - center.z) < size.z * 0.5f + margin;
}

TEST(NavMeshBake, LogsPolygonsAndAnswersQueries) {
  TestWorld tw;
  NavFixture nav(tw.world());
  nav.Ground();
  ASSERT_TRUE(nav.Bake());
  EXPECT_TRUE(nav.system().HasMesh());
  EXPECT_GT(nav.system().polygonCount(), 0);
  // Matched only up to this point, so the rest of the message can vary between runs.
  EXPECT_TRUE(tw.log().ContainsSubstring("NavMesh baked: " + std::to_string(nav.system().polygonCount()) +
                                         " polygons in "));
  EXPECT_TRUE(NavMesh::IsBaked());
}

TEST(NavMeshBake, PathGoesAroundAnObstacle) {
  TestWorld tw;
  NavFixture nav(tw.world());
  nav.Ground();
  const Vector3 boxCenter{0, 1.5f, 0}, boxSize{4, 3, 6};
  nav.Obstacle(boxCenter, boxSize);
  ASSERT_TRUE(nav.Bake());

  const Vector3 from{-8, 0, 0}, to{8, 0, 0};
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, from.x, 0.05f);
  EXPECT_NEAR(path.corners.back().x, to.x, 0.05f);
  // The straight line is 16, so the path must be longer than 17 to count as a real detour.
  EXPECT_GT(path.Length(), Vector3::Distance(from, to) + 1.f);
  // Every point along the path keeps clear of the box (the agent radius, less a voxel).
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (int k = 0; k <= 20; ++k) {
      // Samples 21 points on each segment, both ends included. The corners alone could all be
      // clear while a segment between them cuts through the box.
      const Vector3 p = Vector3::Lerp(path.corners[i - 1], path.corners[i], k / 20.f);
      EXPECT_FALSE(InFootprint(p, boxCenter, boxSize, 0.2f)) << "segment " << i << " at " << p;
    }
}

// The path ends at the reachable point nearest the target in a straight line, wherever the start
// lies. For a target at (38, 0, 4) only x is held back, to 19.4, and z stays 4.
TEST(NavMeshBake, PartialPathEndsAtTheReachablePointNearestTheTarget) {
  TestWorld tw;
  NavFixture nav(tw.world());
  nav.Ground();  // reachable up to about 19.4 from the centre, the agent radius in from its edge
  nav.Obstacle({0, 1.5f, 0}, {4, 3, 6});
  nav.Ground({40, 0, 0}, 10, 10);  // islands nobody can walk to
  nav.Ground({0, 0, 45}, 10, 10);
  ASSERT_TRUE(nav.Bake());
  struct Case {
    Vector3 from, to, nearest;
  };
  const Case cases[] = {
      {{15, 0, 15}, {40, 0, 0}, {19.4f, 0, 0}},
      {{-8, 0, 8}, {38, 0, 4}, {19.4f, 0, 4}},
      {{0, 0, -15}, {42, 0, -4}, {19.4f, 0, -4}},
      {{-8, 0, 8}, {0, 0, 45}, {0, 0, 19.4f}},
      {{-15, 0, -15}, {3, 0, 42}, {3, 0, 19.4f}},
  };
  for (const Case& c : cases) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path)) << c.from << c.to;
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    // The tolerance is a little more than one cell of the default size 0.2.
    EXPECT_LT(Flat(path.corners.back(), c.nearest), 0.25f) << c.from << " to " << c.to << " ends at "
                                                             << path.corners.back();
  }
  // An agent's order must end at the same point as the direct query, with the same partial status.
  NavMeshAgent* agent = nav.Agent({15, 0, 15});
  ASSERT_TRUE(agent->SetDestination({40, 0, 0}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
  EXPECT_LT(Flat(agent->destination(), {19.4f, 0, 0}), 0.25f) << agent->destination();
}

TEST(NavMeshBake, SamplePositionUsesA3DRadius) {
  TestWorld tw;
  NavFixture nav(tw.world());
  nav.Ground();
  const Vector3 boxCenter{0, 1.5f, 0}, boxSize{4, 3, 4};
  nav.Obstacle(boxCenter, boxSize);
  ASSERT_TRUE(nav.Bake());
  NavMeshHit ground;
  ASSERT_TRUE(NavMesh::SamplePosition({6, 0, 6}, ground, 0.5f));
  EXPECT_NEAR(ground.position.y, 0.f, 0.15f);
  // The real surface height, which may be up to 0.15 off. The cases that follow are placed
  // relative to it, so their distances are exact.
  const float surface = ground.position.y;

  struct Case {
    const char* name;
    Vector3 point;
    float radius;
    bool found;
  };
  // From the centre of the 4 x 4 box the nearest free ground is more than 2 away, so a radius of 1
  // finds nothing and 3.5 does. The top of the box is no mesh either, and x = 30 lies 10 beyond
  // the ground's edge, out of reach for a radius of 5.
  const Case cases[] = {
      {"on the mesh", {6, surface, 6}, 0.1f, true},
      {"1.5 above, radius 1", {6, surface + 1.5f, 6}, 1.f, false},
      {"1.5 above, radius 2", {6, surface + 1.5f, 6}, 2.f, true},
      {"inside the obstacle, radius 1", {0, 0, 0}, 1.f, false},
      {"inside the obstacle, radius 3.5", {0, 0, 0}, 3.5f, true},
      {"on top of the obstacle", {0, 3, 0}, 1.f, false},
      {"beyond the ground's edge", {30, 0, 0}, 5.f, false},
      {"negative radius", {6, surface, 6}, -1.f, false},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.radius), c.found) << c.name;
    EXPECT_EQ(hit.hit, c.found) << c.name;
    // Distance and position are checked only for a successful query.
    if (!c.found) continue;
    EXPECT_LE(hit.distance, c.radius) << c.name;
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-4f) << c.name;
    EXPECT_FALSE(InFootprint(hit.position, boxCenter, boxSize, 0.2f)) << c.name;
  }
  NavMeshHit hit;
  // The point and radius would succeed with the default mask; an empty one excludes every area.
  EXPECT_FALSE(NavMesh::SamplePosition({6, surface, 6}, hit, 1.f, 0)) << "no area in the mask";
}

TEST(NavMeshBake, RampsWalkableUpToTheSlopeLimit) {
  struct Case {
    float angle;
    bool walkable;
  };
  for (const Case c : {Case{20.f, true}, Case{60.f, false}}) {
    TestWorld tw;
    NavFixture nav(tw.world());
    nav.Ground();
    GameObject* ramp = tw->CreateGameObject("Ramp");
    // A 10 long, 4 wide, 0.5 thick slab tilted about z; its top-face centre sits at height 3.
    ramp->transform().SetPositionAndRotation({10, 3, 0}, Quaternion::Euler(0, 0, c.angle));
    // The box centre is 0.25 below the object's origin, half its thickness, which puts the top
    // face through the origin and keeps it there at any tilt.
    ramp->AddComponent<NavMeshSource>(NavMeshSourceKind::Walkable, Vector3{0, -0.25f, 0},
                                      Vector3{10, 0.5f, 4});
    ASSERT_TRUE(nav.Bake());
    NavMeshHit hit;
    // With a radius of 0.3 only the ramp itself can answer, as the ground lies 3 below.
    EXPECT_EQ(NavMesh::SamplePosition({10, 3, 0}, hit, 0.3f), c.walkable) << c.angle;
  }
}

// There is no other ground here, so a quad that was dropped for its winding would leave nothing to
// bake.
TEST(NavMeshBake, TriangleMeshesCountWithEitherWindingAndTheirTransform) {
  for (const bool flipped : {false, true}) {
    TestWorld tw;
    NavFixture nav(tw.world());
    GameObject* floor = tw->CreateGameObject("Floor");
    floor->transform().SetPosition({0, 3, 0});
    floor->transform().SetLocalScale({2, 1, 2});  // the 10 x 10 quad becomes 20 x 20
    std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    // The same two triangles with their last two indices swapped, which turns both faces over.
    if (flipped) indices = {0, 2, 1, 0, 3, 2};
    floor->AddComponent<NavMeshSource>(NavMeshSourceKind::Walkable,
                                       std::vector<Vector3>{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                       indices);
    ASSERT_TRUE(nav.Bake()) << flipped;
    NavMeshHit hit;
    // The unscaled quad ends at 5 and the scaled one at 10, so a hit at 8 needs the scale, and one
    // at height 3 needs the position.
    EXPECT_TRUE(NavMesh::SamplePosition({8, 3, 8}, hit, 0.3f)) << flipped;
    EXPECT_NEAR(hit.position.y, 3.f, 0.15f);
  }
}

TEST(NavMeshBake, BadSourcesAndSettingsAreSkippedWithAWarning) {
  TestWorld tw;
  NavFixture nav(tw.world());
  nav.Ground();
  GameObject* broken = tw->CreateGameObject("Broken");
  // Two faults in one source. Of four indices the last is left over and ignored, and the remaining
  // triangle 0, 1, 7 names a vertex that does not exist, as there are only two. The bake still
  // succeeds on the ground.
  broken->AddComponent<NavMeshSource>(NavMeshSourceKind::Walkable, std::vector<Vector3>{{0, 5, 0}, {1, 5, 0}},
                                      std::vector<int>{0, 1, 7, 0});
  NavMeshBuildSettings settings;
  settings.cellSize = std::nanf("");
  settings.maxAgents = 0;
  ASSERT_TRUE(nav.Bake(settings));
  EXPECT_TRUE(tw.log().Contains(
      "NavMeshSource 'Broken': index count 4 is not a multiple of 3; the trailing indices are ignored"));
  EXPECT_TRUE(tw.log().Contains("NavMeshSource 'Broken': triangles with indices out of range skipped"));
  EXPECT_TRUE(tw.log().ContainsSubstring("NavMesh settings: cellSize nan refused; using 0.2"));
  EXPECT_TRUE(tw.log().Contains("NavMesh settings: maxAgents 0 refused; using 512"));
  // The value in use is the replacement and not the NaN that was passed in.
  EXPECT_EQ(nav.system().settings().cellSize, 0.2f);
}

TEST(NavMeshBake, NothingWalkableLeavesNoMesh) {
  TestWorld tw;
  NavFixture nav(tw.world());
  nav.Ground();
  ASSERT_TRUE(nav.Bake());
  // Sources of inactive objects and disabled sources do not count.
  tw->Find("Ground0")->SetActive(false);
  // An active source, but an obstacle, which gives nothing to walk on.
  nav.Obstacle({0, 1, 0}, {2, 2, 2});
  EXPECT_FALSE(nav.Bake());
  EXPECT_TRUE(tw.log().Contains("NavMesh bake failed: no walkable geometry"));
  // A failed bake does not keep the earlier mesh, so queries cannot answer from geometry that is
  // gone.
  EXPECT_FALSE(nav.system().HasMesh());
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 1.f));
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({5, 0, 5}, {-5, 0, -5}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

// Records in Awake whether the mesh existed and whether its own agent was placed.
class BakeProbe : public Behaviour {
 public:
  // Static, so a test can read it without finding the probe. Set it before each load to the
  // opposite of what is expected; otherwise a probe that never woke would pass unnoticed.
  static inline bool bakedAtAwake = false;
  void Awake() override { bakedAtAwake = NavMesh::IsBaked(); }
};

void RegisterTown(World& w) {
  w.RegisterScene("Town", [](World& world) {
    NavFixture(world).Ground();
    GameObject* walker = world.CreateGameObject("Walker");
    // Added ahead of the agent. The test without the system depends on this order: the probe has
    // to wake before the agent triggers a bake.
    walker->AddComponent<BakeProbe>();
    walker->AddComponent<NavMeshAgent>();
  });
  w.RegisterScene("Empty", [](World& world) { world.CreateGameObject("Nothing"); });
}

TEST(NavMeshBake, SceneLoadBakesBeforeObjectsWakeAndDropsTheMeshForASceneWithoutSources) {
  TestWorld tw;
  // The system must exist before the scene is loaded, or the bake would be left to the first
  // agent.
  tw->GetOrAddSystem<NavigationSystem>();  // as the app does at start-up
  RegisterTown(tw.world());
  BakeProbe::bakedAtAwake = false;
  ASSERT_TRUE(tw->LoadSceneImmediate("Town"));
  EXPECT_TRUE(BakeProbe::bakedAtAwake);
  NavMeshAgent* agent = tw->FindObjectOfType<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_TRUE(agent->isOnNavMesh());

  ASSERT_TRUE(tw->LoadSceneImmediate("Empty"));
  // The old scene's mesh must not linger once a scene without sources is loaded.
  EXPECT_FALSE(NavMesh::IsBaked());
}

TEST(NavMeshBake, ReloadingASceneWithUnchangedSourcesReusesItsMesh) {
  TestWorld tw;
  tw->GetOrAddSystem<NavigationSystem>();
  // Static, so the scene function can read it without a capture and a later load can build the
  // block elsewhere.
  static float blockX = 0.f;
  // The initialiser above runs only once per process, so the value is set again in case the test
  // is repeated.
  blockX = 0.f;
  tw->RegisterScene("Town", [](World& world) {
    NavFixture nav(world);
    nav.Ground();
    nav.Obstacle({blockX, 1.5f, 0}, {4, 3, 6});
    world.CreateGameObject("Walker")->AddComponent<NavMeshAgent>()->transform().SetPosition({-8, 0, 0});
  });
  tw->RegisterScene("Menu", [](World& world) { world.CreateGameObject("Nothing"); });
  ASSERT_TRUE(tw->LoadSceneImmediate("Town"));
  const int polygons = tw->GetOrAddSystem<NavigationSystem>().polygonCount();
  ASSERT_TRUE(tw.log().ContainsSubstring("NavMesh baked: "));
  NavMeshPath first;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, first));

  // A restart, and a return through a scene without a mesh: both reuse the bake.
  for (const char* via : {"Town", "Menu"}) {
    SCOPED_TRACE(via);
    ASSERT_TRUE(tw->LoadSceneImmediate(via));
    // Cleared after the step in between, so that only the final load can supply the messages
    // checked next.
    tw.log().Clear();
    ASSERT_TRUE(tw->LoadSceneImmediate("Town"));
    EXPECT_FALSE(tw.log().ContainsSubstring("NavMesh baked: "));
    EXPECT_TRUE(tw.log().ContainsSubstring("NavMesh reused: " + std::to_string(polygons) + " polygons in "));
    EXPECT_EQ(tw->GetOrAddSystem<NavigationSystem>().polygonCount(), polygons);
    NavMeshPath again;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::AllAreas, again));
    // Compared exactly: a reused mesh has to give the very same corners.
    EXPECT_EQ(again.corners, first.corners);
    NavMeshAgent* walker = tw->FindObjectOfType<NavMeshAgent>();
    ASSERT_TRUE(walker->isOnNavMesh());
    ASSERT_TRUE(walker->SetDestination({8, 0, 0}));
    // Queries alone would not show that agents work on a reused mesh, so one walks the whole way
    // as well.
    EXPECT_TRUE(tw.RunUntil([&] { return walker->hasArrived(); }, 20.f));
  }

  // Moved sources, or other settings, bake anew.
  blockX = 6.f;
  tw.log().Clear();
  ASSERT_TRUE(tw->LoadSceneImmediate("Town"));
  EXPECT_TRUE(tw.log().ContainsSubstring("NavMesh baked: "));
  NavMeshHit hit;
  // The block now covers x from 4 to 8, so the nearest free ground is 2 or more away.
  EXPECT_FALSE(NavMesh::SamplePosition({6, 0, 0}, hit, 0.5f)) << "the block stands there now";
  NavMeshBuildSettings wide;
  wide.agentRadius = 0.8f;
  // Scene loads go on using the settings of this bake, which is why the next load finds a match
  // and the radius is still 0.8 afterwards.
  ASSERT_TRUE(tw->GetOrAddSystem<NavigationSystem>().Bake(tw.world(), wide));
  tw.log().Clear();
  ASSERT_TRUE(tw->LoadSceneImmediate("Town"));
  EXPECT_TRUE(tw.log().ContainsSubstring("NavMesh reused: ")) << "same sources, same settings as the last bake";
  EXPECT_EQ(tw->GetOrAddSystem<NavigationSystem>().settings().agentRadius, 0.8f);
}

// Without the system nothing bakes during the load until an agent needs a mesh. That agent is
// still placed correctly, but components that wake before it see no mesh.
TEST(NavMeshBake, WithoutTheSystemTheFirstAgentBakesTheScene) {
  TestWorld tw;
  RegisterTown(tw.world());
  // Preset to true, so that false afterwards proves the probe woke and found no mesh.
  BakeProbe::bakedAtAwake = true;
  ASSERT_TRUE(tw->LoadSceneImmediate("Town"));
  EXPECT_FALSE(BakeProbe::bakedAtAwake);
  NavMeshAgent* agent = tw->FindObjectOfType<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(NavMesh::IsBaked());
}

}  // namespace
