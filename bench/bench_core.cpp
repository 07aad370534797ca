// Per-frame cost of the engine core: empty per-frame steps against a plain virtual loop,
// pending delayed calls and waiting routines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Prefs.h"

using namespace engine;

namespace {

constexpr int kCount = 10000;

class Empty : public Behaviour {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

class Waiter : public Behaviour {
 public:
  void Never() {}
  static constexpr Method<Waiter> kNever = Bind<&Waiter::Never>("Never");
  Routine Wait() { co_await WaitForSeconds{1e9f}; }
  Routine EveryFrame() {
    while (true) co_await NextFrame{};
  }
};

void BM_FrameVsPlainVirtualLoop(benchmark::State& state) {
  ScopedPrefs prefs;
  World world;
  std::vector<Behaviour*> plain;
  for (int i = 0; i < kCount; ++i) plain.push_back(world.CreateGameObject()->AddComponent<Empty>());
  world.Step(0.02f);
  world.Step(0.02f);
  using Clock = std::chrono::steady_clock;
  double frameNs = 0, plainNs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    world.Step(0.02f);
    auto t1 = Clock::now();
    for (Behaviour* b : plain) b->Update();
    auto t2 = Clock::now();
    frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_us"] = frameNs / n / 1000.0;
  state.counters["plain_loop_us"] = plainNs / n / 1000.0;
  state.counters["ratio"] = frameNs / plainNs;
}
BENCHMARK(BM_FrameVsPlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_PendingDelayedCalls(benchmark::State& state) {
  ScopedPrefs prefs;
  World world;
  for (int i = 0; i < kCount; ++i) world.CreateGameObject()->AddComponent<Waiter>()->Invoke(Waiter::kNever, 1e9f);
  world.Step(0.02f);
  for (auto _ : state) world.Step(0.02f);
  state.counters["pending"] = static_cast<double>(world.PendingInvokeCount());
}
BENCHMARK(BM_PendingDelayedCalls)->Unit(benchmark::kMicrosecond);

void BM_WaitingRoutines(benchmark::State& state) {
  ScopedPrefs prefs;
  World world;
  for (int i = 0; i < kCount; ++i) {
    auto* w = world.CreateGameObject()->AddComponent<Waiter>();
    w->StartRoutine(w->Wait());
  }
  world.Step(0.02f);
  for (auto _ : state) world.Step(0.02f);
  state.counters["routines"] = static_cast<double>(world.RunningRoutineCount());
}
BENCHMARK(BM_WaitingRoutines)->Unit(benchmark::kMicrosecond);

// Routines that resume every frame: the resume itself, not the wait, is the cost.
void BM_RoutinesResumingEveryFrame(benchmark::State& state) {
  ScopedPrefs prefs;
  World world;
  for (int i = 0; i < kCount; ++i) {
    auto* w = world.CreateGameObject()->AddComponent<Waiter>();
    w->StartRoutine(w->EveryFrame());
  }
  world.Step(0.02f);
  for (auto _ : state) world.Step(0.02f);
  state.counters["routines"] = static_cast<double>(world.RunningRoutineCount());
}
BENCHMARK(BM_RoutinesResumingEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyWorldFrame(benchmark::State& state) {
  ScopedPrefs prefs;
  World world;
  for (auto _ : state) world.Step(0.02f);
}
BENCHMARK(BM_EmptyWorldFrame);

}  // namespace

BENCHMARK_MAIN();
