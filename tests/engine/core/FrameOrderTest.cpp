// Where in the frame first runs, delayed calls and routine waits land, whatever phase
// scheduled them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

std::vector<std::string> g_order;

template <int Order>
struct Ordered : Behaviour {
  explicit Ordered(std::string n) : name(std::move(n)) {}
  std::string name;
  int ExecutionOrder() const override { return Order; }
  void Start() override { g_order.push_back(name); }
};

}  // namespace

TEST(FirstRuns, FollowExecutionOrderThenCreationOrder) {
  g_order.clear();
  TestWorld t;
  // Switched on in the order late, plain, early, plain2; started by (order, creation).
  GameObject* late = t->CreateGameObject("late");
  late->SetActive(false);
  late->AddComponent<Ordered<10>>("late");
  GameObject* plain = t->CreateGameObject("plain");
  plain->SetActive(false);
  plain->AddComponent<Ordered<0>>("plain");
  GameObject* early = t->CreateGameObject("early");
  early->SetActive(false);
  early->AddComponent<Ordered<-10>>("early");
  GameObject* plain2 = t->CreateGameObject("plain2");
  plain2->SetActive(false);
  plain2->AddComponent<Ordered<0>>("plain2");
  plain2->SetActive(true);
  late->SetActive(true);
  plain->SetActive(true);
  early->SetActive(true);
  t.Step(1);
  EXPECT_EQ(g_order, (std::vector<std::string>{"early", "plain", "plain2", "late"}));

  // A start that switches more on: those start in the same phase, in their own order.
  struct Opener : Behaviour {
    std::vector<Handle<GameObject>> open;
    void Start() override {
      g_order.push_back("opener");
      for (auto& h : open) SetActive(h, true);
    }
  };
  g_order.clear();
  GameObject* a = t->CreateGameObject("a");
  a->SetActive(false);
  a->AddComponent<Ordered<5>>("a5");
  GameObject* b = t->CreateGameObject("b");
  b->SetActive(false);
  b->AddComponent<Ordered<-5>>("b-5");
  auto* opener = t->CreateGameObject("opener")->AddComponent<Opener>();
  opener->open = {a, b};
  t.Step(1);
  EXPECT_EQ(g_order, (std::vector<std::string>{"opener", "b-5", "a5"}));
}

namespace {

// Loads a scene at once from its first run, freeing the old scene's components that wait
// for theirs in the same pass.
struct Loader : Behaviour {
  int ExecutionOrder() const override { return -100; }
  void Start() override {
    g_order.push_back("loader");
    world().LoadSceneImmediate("Next");
  }
};

// Makes objects in its Update, so their first runs wait for the next frame, and removes
// most of them in the same frame: they are freed while still queued.
struct Spawner : Behaviour {
  bool spawn = true;
  void Update() override {
    if (!spawn) return;
    spawn = false;
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 50; ++i) {
      GameObject* go = world().CreateGameObject("doomed");
      go->AddComponent<Ordered<0>>("doomed");
      doomed.push_back(go);
    }
    world().CreateGameObject("late")->AddComponent<Ordered<5>>("late");
    auto* lone = world().CreateGameObject("lone")->AddComponent<Ordered<0>>("lone component");
    world().CreateGameObject("early")->AddComponent<Ordered<-5>>("early");
    for (GameObject* go : doomed) world().Destroy(go);
    world().Destroy(lone);
  }
};

}  // namespace

// Components removed before their first run never start, whether many go in one removal
// pass, others are made in their place before the first runs come, or a first run frees
// them; the rest keep their order.
TEST(FirstRunRemoval, RemovedBeforeTheirFirstRunNeverStart) {
  {
    g_order.clear();
    TestWorld t;
    t->CreateGameObject("spawner")->AddComponent<Spawner>();
    t.Step(1);  // the spawner starts, then spawns; the doomed are freed at the frame's end
    // Made between the frames, in the freed ones' places.
    for (int i = 0; i < 3; ++i) t->CreateGameObject("after")->AddComponent<Ordered<0>>("after");
    t.Step(1);
    EXPECT_EQ(g_order, (std::vector<std::string>{"early", "after", "after", "after", "late"}));
    t.Step(1);
    EXPECT_EQ(g_order.size(), 5u) << "each starts once";
  }
  {
    g_order.clear();
    TestWorld t;
    t->RegisterScene("Next", [](World& w) { w.CreateGameObject("next")->AddComponent<Ordered<0>>("next"); });
    t->CreateGameObject("loader")->AddComponent<Loader>();
    for (int i = 0; i < 20; ++i) t->CreateGameObject("old")->AddComponent<Ordered<0>>("old");
    t.Step(2);
    ASSERT_FALSE(g_order.empty());
    EXPECT_EQ(g_order.front(), "loader");
    EXPECT_EQ(std::count(g_order.begin(), g_order.end(), "old"), 0);
    EXPECT_EQ(std::count(g_order.begin(), g_order.end(), "next"), 1);
  }
}

