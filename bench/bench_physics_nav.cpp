// Physics and navigation at town size: one frame of a 200 x 200 town with 100 buildings,
// 200 wandering agents, 100 trigger zones crossed by kinematic bodies and a character
// controller, and one frame of the same agents with nothing else, against the same agents
// on a bare Detour crowd (run with the engine's crowd policy, and with every update flag on
// for comparison); the bake of the real gameplay town, and a restart of it that reuses that
// bake.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/PhysicsFixture.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/GameplayFixture.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double Us(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

constexpr float kDt = 0.02f;
constexpr int kAgents = 200;
constexpr int kBuildings = 100;  // a 10 x 10 grid of blocks
constexpr int kZones = 100;
constexpr int kMovers = 6;
constexpr float kPitch = 20.f;  // block grid pitch; streets run halfway between blocks
constexpr int kStreets = 9;     // per direction, at -80, -60, ..., 80

struct Building {
  Vector3 center;
  Vector3 size;
};

// A point on a street, away from every building.
Vector3 StreetPoint(std::mt19937& rng) {
  std::uniform_int_distribution<int> line(0, kStreets - 1);
  std::uniform_real_distribution<float> along(-90.f, 90.f);
  std::bernoulli_distribution northSouth(0.5);
  const float across = -80.f + kPitch * static_cast<float>(line(rng));
  const float a = along(rng);
  return northSouth(rng) ? Vector3{across, 0, a} : Vector3{a, 0, across};
}

// Blocks of 6..12 units a side and 4..15 high, off their grid point by at most 2: every
// street keeps at least 4 units of width.
std::vector<Building> MakeBuildings() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> side(6.f, 12.f), height(4.f, 15.f), jitter(-2.f, 2.f);
  std::vector<Building> out;
  for (int i = 0; i < kBuildings; ++i) {
    const float h = height(rng);
    out.push_back({{-90.f + kPitch * static_cast<float>(i % 10) + jitter(rng), h / 2,
                    -90.f + kPitch * static_cast<float>(i / 10) + jitter(rng)},
                   {side(rng), h, side(rng)}});
  }
  return out;
}

// --- the engine's town -------------------------------------------------------------------

struct Counts {
  int arrivals = 0;
  int zoneEvents = 0;
};
Counts gCounts;

// Walks to random street points, a new one on arrival.
class Wanderer : public Behaviour {
 public:
  Handle<NavMeshAgent> agent;
  std::mt19937* rng = nullptr;
  Counts* counts = &gCounts;
  void Update() override {
    NavMeshAgent* a = agent.Get();
    if (!a || !a->isOnNavMesh()) return;
    if (a->hasPath() && !a->hasArrived()) return;
    if (a->hasPath()) ++counts->arrivals;
    a->SetDestination(StreetPoint(*rng));
  }
};

class ZoneCounter : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++gCounts.zoneEvents; }
  void OnTriggerExit(Collider&) override { ++gCounts.zoneEvents; }
};

// A kinematic body driven up and down one street.
class Shuttle : public Behaviour {
 public:
  Vector3 from, to;
  float speed = 8.f;
  void FixedUpdate() override {
    t_ += speed * Time::fixedDeltaTime();
    const float length = Vector3::Distance(from, to);
    const float u = std::fmod(t_, 2.f * length);
    const float s = (u < length ? u : 2.f * length - u) / length;
    GetComponent<Rigidbody>()->MovePosition(from + (to - from) * s);
  }

 private:
  float t_ = 0.f;
};

// Circles slowly, sliding along whatever it bumps into, with gravity.
class Walker : public Behaviour {
 public:
  void Update() override {
    CharacterController* cc = GetComponent<CharacterController>();
    const float dt = Time::deltaTime();
    heading_ += 25.f * Mathf::Deg2Rad * dt;
    fall_ = cc->isGrounded() ? -2.f : fall_ - 9.81f * dt;
    cc->Move(Vector3{std::sin(heading_), 0, std::cos(heading_)} * (5.f * dt) + Vector3{0, fall_ * dt, 0});
  }

