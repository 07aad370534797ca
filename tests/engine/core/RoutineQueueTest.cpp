#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// What a timed wait saw: the clock when it began, the clock of the frame before it resumed
// and the clock when it resumed.
struct Resume {
  double begin = -1, before = -1, at = -1;
  bool done = false;
};

class Sleeper : public Behaviour {
 public:
  double lastFrameTime = 0, lastFrameReal = 0;
  void Update() override {}
  void LateUpdate() override {
    lastFrameTime = world().time().time;
    lastFrameReal = world().time().realtimeSinceStartup;
  }
  Routine Sleep(float seconds, bool realtime, Resume* out) {
    const TimeState& t = world().time();
    out->begin = realtime ? t.realtimeSinceStartup : t.time;
    if (realtime)
      co_await WaitForSecondsRealtime{seconds};
    else
      co_await WaitForSeconds{seconds};
    out->before = realtime ? lastFrameReal : lastFrameTime;
    out->at = realtime ? t.realtimeSinceStartup : t.time;
    out->done = true;
  }
  Routine Mark(int id, std::vector<int>* order) {
    co_await NextFrame{};
    order->push_back(id);
  }
  Routine MarkAfter(float seconds, int id, std::vector<int>* order) {
    co_await WaitForSeconds{seconds};
    order->push_back(id);
  }
  Routine MarkWhen(int id, std::vector<int>* order) {
    co_await WaitUntil{[] { return true; }};
    order->push_back(id);
  }
  Routine MarkAfterReal(float seconds, int id, std::vector<int>* order) {
    co_await WaitForSecondsRealtime{seconds};
    order->push_back(id);
  }
  Routine Forever() {
    while (true) co_await WaitForSeconds{1e9f};
  }
};

// Resumed in the first frame whose clock is the wait's length past its beginning: not a
// frame early, not a frame late.
void ExpectOnTime(const Resume& r, float seconds, const char* what) {
  ASSERT_TRUE(r.done) << what << " " << seconds;
  const double wait = std::max(0.0, static_cast<double>(seconds));
  EXPECT_GE(r.at - r.begin + 1e-6, wait) << what << " " << seconds << " early";
  if (r.before > r.begin) {
    EXPECT_LT(r.before - r.begin + 1e-6, wait) << what << " " << seconds << " late";
  }
}

struct TimedCase {
  float dt;
  float timeScale;
  bool realtime;
};

// Many waits of all lengths at once, some stopped on the way, under short frames, long
// frames and fast clocks: each resumes exactly on time, a stopped one never.
TEST(RoutineQueue, TimedWaitsOfEveryLengthResumeOnTime) {
  const TimedCase cases[] = {
      {1.f / 60.f, 1.f, false},   {1.f / 50.f, 1.f, false}, {0.3f, 1.f, false}, {1.f / 3.f, 100.f, false},
      {1.f / 50.f, 0.25f, false}, {1.f / 60.f, 0.f, true},  {0.25f, 1.f, true},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "dt " << c.dt << " scale " << c.timeScale << " realtime " << c.realtime);
    TestWorld t(c.dt);
    auto* host = t->CreateGameObject("sleeper")->AddComponent<Sleeper>();
    t->SetTimeScale(c.timeScale);
    t.Step(3);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> length(0.f, 40.f);
    std::vector<float> lengths = {0.f, -1.f, 1.f / 64.f, 0.25f, 1.f, 15.99f, 16.f, 16.01f, 33.3f, 1e6f};
    for (int i = 0; i < 400; ++i) lengths.push_back(length(rng));
    std::vector<Resume> out(lengths.size());
    std::vector<RoutineHandle> handles;
    for (size_t i = 0; i < lengths.size(); ++i)
      handles.push_back(host->StartRoutine(host->Sleep(lengths[i], c.realtime, &out[i])));
    for (size_t i = 10; i < lengths.size(); i += 3) host->StopRoutine(handles[i]);
    const double perFrame = c.realtime ? c.dt : std::min(c.dt, 1.f / 3.f) * c.timeScale;
    const int frames = static_cast<int>(std::ceil(45.0 / perFrame)) + 2;
    t.Step(frames);
    for (size_t i = 0; i < lengths.size(); ++i) {
      const bool stopped = i >= 10 && (i - 10) % 3 == 0;
      if (stopped)
        EXPECT_FALSE(out[i].done) << "stopped wait " << i << " resumed";
      else if (lengths[i] < 1e5f)
        ExpectOnTime(out[i], lengths[i], "wait");
    }
    EXPECT_FALSE(out[9].done) << "the long wait is still waiting";
    EXPECT_TRUE(t->IsRoutineRunning(handles[9]));
  }
}

TEST(RoutineQueue, WaitsBegunLaterResumeOnTimeAcrossTheQueue) {
  TestWorld t(1.f / 50.f);
  auto* host = t->CreateGameObject("sleeper")->AddComponent<Sleeper>();
  std::vector<Resume> out(300);
  std::vector<float> lengths;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> length(0.f, 20.f);
  for (size_t i = 0; i < out.size(); ++i) {
    lengths.push_back(length(rng));
    host->StartRoutine(host->Sleep(lengths.back(), false, &out[i]));
    t.Step(5);  // begins spread over 30 s
  }
  t.RunSeconds(25.f);
  for (size_t i = 0; i < out.size(); ++i) ExpectOnTime(out[i], lengths[i], "wait");

  // After a long spell with nothing waiting, near and far waits alike.
  t.RunSeconds(40.f);
  const float again[] = {0.f, 0.1f, 5.f, 15.f, 17.f, 30.f};
  std::vector<Resume> later(std::size(again));
  for (size_t i = 0; i < later.size(); ++i) host->StartRoutine(host->Sleep(again[i], false, &later[i]));
  t.RunSeconds(31.f);
  for (size_t i = 0; i < later.size(); ++i) ExpectOnTime(later[i], again[i], "wait after a quiet spell");
}

// Waits of every kind that come due in one frame resume in the order their routines started.
TEST(RoutineQueue, DueRoutinesResumeInStartOrderWhateverTheirWait) {
  TestWorld t(1.f / 50.f);
  auto* host = t->CreateGameObject("h")->AddComponent<Sleeper>();
  std::vector<int> order;
  t.Step();
  // Timed ones started first but due last in the queue's own order.
  host->StartRoutine(host->MarkAfter(0.015f, 0, &order));
  host->StartRoutine(host->Mark(1, &order));
  host->StartRoutine(host->MarkAfterReal(0.001f, 2, &order));
  host->StartRoutine(host->MarkWhen(3, &order));
  host->StartRoutine(host->MarkAfter(0.f, 4, &order));
  host->StartRoutine(host->MarkAfter(0.001f, 5, &order));
  t.Step();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// A stopped routine's handle stays dead when another routine takes its place.
TEST(RoutineQueue, OldHandlesNeverReachANewRoutine) {
  TestWorld t;
  auto* host = t->CreateGameObject("h")->AddComponent<Sleeper>();
  RoutineHandle old = host->StartRoutine(host->Forever());
  host->StopRoutine(old);
  RoutineHandle fresh = host->StartRoutine(host->Forever());
  EXPECT_NE(old, fresh);
  EXPECT_FALSE(t->IsRoutineRunning(old));
  host->StopRoutine(old);
  EXPECT_TRUE(t->IsRoutineRunning(fresh));
  EXPECT_EQ(t->RunningRoutineCount(), 1u);
  host->StopRoutine(fresh);
  EXPECT_EQ(t->RunningRoutineCount(), 0u);
}

}  // namespace
