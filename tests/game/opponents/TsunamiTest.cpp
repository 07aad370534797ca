/*
 * Tests waves from pool to impact: a pool makes them switched off, a spawner sends them along
 * lanes from a start to a destination, and a callback queues them again on arrival. A damage zone
 * on each wave reacts to the player once. Shared fixtures build small waves and lanes, and one
 * test runs the town's own lanes. Being out is read from whether a wave's object is active, so the
 * order of switching and queueing matters throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/Tsunami.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/opponents/Tsunami.h"
#include "game/opponents/TsunamiConfig.h"
#include "game/opponents/TsunamiDamage.h"
#include "game/opponents/TsunamiPool.h"
#include "game/opponents/TsunamiSpawner.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// A wave as the town's: a kinematic body, a trigger zone 8 x 4 x 2 with a damage zone on it.
TemplateRef WaveTemplate(const TemplateRef& dummy = nullptr) {
  // The builder captures the dummy by value, so the template can keep it after the argument is
  // gone.
  return MakeTemplate("Wave", [dummy](World& w) {
    GameObject* root = w.CreateGameObject("Wave");
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    root->AddComponent<Tsunami>();
    GameObject* zone = w.CreateGameObject("Zone", &root->transform());
    zone->transform().SetLocalPosition({0, 1, 0});
    // The zone sits 1 above the root and its box centre another 1 above that, so a height of 4
    // spans 0 to 4 over the ground.
    zone->AddComponent<BoxCollider>(Vector3{8, 4, 2}, Vector3{0, 1, 0})->SetIsTrigger(true);
    zone->AddComponent<TsunamiDamage>()->dummyTemplate = dummy;
    return root;
  });
}

// A world with one spawner and helpers to fill its lane list. The world is declared first because
// the spawner's initialiser creates an object in it. Tests add their lanes before the first step,
// when the spawner starts its loops.
struct Lanes {
  TestWorld t;
  TsunamiSpawner* spawner = t->CreateGameObject("Spawner")->AddComponent<TsunamiSpawner>();

  TsunamiConfigRef Config(float moveDuration, float spawnDelay, int poolSize,
                          TemplateRef tmpl = WaveTemplate()) {
    auto c = std::make_shared<TsunamiConfig>();
    c->tsunamiName = "Test wave";
    c->tsunamiTemplate = std::move(tmpl);
    c->moveDuration = moveDuration;
    c->spawnDelay = spawnDelay;
    c->poolSize = poolSize;
    return c;
  }
  TsunamiPool* Pool(const TsunamiConfigRef& config) {
    return t->CreateGameObject("Pool")->AddComponent<TsunamiPool>(config);
  }
  Transform* Point(Vector3 at) {
    GameObject* go = t->CreateGameObject("Point");
    go->transform().SetPosition(at);
    return &go->transform();
  }
  void Lane(TsunamiPool* pool, const TsunamiConfigRef& config, Vector3 from, Vector3 to) {
    // Each lane gets two new point objects, so moving the points of one lane leaves the others
    // alone.
    spawner->tsunamiEntries.push_back({pool, config, Point(from), Point(to)});
  }
  // The pool's waves that are out (switched on).
  static std::vector<Tsunami*> Out(const TsunamiPool& pool) {
    std::vector<Tsunami*> out;
    // Idle waves remain children of the pool, so the active flag is what tells the two groups
    // apart. The result follows child order, not launch order.
    for (Transform* child : pool.transform().children())
      if (child->gameObject().activeSelf())
        if (auto* wave = child->gameObject().GetComponent<Tsunami>()) out.push_back(wave);
    return out;
  }
};

TEST(TsunamiPool, MakesItsWavesUpFrontSwitchedOffAsChildren) {
  Lanes l;
  TsunamiPool* pool = l.Pool(l.Config(6, 2, 5));
  EXPECT_EQ(pool->OwnedCount(), 5u);
  EXPECT_EQ(pool->IdleCount(), 5u);
  EXPECT_EQ(pool->transform().childCount(), 5u);
  EXPECT_TRUE(Lanes::Out(*pool).empty());
  // First in, first out: the waves come back in the order they were made.
  Tsunami* first = pool->Get();
  Tsunami* second = pool->Get();
  EXPECT_EQ(&first->transform(), pool->transform().GetChild(0));
  EXPECT_EQ(&second->transform(), pool->transform().GetChild(1));
  // Three waves are idle here, so the returned one queues fourth: three calls take the others and
  // the next gives it back.
  pool->Return(*first);
  for (int i = 0; i < 3; ++i) pool->Get();
  EXPECT_EQ(pool->Get(), first);
  EXPECT_EQ(pool->IdleCount(), 0u);
  Tsunami* extra = pool->Get();  // none idle: a new one, off and not queued
  ASSERT_NE(extra, nullptr);
  EXPECT_FALSE(extra->gameObject().activeSelf());
  EXPECT_EQ(pool->OwnedCount(), 6u);
  EXPECT_EQ(pool->IdleCount(), 0u);
  // Returned twice, queued once.
  pool->Return(*extra);
  // Without the guard against a second return, the same wave would be queued twice and could be
  // handed to two lanes at once.
  pool->Return(*extra);
  EXPECT_EQ(pool->IdleCount(), 1u);
}

// One pool setup with the bounds expected for it: how many waves the pool may own in the end, and
// how many may be out at the same time.
struct GrowthCase {
  float moveDuration, spawnDelay;
  int poolSize;
  size_t minOwned, maxOwned, maxOut;
};

class TsunamiPoolGrowth : public ::testing::TestWithParam<GrowthCase> {};

// Records the peak of waves out over four travel times. The pool must have reached its final size
// early on and hold it, and each wave it owns must still be its child.
TEST_P(TsunamiPoolGrowth, OwnsTheLargerOfItsSizeAndTheMostOutAndNeverShrinks) {
  const GrowthCase c = GetParam();
  Lanes l;
  auto config = l.Config(c.moveDuration, c.spawnDelay, c.poolSize);
  TsunamiPool* pool = l.Pool(config);
  l.Lane(pool, config, {0, 0, 0}, {0, 0, 50});
  size_t maxOut = 0, ownedAtSettle = 0;
  const int frames = static_cast<int>((c.moveDuration * 4) / l.t.dt());
  for (int i = 0; i < frames; ++i) {
    l.t.Step();
    maxOut = std::max(maxOut, Lanes::Out(*pool).size());
    // Samples the size once the first waves have come back. For 6 s of travel and a 2 s delay that
    // is at 10 s; growth after it would mean returned waves are not reused.
    if (i == static_cast<int>((c.moveDuration + 2 * c.spawnDelay) / l.t.dt()))
      ownedAtSettle = pool->OwnedCount();
  }
  EXPECT_LE(maxOut, c.maxOut);
  // One less is accepted, because an arrival and a launch due at the same moment may fall in
  // either order or in different frames.
  EXPECT_GE(maxOut, c.maxOut - 1);
  EXPECT_GE(pool->OwnedCount(), c.minOwned);
  EXPECT_LE(pool->OwnedCount(), c.maxOwned);
  EXPECT_EQ(pool->OwnedCount(), ownedAtSettle);
  EXPECT_EQ(pool->OwnedCount(), pool->transform().childCount());
}

// With 6 s of travel every 2 s, waves launched at 0, 2, 4 and 6 s can briefly overlap, so four are
// out and five suffice. With 10 s every 1 s up to eleven overlap, so a pool of five has to grow to
// ten or eleven.
INSTANTIATE_TEST_SUITE_P(Lanes, TsunamiPoolGrowth,
                         ::testing::Values(GrowthCase{6, 2, 5, 5, 5, 4}, GrowthCase{10, 1, 5, 10, 11, 11}));

TEST(TsunamiSpawner, WavesMoveInAStraightLineAndGoBackWhenTheyArrive) {
  Lanes l;
  // The delay of 10 s is much longer than the 2 s trip, so no second wave can take the pool's only
  // one during the test.
  auto config = l.Config(2, 10, 1);
  TsunamiPool* pool = l.Pool(config);
  l.Lane(pool, config, {5, 0, -10}, {5, 0, 10});
  l.t.Step();  // first run: the first wave starts at once
  std::vector<Tsunami*> out = Lanes::Out(*pool);
  ASSERT_EQ(out.size(), 1u);
  Tsunami* wave = out[0];
  EXPECT_TRUE(wave->IsMoving());
  l.t.RunSeconds(0.98f);  // one second in all
  EXPECT_NEAR(wave->transform().position().x, 5.f, 1e-4f);
  // Twenty units in 2 s puts the wave half way, at z = 0, after one second; the tolerance allows
  // for a frame's travel.
  EXPECT_NEAR(wave->transform().position().z, 0.f, 0.05f);
  l.t.RunUntil([&] { return !wave->gameObject().activeSelf(); }, 1.5f);
  EXPECT_FALSE(wave->gameObject().activeSelf());
  // Compared exactly: the wave has to end on the destination itself, not on the last step before
  // it.
  EXPECT_EQ(wave->transform().position(), Vector3(5, 0, 10));
  EXPECT_EQ(pool->IdleCount(), 1u);
  EXPECT_FALSE(wave->IsMoving());
}

TEST(TsunamiSpawner, MovingThePointsChangesOnlyTheNextWave) {
  Lanes l;
  auto config = l.Config(4, 2, 3);
  TsunamiPool* pool = l.Pool(config);
  l.Lane(pool, config, {0, 0, 0}, {0, 0, 20});
  l.t.Step();
  ASSERT_EQ(Lanes::Out(*pool).size(), 1u);
  Tsunami* first = Lanes::Out(*pool)[0];
  // The first wave is already under way, so it must keep the ends it started with; the second
  // reads the points when it is launched.
  l.spawner->tsunamiEntries[0].spawnPoint->SetPosition({30, 0, 0});
  l.spawner->tsunamiEntries[0].destinationPoint->SetPosition({30, 0, -20});
  l.t.RunUntil([&] { return Lanes::Out(*pool).size() == 2; }, 3.f);
  ASSERT_EQ(Lanes::Out(*pool).size(), 2u);
  Tsunami* second = Lanes::Out(*pool)[0] == first ? Lanes::Out(*pool)[1] : Lanes::Out(*pool)[0];
  EXPECT_EQ(first->transform().position().x, 0.f);
  // The second launch comes at 2 s, half of the first wave's 4 s trip, so the first is at z = 10.
  EXPECT_NEAR(first->transform().position().z, 10.f, 0.2f);
  EXPECT_NEAR(second->transform().position().x, 30.f, 1e-4f);
  l.t.RunSeconds(1.f);
  // The second wave covers 20 units in 4 s, so one second takes it to about -5.
  EXPECT_LT(second->transform().position().z, -4.f);
  EXPECT_EQ(first->transform().position().x, 0.f);
}

TEST(TsunamiSpawner, TwoLanesOnOnePoolDrawFromOneQueue) {
  Lanes l;
  auto config = l.Config(3, 10, 3);
  TsunamiPool* pool = l.Pool(config);
  l.Lane(pool, config, {-10, 0, 0}, {-10, 0, 30});
  l.Lane(pool, config, {10, 0, 0}, {10, 0, 30});
  // The queue hands out waves in child order, so two lanes take the first two and the third stays
  // idle.
  Tsunami* unused = pool->transform().GetChild(2)->gameObject().GetComponent<Tsunami>();
  l.t.Step();  // both loops start in the same frame
  std::vector<Tsunami*> out = Lanes::Out(*pool);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out[0], out[1]);
  EXPECT_EQ(pool->IdleCount(), 1u);
  std::set<float> xs{out[0]->transform().position().x, out[1]->transform().position().x};
  EXPECT_EQ(xs, (std::set<float>{-10.f, 10.f}));
  // Trips last 3 s, so by now both waves are back in the queue, behind the one that was not used.
  l.t.RunSeconds(4.f);
  EXPECT_EQ(pool->IdleCount(), 3u);
  // Reaches about 10.5 s, just after the second launch at 10 s. The queue then starts with the
  // unused wave, so it must be among the two that are out.
  l.t.RunSeconds(6.5f);  // the second round takes the wave that waited longest first
  out = Lanes::Out(*pool);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(std::find(out.begin(), out.end(), unused) != out.end());
  EXPECT_EQ(pool->OwnedCount(), 3u);
}

// Each of the first four lanes lacks one requirement and is turned away with its own message. A
// bad lane must not keep the last, complete one from starting.
TEST(TsunamiSpawner, BrokenLanesAreSkippedAndTheOthersRun) {
  Lanes l;
  auto config = l.Config(3, 5, 2);
  TsunamiPool* pool = l.Pool(config);
  auto noTemplate = l.Config(3, 5, 2, nullptr);
  TsunamiPool* empty = l.Pool(noTemplate);
  EXPECT_TRUE(l.t.log().Contains("TsunamiPool 'Pool': no wave template"));
  auto zeroDelay = l.Config(3, 0, 2);
  l.spawner->tsunamiEntries.push_back({pool, nullptr, l.Point({}), l.Point({0, 0, 5})});
  l.spawner->tsunamiEntries.push_back({nullptr, config, l.Point({}), l.Point({0, 0, 5})});
  l.spawner->tsunamiEntries.push_back({pool, config, nullptr, l.Point({0, 0, 5})});
  l.spawner->tsunamiEntries.push_back({pool, zeroDelay, l.Point({}), l.Point({0, 0, 5})});
  // This lane has a pool, a config and both points, so it is not skipped at the start; it stops
  // when its pool has no wave to give.
  l.Lane(empty, noTemplate, {}, {0, 0, 5});
  l.Lane(pool, config, {}, {0, 0, 5});
  l.t.Step();
  for (const char* line : {"TsunamiSpawner 'Spawner': lane 0 skipped: no config",
                           "TsunamiSpawner 'Spawner': lane 1 skipped: no pool",
                           "TsunamiSpawner 'Spawner': lane 2 skipped: no spawn point",
                           "TsunamiSpawner 'Spawner': lane 3 skipped: spawnDelay not positive",
                           "TsunamiSpawner 'Spawner': lane 4 stopped: its pool, points or waves are gone"})
    EXPECT_TRUE(l.t.log().Contains(line)) << line;
  // The complete lane shares its pool with three broken ones, so a single wave out shows that none
  // of those launched.
  EXPECT_EQ(Lanes::Out(*pool).size(), 1u);
  EXPECT_EQ(empty->OwnedCount(), 0u);
}

// The damage zone against the real hub: a kinematic box tagged "Player" is put into a
// moving wave's zone.
struct DamageScene {
  TestWorld t;
  GameManagerSteal* hub = nullptr;
  GameObject* player = nullptr;
  GameObject* bystander = nullptr;
  TsunamiPool* pool = nullptr;
  Tsunami* wave = nullptr;
  TsunamiDamage* zone = nullptr;

  explicit DamageScene(bool withHub) {
    if (withHub) {
      hub = t->CreateGameObject("Hub")->AddComponent<GameManagerSteal>();
      GameObject* home = t->CreateGameObject("Home");
      home->transform().SetPosition({60, 0, 60});
      hub->playerSpawnPos = &home->transform();
    }
    player = Body("Player", "Player", {40, 0, 0});
    if (hub) hub->player = player;
    bystander = Body("Bystander", "Untagged", {-40, 0, 0});
    auto config = std::make_shared<TsunamiConfig>();
    config->tsunamiTemplate = WaveTemplate(content::RagdollDummyTemplate());
    config->poolSize = 1;
    pool = t->CreateGameObject("Pool")->AddComponent<TsunamiPool>(config);
    wave = pool->Get();
    // The wave is still switched off here, so the search has to include inactive objects.
    zone = wave->GetComponentInChildren<TsunamiDamage>(true);
    t.Step();
  }
  GameObject* Body(const char* name, const char* tag, Vector3 at) {
    GameObject* go = t->CreateGameObject(name);
    go->SetTag(tag);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>(Vector3{0.6f, 1.8f, 0.6f}, Vector3{0, 0.9f, 0});
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return go;
  }
  // Sends the wave 20 units in 2 s and returns a quarter of the way, near z = -5, so it is still
  // moving when a body is put into it. The callback queues it at arrival, which the next Get
  // depends on.
  void Pass() {
    wave->Activate({0, 0, -10}, {0, 0, 10}, 2.f, [this](Tsunami& w) { pool->Return(w); });
    t.RunSeconds(0.5f);
  }
  // The steps give physics time to report the overlap. At 10 units per second the zone soon leaves
  // a body placed at its middle, so contact has to be seen within these frames.
  void MoveInto(GameObject* go) {
    go->transform().SetPosition(wave->transform().position());
    t.Step(3);
  }
};

// An untagged body must leave the zone unspent, or the player would then pass unharmed. The
// player's contact hides him and puts a ragdoll in his place.
TEST(TsunamiDamage, ThrowsThePlayerDownOnceAndNothingElse) {
  DamageScene s(true);
  s.Pass();
  s.MoveInto(s.bystander);
  EXPECT_FALSE(s.zone->hasHit);
  EXPECT_FALSE(s.hub->BrakeablePlayer.Get());

  s.MoveInto(s.player);
  EXPECT_TRUE(s.zone->hasHit);
  EXPECT_FALSE(s.player->activeSelf());
  GameObject* ragdoll = s.hub->BrakeablePlayer.Get();
  ASSERT_NE(ragdoll, nullptr);
  std::vector<Rigidbody*> bodies = ragdoll->GetComponentsInChildren<Rigidbody>();
  ASSERT_FALSE(bodies.empty());
  EXPECT_FALSE(bodies[0]->isKinematic());
  EXPECT_GT(bodies[0]->velocity().y, 3.f);  // thrown up from the zone's middle
  // Kept to compare after the second pass: the same object then means that no new ragdoll was
  // made.
  const Handle<GameObject> first = ragdoll;

  // Home again 2.5 s later; the wave comes back around and the spent zone leaves him be.
  s.t.RunSeconds(3.f);
  ASSERT_TRUE(s.player->activeSelf());
  EXPECT_EQ(s.player->transform().position(), Vector3(60, 0, 60));
  // The trip ended during the 3 s run, so the pool's only wave is idle and comes out again. Its
  // hit flag is still set from the first contact.
  ASSERT_EQ(s.pool->Get(), s.wave);
  s.Pass();
  s.MoveInto(s.player);
  EXPECT_TRUE(s.player->activeSelf());
  EXPECT_EQ(s.hub->BrakeablePlayer.Get(), first.Get());
}

// With no hub there is nobody to throw the player down, so he stays active, yet the flag is set
// all the same.
TEST(TsunamiDamage, WithoutTheHubTheContactStillSpendsTheZone) {
  DamageScene s(false);
  ASSERT_FALSE(GameManagerSteal::instance.Get());
  s.Pass();
  s.MoveInto(s.player);
  EXPECT_TRUE(s.zone->hasHit);
  EXPECT_TRUE(s.player->activeSelf());
}

TEST(TsunamiDamage, AWaveArrivingOnThePlayerIsSwitchedOffAndQueuedAtOnce) {
  DamageScene s(false);
  s.player->transform().SetPosition({0, 0, 10});
  // Four units in 0.4 s end on the player. The zone reaches 1 ahead of the wave and his box 0.3
  // towards it, so they touch from about z = 8.7, shortly before arrival.
  s.wave->Activate({0, 0, 6}, {0, 0, 10}, 0.4f, [&s](Tsunami& w) { s.pool->Return(w); });
  s.t.RunUntil([&] { return !s.wave->IsMoving(); }, 1.f);
  // Checked with no further step: once the wave stops moving it must already be off and queued,
  // even with a body inside its zone.
  EXPECT_FALSE(s.wave->gameObject().activeSelf());
  EXPECT_EQ(s.pool->IdleCount(), 1u);
  EXPECT_TRUE(s.zone->hasHit);
}

TEST(TsunamiLanes, TheTownsWavesCrossTheRoadBetweenTheHouses) {
  TestWorld t;
  content::BuildTsunamiLanes(t.world());
  t.Step();
  std::vector<Tsunami*> out;
  for (Tsunami* wave : t->FindObjectsOfType<Tsunami>()) out.push_back(wave);
  ASSERT_EQ(out.size(), 2u);
  t.RunSeconds(7.f);  // the big wave is half way, on the road
  for (Tsunami* wave : out) {
    const Vector3 p = wave->transform().position();
    // The lanes run along z at x = 20 and x = -20, so x must not drift while the waves travel.
    EXPECT_NEAR(std::abs(p.x), 20.f, 1e-3f);
    EXPECT_LT(std::abs(p.z), 20.f);
    // The big wave is the one on the positive side, and half way means z near 0. The other is only
    // required to be between the ends.
    if (p.x > 0) {
      EXPECT_NEAR(p.z, 0.f, 0.5f);
    }
    EXPECT_TRUE(wave->IsMoving());
    ASSERT_NE(wave->GetComponentInChildren<TsunamiDamage>(), nullptr);
    EXPECT_TRUE(wave->GetComponentInChildren<TsunamiDamage>()->dummyTemplate);
  }
  // Catches setup problems that are logged as errors while the waves themselves still appear to
  // run.
  EXPECT_EQ(t.log().Count(LogLevel::Error), 0u);
}

}  // namespace