 private:
  float heading_ = 0.f, fall_ = 0.f;
};

// The ground and the buildings as mesh sources (and, when solid, as colliders), baked.
void AddGroundAndBuildings(World& w, const std::vector<Building>& buildings, bool solid) {
  GameObject* ground = w.CreateGameObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  if (solid) ground->AddComponent<BoxCollider>(Vector3{200, 1, 200});
  ground->AddComponent<NavMeshSource>(NavMeshSourceKind::Walkable, Vector3{}, Vector3{200, 1, 200});
  for (const Building& b : buildings) {
    GameObject* go = w.CreateGameObject("Building");
    go->transform().SetPosition(b.center);
    if (solid) go->AddComponent<BoxCollider>(b.size);
    go->AddComponent<NavMeshSource>(NavMeshSourceKind::Obstacle, Vector3{}, b.size);
  }
  w.GetOrAddSystem<NavigationSystem>().Bake(w, NavMeshBuildSettings{});
}

void AddWanderers(World& w, const std::vector<Vector3>& starts, std::mt19937& rng, Counts& counts) {
  for (const Vector3& p : starts) {
    GameObject* go = w.CreateGameObject("Agent");
    go->transform().SetPosition(p);
    auto* agent = go->AddComponent<NavMeshAgent>();
    auto* wanderer = go->AddComponent<Wanderer>();
    wanderer->agent = agent;
    wanderer->rng = &rng;
    wanderer->counts = &counts;
  }
}

void BuildEngineTown(World& w, const std::vector<Building>& buildings, const std::vector<Vector3>& starts,
                     std::mt19937& rng) {
  AddGroundAndBuildings(w, buildings, true);

  std::mt19937 zoneRng(11);
  for (int i = 0; i < kZones; ++i) {
    Vector3 p = StreetPoint(zoneRng);
    p.y = 1.5f;
    testing::AddBox(w, p, {3, 3, 3}, true, "Zone")->AddComponent<ZoneCounter>();
  }
  // Movers on every other street, so they cross a good share of the zones.
  for (int i = 0; i < kMovers; ++i) {
    const float across = -80.f + kPitch * static_cast<float>(1 + (i % 3) * 3);
    const bool northSouth = i < 3;
    GameObject* m = testing::AddBox(w, {0, 1, 0}, {1.5f, 1.5f, 1.5f});
    auto* rb = m->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* s = m->AddComponent<Shuttle>();
    s->from = northSouth ? Vector3{across, 1, -90} : Vector3{-90, 1, across};
    s->to = northSouth ? Vector3{across, 1, 90} : Vector3{90, 1, across};
    m->transform().SetPosition(s->from);
  }
  testing::AddController(w, {-80, 0.1f, -80})->gameObject().AddComponent<Walker>();
  AddWanderers(w, starts, rng, gCounts);
}

// The same town's navigation alone: its mesh sources and the wandering agents, nothing else.
void BuildAgentTown(World& w, const std::vector<Building>& buildings, const std::vector<Vector3>& starts,
                    std::mt19937& rng, Counts& counts) {
  AddGroundAndBuildings(w, buildings, false);
  AddWanderers(w, starts, rng, counts);
}

// --- the same town on a bare crowd ---------------------------------------------------------

struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct FreeNavMesh {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct FreeQuery {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct FreeCrowd {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// How the bare crowd's agents are updated.
enum class CrowdPolicy {
  Engine,    // as the engine's agents: avoidance only where an agent has neighbours, no other flag
  FullFlags  // every update flag on for every agent: more work than the engine does
};

// Ground and buildings as solid columns, baked with the engine's default settings.
class BareTown {
 public:
  explicit BareTown(CrowdPolicy policy) : policy_(policy) {}

  bool Build(const std::vector<Building>& buildings) {
    const float cs = 0.2f, ch = 0.1f;
    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = 45.f;
    cfg.walkableHeight = 20;
    cfg.walkableClimb = 4;
    cfg.walkableRadius = 2;
    cfg.maxEdgeLen = static_cast<int>(12.f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(2.f / (cs * cs));
    cfg.mergeRegionArea = static_cast<int>(16.f / (cs * cs));
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 1.2f;
    cfg.detailSampleMaxError = 0.1f;
    const float bmin[3] = {-100.f - cs, -1.f - ch, -100.f - cs};
    const float bmax[3] = {100.f + cs, 2.f + ch, 100.f + cs};
    std::memcpy(cfg.bmin, bmin, sizeof(bmin));
    std::memcpy(cfg.bmax, bmax, sizeof(bmax));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, FreeHeightfield> hf(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch)) return false;
    // A box fills the cells whose centres it covers, from its bottom to its top.
    auto addBox = [&](Vector3 lo, Vector3 hi, unsigned char area) {
      const int x0 = std::max(0, static_cast<int>(std::ceil((lo.x - bmin[0]) / cs - 0.5f)));
      const int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor((hi.x - bmin[0]) / cs - 0.5f)));
      const int z0 = std::max(0, static_cast<int>(std::ceil((lo.z - bmin[2]) / cs - 0.5f)));
      const int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor((hi.z - bmin[2]) / cs - 0.5f)));
      const auto smin = static_cast<unsigned short>(std::max(0.f, std::floor((lo.y - bmin[1]) / ch)));
      const auto smax = static_cast<unsigned short>(
          std::min(static_cast<float>(RC_SPAN_MAX_HEIGHT), std::ceil((hi.y - bmin[1]) / ch)));
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
          if (!rcAddSpan(&ctx, *hf, x, z, smin, smax, area, cfg.walkableClimb)) return false;
      return true;
    };
    if (!addBox({-100, -1, -100}, {100, 0, 100}, RC_WALKABLE_AREA)) return false;
    for (const Building& b : buildings)
      if (!addBox(b.center - b.size * 0.5f, b.center + b.size * 0.5f, RC_NULL_AREA)) return false;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return false;
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
    std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
      return false;
    for (int i = 0; i < pmesh->npolys; ++i) {
      pmesh->areas[i] = 0;
      pmesh->flags[i] = 1;
    }
    polygons = pmesh->npolys;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = 2.f;
    params.walkableRadius = 0.4f;
    params.walkableClimb = 0.4f;
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;
    mesh_.reset(dtAllocNavMesh());
    if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
      dtFree(data);
      return false;
    }
    query_.reset(dtAllocNavMeshQuery());
    if (dtStatusFailed(query_->init(mesh_.get(), 2048))) return false;
    crowd_.reset(dtAllocCrowd());
    if (!crowd_->init(512, 2.f, mesh_.get())) return false;
    // The engine's avoidance profile.
    dtObstacleAvoidanceParams avoid;
    std::memcpy(&avoid, crowd_->getObstacleAvoidanceParams(0), sizeof(avoid));
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    filter_.setIncludeFlags(1);
    filter_.setExcludeFlags(0);
    return true;
  }

  void AddAgents(const std::vector<Vector3>& starts) {
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 2.f;
    p.maxAcceleration = 8.f;
    p.maxSpeed = 3.5f;
    p.collisionQueryRange = 0.4f * 12.f;
    p.pathOptimizationRange = 0.4f * 30.f;
    if (policy_ == CrowdPolicy::FullFlags) {
      p.separationWeight = 2.f;
      p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                      DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    }
    params_ = p;
    for (const Vector3& s : starts) {
      float pos[3];
      dtPolyRef ref = 0;
      if (!Snap(s, ref, pos)) continue;
      const int idx = crowd_->addAgent(pos, &p);
      if (idx >= 0) agents_.push_back({idx, {}, false});
    }
  }

  // The wanderers' rule (a crowd agent slows into its target and never lands on it exactly,
  // so close enough counts), then the crowd's step.
  void Step(std::mt19937& rng) {
    for (AgentGoal& g : agents_) {
      const dtCrowdAgent* ag = crowd_->getAgent(g.index);
      if (!ag || !ag->active) continue;
      if (g.hasGoal && Dist2DSqr(ag->npos, g.goal) > kArrive * kArrive) continue;
      if (g.hasGoal) ++arrivals;
      dtPolyRef ref = 0;
      if (!Snap(StreetPoint(rng), ref, g.goal)) continue;
      g.hasGoal = crowd_->requestMoveTarget(g.index, ref, g.goal);
    }
    if (policy_ == CrowdPolicy::Engine) {
      // The engine's agents push their parameters every step: avoidance where the last
      // update found neighbours, nothing else.
      for (const AgentGoal& g : agents_) {
        const dtCrowdAgent* ag = crowd_->getAgent(g.index);
        if (!ag || !ag->active) continue;
        dtCrowdAgentParams p = params_;
        p.updateFlags = ag->nneis > 0 ? DT_CROWD_OBSTACLE_AVOIDANCE : 0;
        crowd_->updateAgentParameters(g.index, &p);
      }
    }
    crowd_->update(kDt, nullptr);
  }

  int AgentCount() const { return static_cast<int>(agents_.size()); }
  int polygons = 0;
  int arrivals = 0;

 private:
  static constexpr float kArrive = 0.3f;
  struct AgentGoal {
    int index;
    float goal[3];
    bool hasGoal;
  };
  bool Snap(Vector3 p, dtPolyRef& ref, float* out) const {
    const float c[3] = {p.x, p.y, p.z};
    const float ext[3] = {1.f, 1.5f, 1.f};
    return dtStatusSucceed(query_->findNearestPoly(c, ext, &filter_, &ref, out)) && ref;
  }
  static float Dist2DSqr(const float* a, const float* b) {
    const float dx = a[0] - b[0], dz = a[2] - b[2];
    return dx * dx + dz * dz;
  }

  CrowdPolicy policy_;
  dtCrowdAgentParams params_{};
  std::unique_ptr<dtNavMesh, FreeNavMesh> mesh_;
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
  std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
  dtQueryFilter filter_;
  std::vector<AgentGoal> agents_;
};

