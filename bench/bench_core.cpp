// Per-frame cost of the engine core: empty per-frame steps against a plain virtual loop,
// pending delayed calls and waiting routines: waiting for ever, resuming every frame, in
// staggered loops, and polling a condition that stays false.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Prefs.h"

using namespace engine;

namespace {

// Every benchmark here except the empty world creates this many objects, so a frame of 50 us works
// out at 5 ns per object.
constexpr int kCount = 10000;

class Empty : public Behaviour {
 public:
  // The compiler barrier keeps this otherwise empty body from being optimised away, so the plain
  // loop below still makes real calls.
  void Update() override { benchmark::ClobberMemory(); }
};

class Waiter : public Behaviour {
 public:
  void Never() {}
  static constexpr Method<Waiter> kNever = Bind<&Waiter::Never>("Never");
  // At the 0.02 s step used here, 1e9 s is 5e10 frames, so the wait outlasts the run.
  Routine Wait() { co_await WaitForSeconds{1e9f}; }
  Routine EveryFrame() {
    while (true) co_await NextFrame{};
  }
  // The counter belongs to the caller and is shared by every loop, so it must outlive each step
  // that can resume one. It goes up only after a wait has completed.
  Routine Loop(float period, int* resumes) {
    while (true) {
      co_await WaitForSeconds{period};
      ++*resumes;
    }
  }
  Routine Until() {
    // The condition reads the field through this at each check. Nothing in these benchmarks sets
    // it, so the routine stays waiting.
    co_await WaitUntil{[this] { return done; }};
  }
  bool done = false;
};

// Both parts are timed by hand within one iteration because the library's own time covers their
// sum; only the counters tell them apart.
void BM_FrameVsPlainVirtualLoop(benchmark::State& state) {
  // Declared before the world, so it is destroyed after it.
  ScopedPrefs prefs;
  World world;
  std::vector<Behaviour*> plain;
  for (int i = 0; i < kCount; ++i) plain.push_back(world.CreateGameObject()->AddComponent<Empty>());
  // These untimed steps keep first-frame work on the new objects out of the figures.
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
  // Both sums cover the same iterations, so the ratio needs no division by n.
  state.counters["ratio"] = frameNs / plainNs;
}
BENCHMARK(BM_FrameVsPlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_PendingDelayedCalls(benchmark::State& state) {
  ScopedPrefs prefs;
  World world;
  for (int i = 0; i < kCount; ++i)
    world.CreateGameObject()->AddComponent<Waiter>()->Invoke(Waiter::kNever, 1e9f);
  world.Step(0.02f);
  for (auto _ : state) world.Step(0.02f);
  // Read after the timed loop: 10000 here shows that the calls were still pending throughout.
  state.counters["pending"] = static_cast<double>(world.PendingInvokeCount());
}
BENCHMARK(BM_PendingDelayedCalls)->Unit(benchmark::kMicrosecond);

// The same shape as the delayed-call benchmark, with a suspended coroutine in place of each call,
// so the two frame times compare directly.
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

// Loops of 0.5 to 5 s: only the few that come due each frame should cost anything.
void BM_StaggeredRoutines(benchmark::State& state) {
  ScopedPrefs prefs;
  World world;
  int resumes = 0;
  for (int i = 0; i < kCount; ++i) {
    auto* w = world.CreateGameObject()->AddComponent<Waiter>();
    // Dividing by kCount - 1 makes the ends exact: i = 0 gives 0.5 s and i = 9999 gives 5 s. At
    // 0.02 s a frame, roughly 100 of the 10000 loops come due each time.
    const float period = 0.5f + 4.5f * static_cast<float>(i) / static_cast<float>(kCount - 1);
    w->StartRoutine(w->Loop(period, &resumes));
  }
  // Past the first round, so the loops are spread over their periods.
  for (int i = 0; i < 300; ++i) world.Step(0.02f);
  // The 300 warm-up steps cover 6 s, longer than the longest period; their resumes are subtracted
  // below.
  const int before = resumes;
  for (auto _ : state) world.Step(0.02f);
  state.counters["routines"] = static_cast<double>(world.RunningRoutineCount());
  state.counters["due_per_frame"] =
      static_cast<double>(resumes - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StaggeredRoutines)->Unit(benchmark::kMicrosecond);

// Routines waiting on a condition that stays false, against the floor: calling the same
// conditions in a plain loop.
void BM_WaitUntilFalseRoutines(benchmark::State& state) {
  ScopedPrefs prefs;
  World world;
  std::vector<std::function<bool()>> conditions;
  for (int i = 0; i < kCount; ++i) {
    auto* w = world.CreateGameObject()->AddComponent<Waiter>();
    w->StartRoutine(w->Until());
    // Reads the same field as the routine's own condition, through a std::function, so the floor
    // includes an indirect call per check.
    conditions.emplace_back([w] { return w->done; });
  }
  world.Step(0.02f);
  using Clock = std::chrono::steady_clock;
  double frameNs = 0, floorNs = 0;
  int held = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    world.Step(0.02f);
    auto t1 = Clock::now();
    for (auto& c : conditions) held += c() ? 1 : 0;
    // Without this use of the sum, which stays 0, the compiler could drop the loop being timed.
    benchmark::DoNotOptimize(held);
    auto t2 = Clock::now();
    frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    floorNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["routines"] = static_cast<double>(world.RunningRoutineCount());
  state.counters["frame_us"] = frameNs / n / 1000.0;
  state.counters["predicate_floor_us"] = floorNs / n / 1000.0;
}
BENCHMARK(BM_WaitUntilFalseRoutines)->Unit(benchmark::kMicrosecond);

void BM_EmptyWorldFrame(benchmark::State& state) {
  ScopedPrefs prefs;
  World world;
  for (auto _ : state) world.Step(0.02f);
}
// No unit is set, so this one reports in the library's default, nanoseconds.
BENCHMARK(BM_EmptyWorldFrame);

}  // namespace

// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
