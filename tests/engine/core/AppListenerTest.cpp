// The services outside the core follow the world's frames and application events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/detail/AppListener.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformHooks.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

// The behaviour notes the save count at the moment it hears of each event. If that equals the
// count taken before the event, the store had not been saved yet, so the behaviours can still
// change preferences that the save will include. After the frame the count must have grown by one
// for focus loss, pause and quit, and stayed put for the other two.
TEST(AppEvents, StoreSavedAtFocusLossPauseAndQuitAfterTheBehaviours) {
  struct Seer : Behaviour {
    MemoryPreferenceStore* store = nullptr;
    int savesSeen = -1;  // saves made when the behaviour heard of the event
    void OnApplicationFocus(bool) override { savesSeen = store->SaveCount(); }
    void OnApplicationPause(bool) override { savesSeen = store->SaveCount(); }
    void OnApplicationQuit() override { savesSeen = store->SaveCount(); }
  };
  TestWorld t;
  auto* seer = t->CreateGameObject("w")->AddComponent<Seer>();
  seer->store = &t.prefs();
  t.Step(1);
  struct Case {
    const char* name;
    void (*raise)(World&);
    bool saves;
  };
  // The cases share one world, so their order matters: "resumed" comes to a world that was not
  // paused, and "quit" is raised while the pause of the case before it still holds.
  const Case cases[] = {
      {"focus gained", [](World& w) { w.PostFocusChange(true); }, false},
      {"focus lost", [](World& w) { w.PostFocusChange(false); }, true},
      {"resumed", [](World& w) { w.PostPauseChange(false); }, false},
      {"paused", [](World& w) { w.PostPauseChange(true); }, true},
      {"quit", [](World& w) { w.NotifyQuit(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to a value that no save count can equal, so an event that never reaches the behaviour
    // fails here instead of passing on the previous case's number.
    seer->savesSeen = -1;
    const int saves = t.prefs().SaveCount();
    c.raise(t.world());
    t.Step(1);
    EXPECT_EQ(seer->savesSeen, saves) << "the behaviours hear of it first";
    EXPECT_EQ(t.prefs().SaveCount(), saves + (c.saves ? 1 : 0));
  }
}

// The button is set once, before the first frame. It must read as newly pressed in that frame and
// as merely held in the next, which happens only if each step begins a new input frame.
TEST(AppEvents, InputStartsItsFrameInEveryStep) {
  TestWorld t;
  Input::Reset();
  Input::SetButton(InputSource::Script, "Jump", true);
  t.Step(1);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  t.Step(1);
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump")) << "the edge lasts one frame";
  // Input is static and outlives the TestWorld, so the held button is dropped here before other
  // tests run.
  Input::Reset();
}

TEST(AppEvents, FocusAndPauseReachBehavioursMadeSinceTheLastMerge) {
  struct Ear : Behaviour {
    int focus = 0, pause = 0;
    void OnApplicationFocus(bool) override { ++focus; }
    void OnApplicationPause(bool) override { ++pause; }
  };
  struct Case {
    const char* name;
    void (*raise)(World&);
    int focus, pause;
  };
  const Case cases[] = {
      {"focus lost", [](World& w) { w.PostFocusChange(false); }, 1, 0},
      {"paused", [](World& w) { w.PostPauseChange(true); }, 0, 1},
      {"resumed", [](World& w) { w.PostPauseChange(false); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each case, so the counters start at zero and a pause from one case does not
    // carry into the next.
    TestWorld t;
    t.Step(1);
    auto* merged = t->CreateGameObject("merged")->AddComponent<Ear>();
    t.Step(1);
    auto* fresh = t->CreateGameObject("fresh")->AddComponent<Ear>();  // not merged before the event
    // Raised with no step since "fresh" was made. Both behaviours must then count the event
    // exactly once: a missed newcomer would show 0, one reached twice would show 2.
    c.raise(t.world());
    t.Step(1);
    EXPECT_EQ(merged->focus, c.focus);
    EXPECT_EQ(merged->pause, c.pause);
    EXPECT_EQ(fresh->focus, c.focus);
    EXPECT_EQ(fresh->pause, c.pause);
  }
}

TEST(AppEvents, ThePlatformHooksAreAddedOnceByTheStartUpCall) {
  AddPlatformHooks();
  // Counted after the first call, not around it, so the comparison holds even if something earlier
  // in the process has already added the hooks.
  const size_t added = AppListeners().size();
  AddPlatformHooks();
  EXPECT_EQ(AppListeners().size(), added) << "adding them again does nothing";
  EXPECT_EQ(added, 2u) << "the preference save and the input frame start; none from elsewhere";
}

namespace {
// Counts each kind of step and logs focus and pause changes by name, so that both the amount and
// the order can be compared.
struct Stepped : Behaviour {
  int updates = 0, fixed = 0, late = 0, invoked = 0;
  // Must be set before a focus or pause change arrives, as the handlers use it without a null
  // check.
  std::vector<std::string>* events = nullptr;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed; }
  void LateUpdate() override { ++late; }
  void Tick() { ++invoked; }
  void OnApplicationFocus(bool f) override { events->push_back(f ? "focus" : "focus lost"); }
  void OnApplicationPause(bool p) override { events->push_back(p ? "pause" : "resume"); }
  static constexpr Method<Stepped> kTick = Bind<&Stepped::Tick>("Tick");
  MethodList Methods() const override {
    static constexpr const MethodRef* list[] = {&kTick};
    return list;
  }
};
}  // namespace

// A paused application runs no game: nothing is stepped and game time stands still, while
// the platform phase, the main-thread queue, removals and the drawing go on; focus and pause
// changes arrive in the order posted.
TEST(AppEvents, APausedApplicationStepsNothingUntilItResumes) {
  // Counts the frame phases seen by a world system, to tell those that go on during a pause from
  // those that stop.
  struct Frames : WorldSystem {
    int platform = 0, animate = 0, render = 0;
    void OnPlatformEvents(World&) override { ++platform; }
    void OnAnimate(World&, float) override { ++animate; }
    void OnRender(World&) override { ++render; }
  };
  TestWorld t;
  std::vector<std::string> events;
  auto* s = t->CreateGameObject("s")->AddComponent<Stepped>();
  s->events = &events;
  Frames& frames = t->GetOrAddSystem<Frames>();
  t.Step(1);
  // Gives the paused frames a repeat that could fire. It must stay silent for all ten, then fire
  // once on resuming, with no catching up.
  s->InvokeRepeating(Stepped::kTick, 0.02f, 0.02f);
  t->PostFocusChange(false);
  t->PostPauseChange(true);
  t.Step(1);
  ASSERT_TRUE(t->applicationPaused());
  struct Counts {
    int updates, fixed, late, invoked, platform, animate, render;
  };
  // Taken after the frame that delivered the pause, so whatever that frame ran does not enter the
  // comparison.
  const Counts before{s->updates,      s->fixed,       s->late,      s->invoked,
                      frames.platform, frames.animate, frames.render};
  const double gameTime = t->time().time, realTime = t->time().realtimeSinceStartup;
  int drained = 0;
  // Posted, like the removal below, while already paused, so only paused frames can carry it out.
  t->mainThreadQueue().Post([&] { ++drained; });
  GameObject* doomed = t->CreateGameObject("doomed");
  t->Destroy(doomed);
  t.Step(10);
  EXPECT_EQ(s->updates, before.updates);
  EXPECT_EQ(s->fixed, before.fixed);
  EXPECT_EQ(s->late, before.late);
  EXPECT_EQ(s->invoked, before.invoked);
  EXPECT_EQ(frames.animate, before.animate);
  EXPECT_EQ(frames.platform, before.platform + 10);
  EXPECT_EQ(frames.render, before.render + 10);
  EXPECT_EQ(drained, 1);
  EXPECT_EQ(t->Find("doomed"), nullptr);
  EXPECT_EQ(t->time().time, gameTime);
  EXPECT_NEAR(t->time().realtimeSinceStartup, realTime + 10 * t.dt(), 1e-4);

  t->PostPauseChange(false);
  t->PostFocusChange(true);
  // One frame delivers both changes and already steps the game again, hence exactly one more
  // update and one more repeat below.
  t.Step(1);
  EXPECT_FALSE(t->applicationPaused());
  EXPECT_EQ(events, (std::vector<std::string>{"focus lost", "pause", "resume", "focus"}));
  EXPECT_EQ(s->updates, before.updates + 1);
  EXPECT_EQ(s->invoked, before.invoked + 1);
  EXPECT_GT(t->time().time, gameTime);
}