void BM_TownFrameVsBareCrowd(benchmark::State& state) {
  testing::TestWorld tw(kDt);
  const std::vector<Building> buildings = MakeBuildings();
  std::mt19937 startRng(3);
  std::vector<Vector3> starts;
  for (int i = 0; i < kAgents; ++i) starts.push_back(StreetPoint(startRng));

  std::mt19937 engineRng(5), bareRng(5), fullRng(5), agentRng(5);
  gCounts = {};
  BuildEngineTown(tw.world(), buildings, starts, engineRng);
  testing::TestWorld agentWorld(kDt);
  Counts agentCounts;
  BuildAgentTown(agentWorld.world(), buildings, starts, agentRng, agentCounts);
  BareTown bare(CrowdPolicy::Engine), full(CrowdPolicy::FullFlags);
  if (!bare.Build(buildings) || !full.Build(buildings)) {
    state.SkipWithError("bare Recast bake failed");
    return;
  }
  bare.AddAgents(starts);
  full.AddAgents(starts);
  // Past the first runs and the first plans.
  for (int i = 0; i < 25; ++i) {
    tw.Step();
    agentWorld.Step();
    bare.Step(bareRng);
    full.Step(fullRng);
  }
  const Counts before = gCounts;
  const int bareBefore = bare.arrivals, fullBefore = full.arrivals;

  double frameUs = 0, crowdUs = 0, agentUs = 0, fullUs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    tw->Step(kDt);
    const auto t1 = Clock::now();
    bare.Step(bareRng);
    const auto t2 = Clock::now();
    agentWorld->Step(kDt);
    const auto t3 = Clock::now();
    full.Step(fullRng);
    const auto t4 = Clock::now();
    frameUs += Us(t0, t1);
    crowdUs += Us(t1, t2);
    agentUs += Us(t2, t3);
    fullUs += Us(t3, t4);
  }
  const double n = static_cast<double>(state.iterations());
  const double seconds = n * kDt;
  NavigationSystem& nav = tw->GetOrAddSystem<NavigationSystem>();
  int onMesh = 0;
  for (NavMeshAgent* a : tw->FindObjectsOfType<NavMeshAgent>()) onMesh += a->isOnNavMesh() ? 1 : 0;
  // Like for like: the bare crowd run with the engine's policy.
  state.counters["frame_us"] = frameUs / n;
  state.counters["crowd_us"] = crowdUs / n;
  state.counters["ratio"] = frameUs / crowdUs;
  // The agent layer alone (a frame of the navigation-only town) against the bare crowd.
  state.counters["agent_frame_us"] = agentUs / n;
  state.counters["agent_ratio"] = agentUs / crowdUs;
  // The same against a bare crowd with every update flag on (more work than the engine does).
  state.counters["crowd_full_flags_us"] = fullUs / n;
  state.counters["ratio_full_flags"] = frameUs / fullUs;
  state.counters["agent_ratio_full_flags"] = agentUs / fullUs;
  state.counters["agents"] = onMesh;
  state.counters["bare_agents"] = bare.AgentCount();
  state.counters["polygons"] = nav.polygonCount();
  state.counters["bare_polygons"] = bare.polygons;
  state.counters["arrivals_per_s"] = (gCounts.arrivals - before.arrivals) / seconds;
  state.counters["bare_arrivals_per_s"] = (bare.arrivals - bareBefore) / seconds;
  state.counters["bare_full_flags_arrivals_per_s"] = (full.arrivals - fullBefore) / seconds;
  state.counters["zone_events_per_s"] = (gCounts.zoneEvents - before.zoneEvents) / seconds;
}
BENCHMARK(BM_TownFrameVsBareCrowd)->Unit(benchmark::kMicrosecond)->Iterations(1500);

