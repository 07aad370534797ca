/*
 * Measures when a timed wait ends, for routines, delayed calls and delayed destroys, begun from a
 * focus callback, a queued task or Update. Each case builds a fresh world, arranges for Waiter to
 * begin its wait during one frame of a chosen length, then steps short frames until End is
 * reached. Routines and delayed calls reach End directly, while a delayed destroy reaches it
 * through Doomed's OnDestroy. The clock after the first frame is the base that the end is measured
 * from, so it has to be read after that frame and before the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

enum class Source { Focus, MainThreadQueue, Update };
enum class Kind { Scaled, Realtime, Invoke, InvokeRepeating, DestroyObject, DestroyComponent };

class Waiter;

// Sits on the object a delayed destroy removes and tells the waiter when it goes.
class Doomed : public Behaviour {
 public:
  Handle<Waiter> waiter;
  void OnDestroy() override;
};

// Begins a timed wait from where the case says and notes the clock when it ends.
class Waiter : public Behaviour {
 public:
  Handle<GameObject> target;
  Source source = Source::Update;
  Kind kind = Kind::Scaled;
  float seconds = 0;
  // Update clears this before it begins the wait, so the wait begins in one frame only.
  bool beginInUpdate = false;
  int ends = 0;
  double endTime = -1, endReal = -1;

  void Update() override {
    if (source == Source::Update && beginInUpdate) {
      beginInUpdate = false;
      Begin();
    }
  }
  // The argument is ignored: a change in either direction begins a wait, so a case must post just
  // one.
  void OnApplicationFocus(bool) override {
    if (source == Source::Focus) Begin();
  }
  void Begin() {
    switch (kind) {
      case Kind::Scaled:
      case Kind::Realtime:
        StartRoutine(Sleep());
        break;
      case Kind::Invoke:
        Invoke(kEnd, seconds);
        break;
      case Kind::InvokeRepeating:
        // Only the first run is measured, and an interval of 100 s puts the second far beyond the
        // longest wait in the table.
        InvokeRepeating(kEnd, seconds, 100.f);
        break;
      case Kind::DestroyObject:
        world().Destroy(target.Get(), seconds);
        break;
      case Kind::DestroyComponent:
        world().Destroy(target->GetComponent<Doomed>(), seconds);
        break;
    }
  }
  void End() {
    // Each call is counted but only the first sets the clocks, so a second end shows up in the
    // count without moving the measured time.
    if (ends++ > 0) return;
    endTime = world().time().time;
    endReal = world().time().realtimeSinceStartup;
  }
  static constexpr Method<Waiter> kEnd = Bind<&Waiter::End>("End");

 private:
  Routine Sleep() {
    if (kind == Kind::Realtime)
      co_await WaitForSecondsRealtime{seconds};
    else
      co_await WaitForSeconds{seconds};
    End();
  }
};

// Defined after Waiter because calling End needs the complete class. The handle is tested since it
// reads none once the waiter has been removed.
void Doomed::OnDestroy() {
  if (Waiter* w = waiter.Get()) w->End();
}

struct Case {
  const char* name;
  Source source;
  Kind kind;
  float seconds;
  float firstDt;  // the frame the wait begins in; 1/50 s after it
};

// A wait begun in a frame, wherever in the frame it begins, counts from that frame's time:
// it ends in the first frame at least its length past it, so a boost of 30 s granted from a
// reward report lasts 30 s also when the frame that brought it was long.
TEST(TimedWaits, CountFromTheTimeOfTheFrameTheyBeginIn) {
  // Cases that wait for exactly kDt must end in the very next frame, which leaves no room for an
  // extra one.
  constexpr float kDt = 1.f / 50.f;
  const Case cases[] = {
      {"click, routine, 30 s", Source::Focus, Kind::Scaled, 30.f, kDt},
      {"click, routine, 30 s, long frame", Source::Focus, Kind::Scaled, 30.f, 0.3f},
      {"queue, routine, 30 s", Source::MainThreadQueue, Kind::Scaled, 30.f, kDt},
      {"queue, routine, 30 s, long frame", Source::MainThreadQueue, Kind::Scaled, 30.f, 0.3f},
      {"queue, routine, 0.8 s", Source::MainThreadQueue, Kind::Scaled, 0.8f, kDt},
      {"queue, routine, one frame", Source::MainThreadQueue, Kind::Scaled, kDt, kDt},
      {"click, real-time routine, 0.8 s", Source::Focus, Kind::Realtime, 0.8f, 0.3f},
      {"queue, real-time routine, 0.8 s", Source::MainThreadQueue, Kind::Realtime, 0.8f, kDt},
      {"click, Invoke, 0.8 s", Source::Focus, Kind::Invoke, 0.8f, kDt},
      {"queue, Invoke, 30 s, long frame", Source::MainThreadQueue, Kind::Invoke, 30.f, 0.3f},
      {"queue, Invoke, one frame", Source::MainThreadQueue, Kind::Invoke, kDt, kDt},
      {"queue, InvokeRepeating first run, 0.8 s", Source::MainThreadQueue, Kind::InvokeRepeating, 0.8f, 0.3f},
      {"Update, routine, 30 s, long frame", Source::Update, Kind::Scaled, 30.f, 0.3f},
      {"Update, Invoke, 0.8 s", Source::Update, Kind::Invoke, 0.8f, kDt},
      {"click, destroy object, 0.8 s", Source::Focus, Kind::DestroyObject, 0.8f, kDt},
      {"click, destroy object, 0.8 s, long frame", Source::Focus, Kind::DestroyObject, 0.8f, 0.3f},
      {"click, destroy component, one frame", Source::Focus, Kind::DestroyComponent, kDt, kDt},
      {"queue, destroy object, 30 s", Source::MainThreadQueue, Kind::DestroyObject, 30.f, kDt},
      {"queue, destroy object, 30 s, long frame", Source::MainThreadQueue, Kind::DestroyObject, 30.f, 0.3f},
      {"queue, destroy component, 0.8 s, long frame", Source::MainThreadQueue, Kind::DestroyComponent, 0.8f,
       0.3f},
      {"Update, destroy object, 0.8 s", Source::Update, Kind::DestroyObject, 0.8f, kDt},
      {"Update, destroy object, 0.8 s, long frame", Source::Update, Kind::DestroyObject, 0.8f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld t(kDt);
    auto* w = t->CreateGameObject("waiter")->AddComponent<Waiter>();
    w->source = c.source;
    w->kind = c.kind;
    w->seconds = c.seconds;
    GameObject* target = t->CreateGameObject("target");
    target->AddComponent<Doomed>()->waiter = w;
    w->target = target;
    // Lets some frames pass, so that the clock is past zero and a wait wrongly counted from the
    // start of the world would end early.
    t.Step(3);
    switch (c.source) {
      case Source::Focus:
        t->PostFocusChange(false);
        break;
      case Source::MainThreadQueue:
        t->mainThreadQueue().Post([w] { w->Begin(); });
        break;
      case Source::Update:
        w->beginInUpdate = true;
        break;
    }
    t->Step(c.firstDt);
    const bool real = c.kind == Kind::Realtime;
    // The clock now reads the time of the frame in which the wait began. After three frames of
    // 0.02 s and one of 0.3 s that is 0.36, so a 30 s wait must last until 30.36; counted from the
    // previous frame's 0.06 it would end 0.3 s early.
    const double begun = real ? t->time().realtimeSinceStartup : t->time().time;
    double before = begun;
    // At 0.02 s a frame the limit of 2000 allows 40 s, enough for the 30 s cases, and a wait that
    // never ends fails the assertion below instead of hanging.
    for (int i = 0; i < 2000 && w->ends == 0; ++i) {
      before = real ? t->time().realtimeSinceStartup : t->time().time;
      t.Step();
    }
    ASSERT_EQ(w->ends, 1);
    const double ended = real ? w->endReal : w->endTime;
    // The small allowance covers rounding, as a clock summed from steps of 0.02 can fall just
    // short of the exact value.
    EXPECT_GE(ended - begun + 1e-6, c.seconds) << "ended " << ended - begun << " s after its frame";
    // The clock one frame before the end must still be short of the wait. For a one-frame wait it
    // equals the starting clock, giving 0; one frame too many would give 0.02 and fail.
    EXPECT_LT(before - begun + 1e-6, c.seconds) << "a frame late";
  }
}

}  // namespace