namespace {
struct Ticker : Behaviour {
  int ticks = 0, once = 0;
  void Tick() { ++ticks; }
  void Once() { ++once; }
  static constexpr Method<Ticker> kTick = Bind<&Ticker::Tick>("Tick");
  static constexpr Method<Ticker> kOnce = Bind<&Ticker::Once>("Once");
};
}  // namespace

TEST(DelayedCallsAtTimeScaleZero, NothingScaledFiresAndShortRepeatsBuildNoBacklog) {
  TestWorld t(1.f / 30.f);
  auto* ticker = t->CreateGameObject("t")->AddComponent<Ticker>();
  ticker->InvokeRepeating(Ticker::kTick, 0.f, 0.01f);  // three intervals per frame
  t.Step(30);
  EXPECT_EQ(ticker->ticks, 30) << "a repeat shorter than the frame fires once per frame";
  t->SetTimeScale(0.f);
  ticker->Invoke(Ticker::kOnce, 0.f);
  const int before = ticker->ticks;
  t.Step(10);
  EXPECT_EQ(ticker->ticks, before) << "no backlog runs while the clock stands";
  EXPECT_EQ(ticker->once, 0) << "a zero delay waits for the clock too";
  t->SetTimeScale(1.f);
  t.Step(1);
  EXPECT_EQ(ticker->ticks, before + 1);
  EXPECT_EQ(ticker->once, 1);

  // A repeat longer than the frame keeps its schedule: every 0.05 s at 1/30 s frames.
  auto* slow = t->CreateGameObject("s")->AddComponent<Ticker>();
  slow->InvokeRepeating(Ticker::kTick, 0.05f, 0.05f);
  t.RunSeconds(1.f);  // due at 0.05, 0.10, ... 1.00
  EXPECT_EQ(slow->ticks, 20);
}

namespace {
// Runs a hook once, in its first per-frame step.
struct Hooked : Behaviour {
  std::function<void()> onUpdate;
  void Update() override {
    if (auto f = std::move(onUpdate)) f();
    onUpdate = nullptr;
  }
};

struct Stepper : Behaviour {
  int runs = 0;
  Routine EveryFrame() {
    while (true) {
      ++runs;
      co_await NextFrame{};
    }
  }
  void OnApplicationFocus(bool) override { StartRoutine(EveryFrame()); }
};
}  // namespace

