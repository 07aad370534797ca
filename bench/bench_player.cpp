// The player's share of a gameplay frame: the real scene, the player run through the town by
// script input (a new heading every few seconds, sprint held). Probe behaviours placed just
// before and after the player's components in the execution order time them inside the same
// frames; the zone handler, which runs only on trigger events, is timed by replaying each
// zone the player left (enter then exit again, which leaves the state as it was) outside the
// frame and scaling by the number of real events.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "game/gameplay/PlayerController.h"
#include "tests/support/GameplayFixture.h"
#include "tests/support/InputDriver.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double Ns(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::nano>(b - a).count();
}

constexpr float kDt = 1.f / 50.f;
constexpr float kTurnEvery = 3.f;  // seconds between new headings

// Time stamps within one frame. Update order: PlayerInput -1000, TrailheadInputs -100,
// ThirdPersonController -90 (its LateUpdate turns the camera target); nothing else in the
// scene runs between -1001 and -89.
enum Stamp {
  kBeforePlayerInput,
  kAfterPlayerInput,
  kBeforeInputs,
  kAfterInputs,
  kAfterMover,
  kBeforeLate,
  kAfterLate,
  kStamps
};
std::array<Clock::time_point, kStamps> gStamps;

template <int Order, Stamp At, bool Late>
class Probe : public Behaviour {
 public:
  int ExecutionOrder() const override { return Order; }
  void Update() override {
    if constexpr (!Late) gStamps[At] = Clock::now();
  }
  void LateUpdate() override {
    if constexpr (Late) gStamps[At] = Clock::now();
  }
};

// Zones the player left this frame, heard after PlayerController on the player's object.
class ZoneTap : public Behaviour {
 public:
  int events = 0;
  std::vector<Handle<Collider>> left;
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerExit(Collider& other) override {
    ++events;
    left.push_back(&other);
  }
};

double Span(Stamp from, Stamp to) {
  const Clock::time_point zero{};
  if (gStamps[from] == zero || gStamps[to] == zero || gStamps[to] < gStamps[from]) return 0;
  return Ns(gStamps[from], gStamps[to]);
}

void BM_PlayerShareOfFrame(benchmark::State& state) {
  testsupport::GameplayFixture f;
  testsupport::InputDriver drive(f);
  World& w = f.t.world();
  GameObject* probes = w.CreateGameObject("PlayerProbes");
  probes->AddComponent<Probe<-1001, kBeforePlayerInput, false>>();
  probes->AddComponent<Probe<-999, kAfterPlayerInput, false>>();
  probes->AddComponent<Probe<-101, kBeforeInputs, false>>();
  probes->AddComponent<Probe<-95, kAfterInputs, false>>();
  probes->AddComponent<Probe<-89, kAfterMover, false>>();
  probes->AddComponent<Probe<-91, kBeforeLate, true>>();
  probes->AddComponent<Probe<-89, kAfterLate, true>>();
  auto* tap = drive.Player().AddComponent<ZoneTap>();
  PlayerController* pc = f.hub->playerController.Get();
  if (!pc) {
    state.SkipWithError("the scene has no player controller");
    return;
  }

  std::mt19937 rng(9);
  std::uniform_real_distribution<float> spot(-55.f, 55.f);
  Vector3 target = drive.Position();
  float sinceTurn = kTurnEvery;
  Input::SetButton(InputSource::Script, "Sprint", true);
  f.t.Step(2);  // probes and tap started

  double frameNs = 0, inputNs = 0, moveNs = 0, cameraNs = 0, replayNs = 0, walked = 0;
  int replays = 0, probedFrames = 0;
  const int eventsBefore = tap->events;
  for (auto _ : state) {
    if ((sinceTurn += kDt) >= kTurnEvery) {
      sinceTurn = 0;
      target = {spot(rng), 0, spot(rng)};
    }
    const Vector3 from = drive.Position();
    drive.Steer(target.x - from.x, target.z - from.z);
    gStamps.fill({});

    const auto t0 = Clock::now();
    w.Step(kDt);
    const auto t1 = Clock::now();

    frameNs += Ns(t0, t1);
    // Every stamp set and in order: the probes did bracket the player's steps.
    bool ordered = true;
    for (int i = 0; i < kStamps; ++i)
      ordered &= gStamps[i] != Clock::time_point{} && (i == 0 || gStamps[i - 1] <= gStamps[i]);
    probedFrames += ordered ? 1 : 0;
    inputNs += Span(kBeforePlayerInput, kAfterPlayerInput) + Span(kBeforeInputs, kAfterInputs);
    moveNs += Span(kAfterInputs, kAfterMover);
    cameraNs += Span(kBeforeLate, kAfterLate);
    walked += Vector3::Distance(from, drive.Position());
    for (const Handle<Collider>& h : tap->left) {
      Collider* zone = h.Get();
      if (!zone) continue;
      const auto r0 = Clock::now();
      pc->OnTriggerEnter(*zone);
      pc->OnTriggerExit(*zone);
      replayNs += Ns(r0, Clock::now());
      ++replays;
    }
    tap->left.clear();
  }
  drive.Release();
  Input::Reset();

  const double n = static_cast<double>(state.iterations());
  const int events = tap->events - eventsBefore;
  const double zoneNs = replays > 0 ? replayNs / (2.0 * replays) * events : 0.0;
  const double playerNs = inputNs + moveNs + cameraNs + zoneNs;
  state.counters["frame_us"] = frameNs / n / 1000.0;
  state.counters["player_us"] = playerNs / n / 1000.0;
  state.counters["share"] = playerNs / frameNs;
  state.counters["input_us"] = inputNs / n / 1000.0;
  state.counters["move_us"] = moveNs / n / 1000.0;
  state.counters["camera_us"] = cameraNs / n / 1000.0;
  state.counters["zone_us"] = zoneNs / n / 1000.0;
  state.counters["zone_events"] = events;
  state.counters["walked_m"] = walked;
  state.counters["probed_frames"] = probedFrames;
}
BENCHMARK(BM_PlayerShareOfFrame)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();
