// The main road of the real gameplay scene: a frame with the sale parade on the road and
// ten earning brainrots in every house, and the restore of a house save of 1,000 records.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/HouseSaveString.h"
#include "game/gameplay/PlayerBrainrot.h"
#include "game/gameplay/PurchasedBrainrot.h"
#include "tests/support/GameplayFixture.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double Us(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

constexpr float kDt = 1.f / 50.f;
constexpr int kPerHouse = 10;

// Standing copies at the slot points of every house; a house with fewer slots takes the
// rest at its own position.
int FillHouses(testsupport::GameplayFixture& f) {
  GameManagerSteal& hub = *f.hub;
  int placed = 0;
  for (size_t h = 0; h < hub.Houses.size(); ++h) {
    House* house = hub.Houses[h].Get();
    if (!house) continue;
    for (int k = 0; k < kPerHouse; ++k) {
      Transform* at = house->SlotPoint(k);
      if (!at) at = &house->transform();
      const TemplateRef& tmpl =
          hub.playerBrainlets[(h * kPerHouse + static_cast<size_t>(k)) % hub.playerBrainlets.size()];
      if (f.t->Instantiate(tmpl, at->position(), at->rotation(), at)) ++placed;
    }
  }
  return placed;
}

long long Earned(World& w) {
  long long sum = 0;
  for (PlayerBrainrot* b : w.FindObjectsOfType<PlayerBrainrot>()) sum += b->brainletEarned;
  return sum;
}

void BM_ParadeFrameWithFullHouses(benchmark::State& state) {
  testsupport::GameplayFixture f;
  const int placed = FillHouses(f);
  // The parade sends a shop point every 5.5 s on a 40 s walk: by now the road is full.
  f.t.RunSeconds(42.f);
  const long long earnedBefore = Earned(f.t.world());

  double frameUs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    f.t->Step(kDt);
    frameUs += Us(t0, Clock::now());
  }
  const double n = static_cast<double>(state.iterations());
  World& w = f.t.world();
  state.counters["frame_us"] = frameUs / n;
  state.counters["standing"] = placed;
  state.counters["earning"] = static_cast<double>(w.FindObjectsOfType<PlayerBrainrot>().size());
  state.counters["earned_per_s"] = static_cast<double>(Earned(w) - earnedBefore) / (n * kDt);
  state.counters["parade_on_road"] = static_cast<double>(w.FindObjectsOfType<BrainletForPurchase>().size());
}
BENCHMARK(BM_ParadeFrameWithFullHouses)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// A player house with 1,000 slot points in a grid on the open ground south of the houses.
House* BigHouse(World& w) {
  GameObject* root = w.CreateGameObject("BigTestHouse");
  root->transform().SetPosition({-40.5f, 0, -52});
  auto* house = root->AddComponent<House>();
  house->playerHouse = true;
  for (int i = 0; i < 1000; ++i) {
    GameObject* p = w.CreateGameObject("Slot" + std::to_string(i), &root->transform());
    p->transform().SetLocalPosition(
        {-19.5f + static_cast<float>(i % 40), 0, -12.f + static_cast<float>(i / 40)});
    house->brainletSpawnPoints.push_back(&p->transform());
  }
  return house;
}

void BM_RestoreThousandRecords(benchmark::State& state) {
  std::string save;
  for (int i = 0; i < 1000; ++i) save += HouseSaveString::RecordText(i % 12, i);
  double totalMs = 0;
  size_t walkers = 0, onMesh = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<testsupport::GameplayFixture>();
    f->hub->playerHouse = BigHouse(f->t.world());
    Constants::SetPrefstring(HouseSaveString::Key(GameManagerSteal::CurrentMode), save);
    f->t.Step(1);  // the new house's start sizes its slot table
    state.ResumeTiming();

    const auto t0 = Clock::now();
    f->hub->LoadBrainrots();
    totalMs += Us(t0, Clock::now()) / 1000.0;

    state.PauseTiming();
    walkers = 0;
    onMesh = 0;
    for (PurchasedBrainrot* b : f->t->FindObjectsOfType<PurchasedBrainrot>()) {
      ++walkers;
      if (auto* agent = b->GetComponent<NavMeshAgent>(); agent && agent->isOnNavMesh()) ++onMesh;
    }
    f.reset();
    state.ResumeTiming();
  }
  state.counters["restore_ms"] = totalMs / static_cast<double>(state.iterations());
  state.counters["records"] = static_cast<double>(HouseSaveString::Pieces(save).size());
  state.counters["walkers"] = static_cast<double>(walkers);
  state.counters["on_navmesh"] = static_cast<double>(onMesh);
}
BENCHMARK(BM_RestoreThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