TEST(RoutineWaits, NextFrameResumesNextFrameFromEveryPhase) {
  struct Case {
    const char* name;
    void (*start)(TestWorld&, Stepper&);
  };
  const Case cases[] = {
      {"main-thread queue", [](TestWorld& t, Stepper& s) {
         t->mainThreadQueue().Post([&s] { s.StartRoutine(s.EveryFrame()); });
       }},
      {"focus change", [](TestWorld& t, Stepper&) { t->PostFocusChange(true); }},
      {"per-frame step", [](TestWorld& t, Stepper& s) {
         t->CreateGameObject("u")->AddComponent<Hooked>()->onUpdate = [&s] { s.StartRoutine(s.EveryFrame()); };
       }},
      {"between frames", [](TestWorld&, Stepper& s) { s.StartRoutine(s.EveryFrame()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld t;
    auto* s = t->CreateGameObject("s")->AddComponent<Stepper>();
    t.Step(2);
    c.start(t, *s);
    std::vector<int> perFrame;
    for (int i = 0; i < 4; ++i) {
      const int before = s->runs;
      t.Step(1);
      perFrame.push_back(s->runs - before);
    }
    // Started inside a frame, that frame holds only its synchronous run; every later frame one.
    EXPECT_EQ(perFrame, (std::vector<int>{1, 1, 1, 1}));
  }
}

TEST(Steps, AnOverrideThatCallsTheBaseStepKeepsBeingStepped) {
  struct CallsBase : Behaviour {
    int updates = 0, lates = 0, fixeds = 0;
    void Update() override {
      Behaviour::Update();
      ++updates;
    }
    void LateUpdate() override {
      Behaviour::LateUpdate();
      ++lates;
    }
    void FixedUpdate() override {
      Behaviour::FixedUpdate();
      ++fixeds;
    }
  };
  // Overrides the engine cannot name from outside the class, and one inherited.
  class Hidden : public Behaviour {
   public:
    int updates = 0;

   protected:
    void Update() override { ++updates; }
  };
  class Private : public Behaviour {
   public:
    int lates = 0;

   private:
    void LateUpdate() override { ++lates; }
  };
  struct Inherits : CallsBase {};
  TestWorld t(0.02f);
  auto* b = t->CreateGameObject("b")->AddComponent<CallsBase>();
  auto* hidden = t->CreateGameObject("h")->AddComponent<Hidden>();
  auto* priv = t->CreateGameObject("p")->AddComponent<Private>();
  auto* inherits = t->CreateGameObject("i")->AddComponent<Inherits>();
  t.Step(5);
  EXPECT_EQ(b->updates, 5);
  EXPECT_EQ(b->lates, 5);
  EXPECT_EQ(b->fixeds, 5);
  EXPECT_EQ(hidden->updates, 5);
  EXPECT_EQ(priv->lates, 5);
  EXPECT_EQ(inherits->updates, 5);
}

namespace {
struct Sleeper : Behaviour {
  std::vector<std::string>* log = nullptr;
  Routine Sleep(std::string name, float seconds, bool realtime) {
    if (realtime) co_await WaitForSecondsRealtime{seconds};
    else co_await WaitForSeconds{seconds};
    log->push_back(name);
  }
};
}  // namespace

TEST(RoutineWaits, TimedWaitsDueTogetherResumeInStartOrderAndStoppedOnesLeaveNothing) {
  TestWorld t(0.1f);
  std::vector<std::string> log;
  auto* s = t->CreateGameObject("s")->AddComponent<Sleeper>();
  s->log = &log;
  // All come due in the frame that ends at 0.3 s, whatever their wait.
  s->StartRoutine(s->Sleep("a-0.3", 0.3f, false));
  s->StartRoutine(s->Sleep("b-0.25", 0.25f, false));
  s->StartRoutine(s->Sleep("c-real-0.22", 0.22f, true));
  s->StartRoutine(s->Sleep("d-0.21", 0.21f, false));
  t.Step(2);
  EXPECT_TRUE(log.empty());
  t.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a-0.3", "b-0.25", "c-real-0.22", "d-0.21"}));

  // Many long waits stopped early: none resumes, none is left counted.
  log.clear();
  for (int i = 0; i < 500; ++i) s->StopRoutine(s->StartRoutine(s->Sleep("stopped", 0.5f, i % 2 == 0)));
  RoutineHandle kept = s->StartRoutine(s->Sleep("kept", 0.5f, false));
  t->SetTimeScale(0.f);
  t.Step(10);
  EXPECT_TRUE(log.empty()) << "a scaled wait stands still at time scale 0";
  t->SetTimeScale(1.f);
  t.Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
  EXPECT_FALSE(t->IsRoutineRunning(kept));
  EXPECT_EQ(t->RunningRoutineCount(), 0u);
}

TEST(Steps, FollowSwitchingOffAndOnAndRemovalInsideTheFrame) {
  struct Counted : Behaviour {
    int updates = 0, lates = 0, fixeds = 0;
    std::function<void(Counted&)> onStart, onUpdate;
    void Start() override {
      if (onStart) onStart(*this);
    }
    void Update() override {
      ++updates;
      if (auto f = onUpdate) f(*this);  // a copy: the hook may replace itself
    }
    void LateUpdate() override { ++lates; }
    void FixedUpdate() override { ++fixeds; }
  };
  TestWorld t(0.02f);
  auto* offInStart = t->CreateGameObject("a")->AddComponent<Counted>();
  offInStart->onStart = [](Counted& c) { c.SetEnabled(false); };
  auto* victim = t->CreateGameObject("v")->AddComponent<Counted>();
  auto* killer = t->CreateGameObject("k")->AddComponent<Counted>();
  killer->onUpdate = [victim](Counted& c) {
    victim->gameObject().SetActive(false);  // after its own step this frame
    c.onUpdate = nullptr;
  };
  t.Step(2);
  EXPECT_EQ(offInStart->updates + offInStart->lates + offInStart->fixeds, 0) << "switched off in its start";
  EXPECT_EQ(victim->updates, 1);
  EXPECT_EQ(victim->lates, 0) << "switched off before the late step";
  offInStart->SetEnabled(true);
  victim->gameObject().SetActive(true);
  t.Step(1);
  EXPECT_EQ(offInStart->updates, 1);
  EXPECT_EQ(offInStart->lates, 1);
  EXPECT_EQ(offInStart->fixeds, 1);
  EXPECT_EQ(victim->updates, 2);

  // A scene loaded at once from a step frees behaviours the running phase still lists.
  t->RegisterScene("Next", [](World&) {});
  killer->onUpdate = [](Counted& c) {
    c.onUpdate = nullptr;
    c.world().LoadSceneImmediate("Next");
  };
  t.Step(2);
  EXPECT_EQ(t->ObjectCount(), 0u);
}