// --- the real town's bake -------------------------------------------------------------------

void BM_BakeGameplayTown(benchmark::State& state) {
  testsupport::GameplayFixture f;
  World& w = f.t.world();
  NavigationSystem& nav = w.GetOrAddSystem<NavigationSystem>();
  double totalMs = 0;
  bool ok = true;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ok &= nav.Rebake(w);
    totalMs += Us(t0, Clock::now()) / 1000.0;
  }
  if (!ok) state.SkipWithError("Rebake failed");
  state.counters["bake_ms"] = totalMs / static_cast<double>(state.iterations());
  state.counters["polygons"] = nav.polygonCount();
  state.counters["agents"] = static_cast<double>(nav.AgentCount());
}
BENCHMARK(BM_BakeGameplayTown)->Unit(benchmark::kMillisecond)->Iterations(10);

// A restart of the gameplay scene with its sources unchanged: the whole reload, and the
// navigation's share of it (taking the last bake's mesh again).
void BM_RestartGameplayTown(benchmark::State& state) {
  testsupport::GameplayFixture f;
  World& w = f.t.world();
  NavigationSystem& nav = w.GetOrAddSystem<NavigationSystem>();
  double restartMs = 0, reuseMs = 0;
  bool ok = true;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ok &= w.LoadSceneImmediate("Gameplay");
    const auto t1 = Clock::now();
    nav.OnSceneBuilt(w);
    const auto t2 = Clock::now();
    restartMs += Us(t0, t1) / 1000.0;
    reuseMs += Us(t1, t2) / 1000.0;
  }
  if (!ok || !nav.HasMesh()) state.SkipWithError("restart failed");
  const double n = static_cast<double>(state.iterations());
  state.counters["restart_ms"] = restartMs / n;
  state.counters["reuse_ms"] = reuseMs / n;
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_RestartGameplayTown)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
