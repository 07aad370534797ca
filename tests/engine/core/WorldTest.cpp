/*
 * Drives a World frame by frame through TestWorld and checks when callbacks, delayed calls,
 * routines and scene changes take effect. Recording behaviours append to one global list that is
 * compared with an expected order, while others keep counters that are read after a known number
 * of frames. Whatever has happened before the next Step happened inside the call itself, and many
 * checks rest on that difference. Frame lengths and delays are chosen together, so changing one
 * means working out the expected counts again.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Shared by all the tests in this program and not reset between them, so a test that compares it
// must clear it first.
std::vector<std::string> g_events;

// Writes each callback as id and name, such as "A:Awake". The id is read at the moment of the
// callback, so it must be set before the callback runs if the entry is to carry it.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string i = "R") : id(std::move(i)) {}
  std::string id;
  bool destroyInAwake = false;
  int updates = 0;
  void Awake() override {
    Add("Awake");
    if (destroyInAwake) world().Destroy(&gameObject());
  }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override {
    // Only the first Update is written, so lists stay short however many frames a test steps. The
    // count is 1 during the first frame's LateUpdate and 2 a frame later, which limits LateUpdate
    // to one entry as well.
    if (updates++ == 0) Add("Update");
  }
  void LateUpdate() override {
    if (updates == 1) Add("LateUpdate");
  }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  void Add(const char* e) { g_events.push_back(id + ":" + e); }
};

// Spawns a recorder object from inside its own Update on the first frame.
class Spawner : public Behaviour {
 public:
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    // The marks on both sides show which of the child's callbacks run inside the creating calls
    // and which come later.
    g_events.push_back("spawn");
    GameObject* go = world().CreateGameObject("child");
    go->AddComponent<Recorder>("N");
    g_events.push_back("spawned");
  }
};

GameObject* MakeRecorder(World& w, const std::string& id, bool active = true) {
  GameObject* go = w.CreateGameObject(id);
  // Set before the component is added, because on an active object AddComponent runs Awake at
  // once. With active false, Awake waits until the object is first switched on.
  go->SetActive(active);
  go->AddComponent<Recorder>(id);
  return go;
}

using Events = std::vector<std::string>;

}  // namespace

// Each row runs a small scenario in its own world and compares everything recorded. The marks
// pushed between steps, such as "loaded" or "frame1", pin a callback to one side of a call or
// frame.
TEST(WorldLifecycle, CallbackOrderTable) {
  struct Case {
    const char* name;
    std::function<void(TestWorld&)> run;
    Events expected;
  };
  const std::vector<Case> cases = {
      {"created at scene load",
       [](TestWorld& t) {
         t->RegisterScene("S", [](World& w) {
           MakeRecorder(w, "A");
           MakeRecorder(w, "B");
         });
         t->LoadSceneImmediate("S");
         // Awake and OnEnable must come before this mark, inside the load, and Start after it, in
         // the first frame.
         g_events.push_back("loaded");
         t.Step(2);
       },
       {"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "loaded", "A:Start", "B:Start", "A:Update",
        "B:Update", "A:LateUpdate", "B:LateUpdate"}},
      {"instantiated during a frame",
       [](TestWorld& t) {
         t->CreateGameObject("s")->AddComponent<Spawner>();
         // The child is created during this frame's Update phase, so its Start and first Update
         // must wait for the second frame.
         t.Step(1);
         g_events.push_back("frame1");
         t.Step(1);
       },
       {"spawn", "N:Awake", "N:OnEnable", "spawned", "frame1", "N:Start", "N:Update", "N:LateUpdate"}},
      {"created inactive, switched on later",
       [](TestWorld& t) {
         GameObject* go = MakeRecorder(t.world(), "I", false);
         // A whole frame passes with the object inactive and must record nothing, not even Awake.
         t.Step(1);
         g_events.push_back("on");
         go->SetActive(true);
         g_events.push_back("after");
         t.Step(1);
         // No frame follows, so the OnDisable at the end of the list must have run inside this
         // call.
         go->SetActive(false);
       },
       {"on", "I:Awake", "I:OnEnable", "after", "I:Start", "I:Update", "I:LateUpdate", "I:OnDisable"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing here also drops whatever the previous row's world recorded while it was torn down.
    g_events.clear();
    TestWorld t;
    c.run(t);
    EXPECT_EQ(g_events, c.expected);
  }
}

TEST(WorldLifecycle, DestroyDuringCreationSkipsFirstRunButSwitchesOffAndDestroys) {
  g_events.clear();
  TestWorld t;
  GameObject* go = t->CreateGameObject("dup");
  // Switched off so that the id and the flag can be set before Awake runs, which now happens at
  // SetActive(true).
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->id = "D";
  r->destroyInAwake = true;
  Handle<GameObject> h(go);
  go->SetActive(true);
  EXPECT_TRUE(h.Get()) << "removal waits for the end of the frame";
  EXPECT_EQ(t->FindObjectOfType<Recorder>(), nullptr) << "pending objects are skipped by finds";
  t.Step(2);
  // Two frames were stepped, yet Start and Update are absent. OnEnable still follows the Awake
  // that asked for the removal, so OnDisable has its counterpart.
  EXPECT_EQ(g_events, (Events{"D:Awake", "D:OnEnable", "D:OnDisable", "D:OnDestroy"}));
  EXPECT_FALSE(h);
}

TEST(WorldLifecycle, ExecutionOrderAndSwitchOnDuringUpdateWaitsOneFrame) {
  struct Late : Behaviour {
    int ExecutionOrder() const override { return 10; }
    void Update() override { g_events.push_back("late"); }
  };
  struct Early : Behaviour {
    int ExecutionOrder() const override { return -10; }
    Handle<Behaviour> other;
    void Update() override {
      g_events.push_back("early");
      // The handle is empty in the first frame, so this does nothing until the test fills it in.
      if (other) other->SetEnabled(true);
    }
  };
  struct Plain : Behaviour {
    void Update() override { g_events.push_back("plain"); }
  };
  g_events.clear();
  TestWorld t;
  GameObject* go = t->CreateGameObject("x");
  // Added as late, plain, early, the reverse of their running order, so a world that merely kept
  // the order of adding would fail.
  go->AddComponent<Late>();
  auto* plain = go->AddComponent<Plain>();
  auto* early = go->AddComponent<Early>();
  t.Step(1);
  plain->SetEnabled(false);
  early->other = plain;
  g_events.clear();
  t.Step(1);  // re-enabled during the per-frame phase: its next step is next frame
  // Early runs first and enables plain before plain's turn in the order comes, and plain must
  // still be left out of this frame.
  EXPECT_EQ(g_events, (Events{"early", "late"}));
  g_events.clear();
  t.Step(1);
  EXPECT_EQ(g_events, (Events{"early", "plain", "late"}));
}

TEST(WorldLifecycle, HandlesReadNoneAfterRemovalAndSlotsAreNotConfused) {
  TestWorld t;
  GameObject* a = t->CreateGameObject("a");
  auto* r = a->AddComponent<Recorder>();
  Handle<GameObject> ha(a);
  Handle<Recorder> hr(r);
  // A handle converted to the base type must go dead together with the one it was made from.
  Handle<Behaviour> hb = hr;
  t->Destroy(a);
  // Until the frame ends the pointer can still be had through Get, while IsAlive already answers
  // false. Code that must ignore objects on their way out has to ask IsAlive.
  EXPECT_TRUE(ha.Get());
  EXPECT_FALSE(ha.IsAlive());
  t.Step(1);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hr);
  EXPECT_FALSE(hb);
  // A new object may reuse the slot; the old handle must still read none.
  GameObject* b = t->CreateGameObject("b");
  EXPECT_FALSE(ha);
  // Rules out the opposite mistake: a handle to the new object must find it, even in a slot that
  // was used before.
  EXPECT_EQ(Handle<GameObject>(b).Get(), b);
}

TEST(WorldLifecycle, FindsSkipPendingAndInactiveObjects) {
  TestWorld t;
  GameObject* a = MakeRecorder(t.world(), "a");
  GameObject* b = MakeRecorder(t.world(), "b");
  GameObject* c = MakeRecorder(t.world(), "c", false);
  a->SetTag("Player");
  b->SetTag("Player");
  EXPECT_EQ(t->FindObjectsOfType<Recorder>().size(), 2u);
  // Passing true counts the inactive object as well, which makes three.
  EXPECT_EQ(t->FindObjectsOfType<Recorder>(true).size(), 3u);
  t->Destroy(a);
  // No frame has passed since the Destroy, so the finds must skip an object as soon as its removal
  // is requested.
  EXPECT_EQ(t->FindWithTag("Player"), b);
  EXPECT_EQ(t->FindObjectOfType<Recorder>()->id, "b");
  (void)c;
}

TEST(WorldLifecycle, DestroyingParentRemovesChildrenAndDoubleDestroyIsHarmless) {
  g_events.clear();
  TestWorld t;
  GameObject* p = MakeRecorder(t.world(), "P");
  GameObject* c = t->CreateGameObject("C", &p->transform());
  c->AddComponent<Recorder>()->id = "C";
  Handle<GameObject> hc(c);
  // The child is marked on its own, then again through its parent, and the parent twice. Each must
  // be removed once, leaving a count of zero.
  t->Destroy(c);
  t->Destroy(p);
  t->Destroy(p);
  t.Step(1);
  EXPECT_FALSE(hc);
  EXPECT_EQ(t->ObjectCount(), 0u);
}

// --- delayed calls and routines ------------------------------------------------------------

namespace {

class Timed : public Behaviour {
 public:
  int ticks = 0;
  int repeats = 0;
  std::vector<double> resumes;
  void Tick() { ++ticks; }
  void Repeat() { ++repeats; }
  static constexpr Method<Timed> kTick = Bind<&Timed::Tick>("Tick");
  static constexpr Method<Timed> kRepeat = Bind<&Timed::Repeat>("Repeat");
  // SendMessage finds methods by name through this list, so a method left out of it cannot be
  // reached that way. Invoke is handed the Method constant directly.
  MethodList Methods() const override {
    static constexpr const MethodRef* list[] = {&kTick, &kRepeat};
    return list;
  }
  // Loops without an end, so it goes away only by being stopped or with its host. Each entry in
  // resumes is the scaled clock at one resumption.
  Routine Waits(float seconds) {
    while (true) {
      co_await WaitForSeconds{seconds};
      resumes.push_back(world().time().time);
    }
  }
};

// Members are initialised in the order they are declared and each uses the one before it, so the
// order must stay. Frames last 0.1 s, which the delays in the tests below count on.
struct TimedFixture {
  TestWorld t{0.1f};
  GameObject* go = t->CreateGameObject("timed");
  Timed* timed = go->AddComponent<Timed>();
};

}  // namespace

TEST(DelayedCalls, DueByScaledTimeAndStoppedByTimeScaleZero) {
  TimedFixture f;
  f.timed->Invoke(Timed::kTick, 0.25f);
  // Two frames bring the clock to 0.2, just short of 0.25. After the spell at time scale 0, a
  // single frame reaches 0.3 and the call runs.
  f.t.Step(2);
  EXPECT_EQ(f.timed->ticks, 0);
  f.t->SetTimeScale(0.f);
  f.t.Step(20);
  EXPECT_EQ(f.timed->ticks, 0) << "time scale 0 holds delayed calls";
  f.t->SetTimeScale(1.f);
  f.t.Step(1);
  EXPECT_EQ(f.timed->ticks, 1);
  EXPECT_FALSE(f.timed->IsInvoking(Timed::kTick));
}

TEST(DelayedCalls, KeepGoingWhileInactiveAndDisabledDroppedOnDestroy) {
  TimedFixture f;
  f.timed->Invoke(Timed::kTick, 0.15f);
  f.timed->Invoke(Timed::kTick, 0.15f);
  f.go->SetActive(false);
  f.t.Step(2);
  EXPECT_EQ(f.timed->ticks, 2) << "two pending calls of one name both run, while inactive";
  f.go->SetActive(true);
  f.timed->SetEnabled(false);
  // The clock stands at 0.2 here, so the call is due at 0.3, in the next frame, although the
  // component is disabled.
  f.timed->Invoke(Timed::kTick, 0.1f);
  f.t.Step(1);
  EXPECT_EQ(f.timed->ticks, 3);
  f.timed->InvokeRepeating(Timed::kRepeat, 0.f, 0.1f);
  // Destroyed while a repeating call is pending, which would otherwise renew itself without end.
  f.t->Destroy(f.go);
  f.t.Step(5);
  EXPECT_EQ(f.t->PendingInvokeCount(), 0u);
}

TEST(DelayedCalls, RepeatingCancelAndRefusedInterval) {
  TimedFixture f;
  f.timed->InvokeRepeating(Timed::kRepeat, 0.f, 0.2f);
  // Due far beyond the end of the test, so something is still pending after the repeat alone is
  // cancelled.
  f.timed->Invoke(Timed::kTick, 5.f);
  f.t.Step(1);
  EXPECT_EQ(f.timed->repeats, 1) << "a call scheduled before the phase with delay 0 runs this frame";
  f.t.Step(4);  // t = 0.5
  // The first run came in the frame at 0.1 and the interval of 0.2 s allows two more by 0.5.
  EXPECT_EQ(f.timed->repeats, 3);
  f.timed->CancelInvoke(Timed::kRepeat);
  EXPECT_TRUE(f.timed->IsInvoking());
  f.t.Step(5);
  EXPECT_EQ(f.timed->repeats, 3);
  f.timed->CancelInvoke();
  EXPECT_FALSE(f.timed->IsInvoking());
  // An interval of zero would be due again as soon as it ran. It is logged and refused, so nothing
  // is left pending.
  f.timed->InvokeRepeating(Timed::kRepeat, 0.f, 0.f);
  EXPECT_TRUE(f.t.log().ContainsSubstring("interval of 'Repeat' must be positive"));
  EXPECT_FALSE(f.timed->IsInvoking());
}

namespace {
struct Chain : Behaviour {
  int runs = 0;
  void Again() {
    ++runs;
    // Due at once each time it runs. If the phase picked up calls added while it works, this would
    // keep it from finishing.
    Invoke(kAgain, 0.f);
  }
  static constexpr Method<Chain> kAgain = Bind<&Chain::Again>("Again");
};
}  // namespace

namespace {
// Two calls due together; the first schedules a call for now.
struct DueTogether : Behaviour {
  int first = 0, second = 0, chained = 0;
  void First() {
    ++first;
    // Scheduled in the middle of the phase, while Second may still be waiting for its turn.
    Invoke(kChained, 0.f);
  }
  void Second() { ++second; }
  void Chained() { ++chained; }
  static constexpr Method<DueTogether> kFirst = Bind<&DueTogether::First>("First");
  static constexpr Method<DueTogether> kSecond = Bind<&DueTogether::Second>("Second");
  static constexpr Method<DueTogether> kChained = Bind<&DueTogether::Chained>("Chained");
};
}  // namespace

TEST(DelayedCalls, ACallScheduledDuringThePhaseHoldsBackNoOlderDueCall) {
  // At 0.02 s frames the summed clock reaches 1 s only within its rounding tolerance, so the
  // new call's due time (now) sorts before the two due at 1 s.
  TestWorld t(0.02f);
  auto* d = t->CreateGameObject("d")->AddComponent<DueTogether>();
  d->Invoke(DueTogether::kFirst, 1.f);
  d->Invoke(DueTogether::kSecond, 1.f);
  int frames = 0;
  // The limit turns a call that never runs into a failed count instead of an endless loop.
  while (d->first == 0 && frames < 100) {
    t.Step(1);
    ++frames;
  }
  // 50 frames of 0.02 s make 1 s. A strict comparison with the summed clock could push the calls
  // to frame 51.
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(d->second, 1) << "both calls due at 1 s run in the same frame";
  EXPECT_EQ(d->chained, 0) << "the call made during the phase waits for the next frame";
  t.Step(1);
  EXPECT_EQ(d->chained, 1);
}

TEST(DelayedCalls, ScheduledDuringThePhaseRunsNextFrameAndNamesResolveFromData) {
  TestWorld t;
  auto* c = t->CreateGameObject("c")->AddComponent<Chain>();
  c->Invoke(Chain::kAgain, 0.f);
  t.Step(3);
  EXPECT_EQ(c->runs, 3) << "once per frame, not an endless loop within one phase";

  auto* timed = t->CreateGameObject("m")->AddComponent<Timed>();
  // The result is the number of methods called: one for Tick, and none for a name that no
  // component lists, which is also logged.
  EXPECT_EQ(timed->gameObject().SendMessage("Tick"), 1);
  EXPECT_EQ(timed->ticks, 1);
  EXPECT_EQ(timed->gameObject().SendMessage("Tock"), 0);
  EXPECT_TRUE(t.log().Contains("SendMessage: no method 'Tock' on 'm'"));
}

TEST(Routines, ScaledWaitsStopAtTimeScaleZeroAndEndOnDeactivation) {
  TimedFixture f;
  RoutineHandle h = f.timed->StartRoutine(f.timed->Waits(0.3f));
  ASSERT_TRUE(h.valid());
  // Three frames of 0.1 s reach the 0.3 s wait exactly, so it must resume in the third and begin
  // its next wait there.
  f.t.Step(3);
  ASSERT_EQ(f.timed->resumes.size(), 1u);
  EXPECT_NEAR(f.timed->resumes[0], 0.3, 1e-6);
  f.t->SetTimeScale(0.f);
  f.t.Step(10);
  EXPECT_EQ(f.timed->resumes.size(), 1u);
  f.t->SetTimeScale(1.f);
  f.go->SetActive(false);
  // Checked without a step in between: switching the object off ends its routines inside the call.
  EXPECT_FALSE(f.t->IsRoutineRunning(h));
  f.go->SetActive(true);
  f.t.Step(10);
  EXPECT_EQ(f.timed->resumes.size(), 1u) << "not resumed on re-activation";
  f.go->SetActive(false);
  // A refused start is reported by an invalid handle as well as in the log, so a caller can test
  // for it.
  EXPECT_FALSE(f.timed->StartRoutine(f.timed->Waits(1.f)).valid());
  EXPECT_TRUE(f.t.log().ContainsSubstring("StartRoutine: 'timed' is inactive"));
}

TEST(Routines, ZeroWaitYieldsAFrameStopByHandleAndDestroyEndsThem) {
  struct Host : Behaviour {
    std::vector<uint64_t> frames;
    Routine Zero() {
      frames.push_back(Time::frameCount());
      co_await WaitForSeconds{0.f};
      frames.push_back(Time::frameCount());
      co_await NextFrame{};
      frames.push_back(Time::frameCount());
    }
    Routine Forever() {
      while (true) co_await NextFrame{};
    }
  };
  TestWorld t;
  GameObject* go = t->CreateGameObject("h");
  auto* host = go->AddComponent<Host>();
  t.Step(1);
  // Started between frames, while the count still reads 1. The wait of zero seconds then resumes
  // in frame 2 and NextFrame in frame 3.
  host->StartRoutine(host->Zero());
  EXPECT_EQ(host->frames, (std::vector<uint64_t>{1})) << "runs synchronously to its first wait";
  t.Step(2);
  EXPECT_EQ(host->frames, (std::vector<uint64_t>{1, 2, 3}));
  RoutineHandle f = host->StartRoutine(host->Forever());
  host->StopRoutine(f);
  host->StopRoutine(f);  // a dead handle does nothing
  EXPECT_FALSE(t->IsRoutineRunning(f));
  // Two routines made from the same method are separate and count as two.
  host->StartRoutine(host->Forever());
  host->StartRoutine(host->Forever());
  EXPECT_EQ(t->RunningRoutineCount(), 2u);
  t->Destroy(go);
  t.Step(1);
  EXPECT_EQ(t->RunningRoutineCount(), 0u);
}

TEST(Routines, StopAllFromInsideAndStartFromLastStep) {
  struct Host : Behaviour {
    int second = 0;
    Routine SelfStop() {
      co_await NextFrame{};
      // A coroutine may not be destroyed while it is running, so the stop can take full effect
      // only once the body reaches its next co_await. After that it must not be resumed.
      StopAllRoutines();
      co_await NextFrame{};
      ADD_FAILURE() << "resumed after stopping itself";
    }
    Routine Hand() {
      co_await NextFrame{};
      // The new routine starts while this one is on its last step, so one is being added to the
      // world's routines just as another ends.
      StartRoutine(Second());
    }
    Routine Second() {
      ++second;
      co_await WaitForSecondsRealtime{0.05f};
      ++second;
    }
  };
  TestWorld t;
  auto* host = t->CreateGameObject("h")->AddComponent<Host>();
  host->StartRoutine(host->SelfStop());
  t.Step(3);
  host->StartRoutine(host->Hand());
  t->SetTimeScale(0.f);  // real-time waits go on
  t.Step(4);
  // One increment comes before the wait and one after it, so the real-time wait ended although the
  // scaled clock stood still.
  EXPECT_EQ(host->second, 2);
  EXPECT_EQ(t->RunningRoutineCount(), 0u);
}

// --- scenes ----------------------------------------------------------------------------------

TEST(Scenes, LoadOrderAndPersistentObjects) {
  g_events.clear();
  TestWorld t;
  t->RegisterScene("One", [](World& w) {
    GameObject* keep = MakeRecorder(w, "K");
    w.DontDestroyOnLoad(keep);
    MakeRecorder(w, "A");
    MakeRecorder(w, "B");
  });
  t->RegisterScene("Two", [](World& w) { MakeRecorder(w, "C"); });
  t->LoadSceneImmediate("One");
  t.Step(1);
  g_events.clear();
  // Only a request: the old scene's callbacks must come after the "requested" mark, inside the
  // next step.
  t->LoadScene("Two");
  // An unknown name is logged and must not replace the request already made for Two.
  t->LoadScene("Nowhere");
  EXPECT_TRUE(t.log().Contains("LoadScene: no scene named 'Nowhere'"));
  g_events.push_back("requested");
  t.Step(1);
  // All the old objects are disabled before the first is destroyed, and only then is the new scene
  // built. K is missing from the list because it persists and stays enabled throughout.
  const Events expected = {"requested",   "A:OnDisable", "B:OnDisable", "A:OnDestroy",
                           "B:OnDestroy", "C:Awake",     "C:OnEnable"};
  EXPECT_EQ(g_events, expected);
  EXPECT_EQ(t->activeSceneName(), "Two");
  ASSERT_NE(t->Find("K"), nullptr);
  // K, carried over, and C from the new scene.
  EXPECT_EQ(t->FindObjectsOfType<Recorder>().size(), 2u);
  g_events.clear();
  t.Step(1);
  EXPECT_EQ(g_events, (Events{"C:Start", "C:Update", "C:LateUpdate"}));
}

TEST(Scenes, InstantiateRunsCreationInsideTheCallWithThePose) {
  g_events.clear();
  TestWorld t;
  auto tmpl = MakeTemplate("thing", [](World& w) {
    GameObject* root = w.CreateGameObject("thing");
    // The id is set after the component is added, yet the expected entry is "T:Awake". So Awake
    // must be held back until the builder has returned.
    root->AddComponent<Recorder>()->id = "T";
    GameObject* child = w.CreateGameObject("part", &root->transform());
    child->transform().SetLocalPosition({0, 1, 0});
    child->SetActive(false);
    child->AddComponent<Recorder>()->id = "P";
    return root;
  });
  GameObject* parent = t->CreateGameObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  GameObject* go = t->Instantiate(tmpl, {1, 2, 3}, Quaternion::Euler(0, 90, 0), &parent->transform());
  ASSERT_NE(go, nullptr);
  // Both entries exist before any step, so creation finishes inside Instantiate. The inactive
  // child contributes nothing.
  EXPECT_EQ(g_events, (Events{"T:Awake", "T:OnEnable"}));
  // The pose is given in world space: under a parent at x = 10 the object still reads 1, not 11.
  EXPECT_NEAR(go->transform().position().x, 1.f, 1e-5f);
  // The child's local height of 1 adds to the root's 2, and a turn about the vertical axis leaves
  // it unchanged.
  EXPECT_NEAR(go->transform().GetChild(0)->position().y, 3.f, 1e-5f);
  EXPECT_NE(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(t->Instantiate(TemplateRef{}, {}, {}), nullptr);
  EXPECT_TRUE(t.log().Contains("Instantiate: missing template"));
}

TEST(WorldLifecycle, EachStepReachesTheClassesThatOverrideIt) {
  // Each of these overrides a single step, so a world that sorts its behaviours by the steps they
  // override must still reach both.
  struct LateOnly : Behaviour {
    int late = 0;
    void LateUpdate() override { ++late; }
  };
  struct FixedOnly : Behaviour {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  TestWorld t(0.04f);
  auto* l = t->CreateGameObject("l")->AddComponent<LateOnly>();
  auto* f = t->CreateGameObject("f")->AddComponent<FixedOnly>();
  t.Step(3);
  EXPECT_EQ(l->late, 3);
  // Three frames of 0.04 s make 0.12 s, which is six steps of 0.02 s.
  EXPECT_EQ(f->fixed, 6) << "two fixed steps of 0.02 s per 0.04 s frame";
  t->SetTimeScale(0.f);
  t.Step(3);
  EXPECT_EQ(f->fixed, 6) << "no fixed step at time scale 0";
  // LateUpdate goes on once per frame at time scale 0, so three more frames take it from 3 to 6.
  EXPECT_EQ(l->late, 6);
  t->Destroy(&l->gameObject());
  t.Step(2);  // the freed behaviour must not be stepped
  EXPECT_EQ(t->FindObjectsOfType<LateOnly>().size(), 0u);
}

// --- callbacks that change the world while it changes ------------------------------------------

namespace {
// Lets a test put code inside a callback. An empty std::function throws when called, hence the
// checks.
struct Hook : Behaviour {
  std::function<void(Hook&)> onDestroy, onDisable, onUpdate;
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
  void OnDisable() override {
    if (onDisable) onDisable(*this);
  }
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};
}  // namespace

TEST(WorldHazards, CallbacksDuringRemovalAndUnload) {
  TestWorld t;
  Handle<GameObject> panel, made, orphan;
  t->RegisterScene("A", [&](World& w) {
    GameObject* p = w.CreateGameObject("panel");
    // Never switched on by the scene, so the later SetActive(true) would be its first activation,
    // at a time when it is being unloaded.
    p->SetActive(false);
    p->AddComponent<Recorder>("panel");
    panel = p;
    GameObject* mgr = w.CreateGameObject("mgr");
    // Runs in the middle of the unload and changes the world in three ways: it wakes an object,
    // creates one at the root and creates one under its own transform.
    mgr->AddComponent<Hook>()->onDestroy = [&](Hook& h) {
      if (panel) panel->SetActive(true);                              // an object already removed
      made = h.world().CreateGameObject("made");                      // made during the unload
      orphan = h.world().CreateGameObject("orphan", &h.transform());  // under a dying parent
    };
  });
  t->RegisterScene("B", [](World&) {});
  t->LoadSceneImmediate("A");
  t.Step(1);
  t->LoadScene("B");
  t.Step(3);
  EXPECT_FALSE(panel);
  EXPECT_FALSE(made) << "objects made by the unload belong to the old scene";
  EXPECT_FALSE(orphan);
  // The new scene is empty, so anything still counted was left over from the old one.
  EXPECT_EQ(t->ObjectCount(), 0u);
  EXPECT_TRUE(t.log().ContainsSubstring("is being destroyed; created at the root"));
}

TEST(WorldHazards, DetachedFromADestroyedParentAndReactivatedInOnDisable) {
  TestWorld t;
  GameObject* carrier = t->CreateGameObject("carrier");
  GameObject* item = t->CreateGameObject("item", &carrier->transform());
  Handle<GameObject> hi(item);
  t->Destroy(carrier);
  // Detached after the parent's Destroy but before the frame ends, so a removal that only walked
  // the parent's children at that point would miss it.
  item->transform().SetParent(nullptr);
  t.Step(1);
  EXPECT_FALSE(hi) << "still pending after it left its parent: removed, not a zombie";

  GameObject* go = t->CreateGameObject("flip");
  // The hook is added before the recorder, so the object is on again before the recorder would be
  // switched off. The rest of the switching off has to notice that and stop.
  go->AddComponent<Hook>()->onDisable = [](Hook& h) { h.gameObject().SetActive(true); };
  auto* second = go->AddComponent<Recorder>("second");
  t.Step(1);
  go->SetActive(false);
  EXPECT_TRUE(go->activeInHierarchy());
  EXPECT_TRUE(second->isActiveAndEnabled()) << "switched on again: the rest stays on";
}

namespace {
struct LagHost : Behaviour {
  int ticks = 0, once = 0;
  void Tick() { ++ticks; }
  void Once() { ++once; }
  static constexpr Method<LagHost> kTick = Bind<&LagHost::Tick>("Tick");
  static constexpr Method<LagHost> kOnce = Bind<&LagHost::Once>("Once");
  Routine Waits() {
    co_await WaitUntil{[this] {
      // Stops the very routine whose condition is being evaluated and then reports it as met. The
      // world must look again after the condition returns, or it would resume a stopped routine.
      StopAllRoutines();
      return true;
    }};
    ADD_FAILURE() << "resumed after stopping itself";
  }
};
}  // namespace

TEST(WorldHazards, ConditionStoppingItsRoutineAndLaggingRepeats) {
  TestWorld t(1.f / 30.f);
  auto* host = t->CreateGameObject("h")->AddComponent<LagHost>();
  host->StartRoutine(host->Waits());
  t.Step(3);
  EXPECT_EQ(t->RunningRoutineCount(), 0u);

  host->InvokeRepeating(LagHost::kTick, 0.f, 0.01f);  // falls behind at 30 frames a second
  host->Invoke(LagHost::kOnce, 0.1f);
  // About five frames of 1/30 s, in each of which more than three repeats come due. The single
  // call at 0.1 s must get its turn despite them.
  t.RunSeconds(0.15f);
  EXPECT_EQ(host->once, 1) << "a lagging repeat does not hold back other due calls";
  // Cancelling must also drop the runs that are overdue, so the count stays put over the next
  // three frames.
  host->CancelInvoke(LagHost::kTick);
  const int ticks = host->ticks;
  t.Step(3);
  EXPECT_EQ(host->ticks, ticks);

  t->SetTimeScale(1e20f);
  EXPECT_EQ(t->time().timeScale, 1.f) << "refused";
  t->SetTimeScale(100.f);
  // At this scale the frame covers about 3.3 s of scaled time, which would take some 166 fixed
  // steps of 0.02 s.
  t.Step(1);  // at most a bounded number of fixed steps
  EXPECT_EQ(t->time().timeScale, 100.f);
}

// Compares an object made directly with one built from a template: their transforms must pass
// through the same states at the same moments. A child under an inactive parent shows the states
// held back.
TEST(WorldLifecycle, ACreatedObjectsTransformReadsAsABuiltObjectsDoes) {
  TestWorld t;
  const ObjectTemplate tmpl{"Built", [](World& w) { return w.CreateGameObject("built"); }};
  GameObject* created = t->CreateGameObject("created");
  GameObject* built = t->Instantiate(tmpl, {}, Quaternion::Identity());
  GameObject* parent = t->CreateGameObject("parent");
  parent->SetActive(false);
  GameObject* child = t->CreateGameObject("child", &parent->transform());
  for (GameObject* go : {created, built}) {
    SCOPED_TRACE(go->name());
    // No frame has run yet, so the transform must be awake and enabled when the creating call
    // returns, while started comes only with the first frame.
    EXPECT_TRUE(go->transform().awoken());
    EXPECT_TRUE(go->transform().isActiveAndEnabled()) << "inside the call";
  }
  EXPECT_FALSE(child->transform().awoken()) << "under an inactive parent";
  EXPECT_FALSE(child->transform().isActiveAndEnabled());
  t.Step(1);
  for (GameObject* go : {created, built}) {
    SCOPED_TRACE(go->name());
    EXPECT_TRUE(go->transform().started());
    EXPECT_TRUE(go->transform().isActiveAndEnabled());
  }
  // Switching on the parent is enough to wake the child, which then needs one frame to be started.
  parent->SetActive(true);
  t.Step(1);
  EXPECT_TRUE(child->transform().started());
  EXPECT_TRUE(child->transform().isActiveAndEnabled());
  created->SetActive(false);
  EXPECT_FALSE(created->transform().isActiveAndEnabled()) << "switched off with its object";
}

TEST(WorldParts, ObjectsHandTheirSwitchesToTheirOwnWorldAndTimeIsReadOnly) {
  // Checked when compiling: time() returns a reference to const, so a caller cannot set the clock
  // through it.
  static_assert(std::is_same_v<decltype(std::declval<World&>().time()), const TimeState&>);
  static_assert(std::is_abstract_v<LifecycleRequests>);
  TestWorld a;
  GameObject* goA = a->CreateGameObject("a");
  goA->AddComponent<Recorder>("A");
  GameObject* childA = a->CreateGameObject("child");
  auto* recA = childA->AddComponent<Recorder>("C");
  // Created second, so that a switch sent to the current world instead of the object's own would
  // end up here.
  TestWorld b;  // the current world from here on
  GameObject* goB = b->CreateGameObject("b");
  // Each object reaches its own world through lifecycle(), and two worlds must not share one.
  EXPECT_NE(&goA->lifecycle(), &goB->lifecycle());
  g_events.clear();
  recA->SetEnabled(false);
  recA->SetEnabled(true);
  // Both objects are active, so the move itself records nothing; its effect shows when the parent
  // is switched off.
  childA->transform().SetParent(&goA->transform());
  goA->SetActive(false);
  // The component's own switches come first. Then switching off goA disables its own recorder
  // before the child's, which follows only because of the new parent.
  EXPECT_EQ(g_events, (std::vector<std::string>{"C:OnDisable", "C:OnEnable", "A:OnDisable", "C:OnDisable"}));
  // The second world still holds just its own object after all the switching in the first.
  EXPECT_EQ(b->ObjectCount(), 1u);
}
