#include "engine/core/World.h"

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/detail/AppListener.h"

namespace engine {
namespace {

World* g_current = nullptr;

}  // namespace

World::World() : previous_(g_current) {
  static std::atomic<uint64_t> next{1};
  serial_ = next++;
  g_current = this;
}

World::~World() {
  // Routine frames may refer to their hosts: end them first.
  routines_.Clear();
  clock_.SetPhase(FramePhase::EndOfFrame);
  objects_.RemoveAll();
  systems_.Clear();
  if (g_current == this) g_current = previous_;
}

World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }

GameObject* World::Instantiate(const TemplateRef& tmpl, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  if (!tmpl) {
    Log::Error("Instantiate: missing template");
    return nullptr;
  }
  return objects_.Instantiate(*tmpl, position, rotation, parent);
}

GameObject* World::Instantiate(const TemplateRef& tmpl, Transform* parent) {
  if (!tmpl) {
    Log::Error("Instantiate: missing template");
    return nullptr;
  }
  return objects_.InstantiateKeepingPose(*tmpl, parent);
}

bool World::LoadSceneImmediate(std::string_view name) {
  const FramePhase saved = clock_.phase();
  if (saved == FramePhase::Idle) clock_.SetPhase(FramePhase::EndOfFrame);
  const bool loaded = scenes_.LoadNow(name);
  if (loaded) steps_.Merge();
  clock_.SetPhase(saved);
  return loaded;
}

// Application events reach every switched-on behaviour, also those made since the last merge
// of the step lists (between frames, or by a focus or pause callback before).
void World::DeliverFocus(bool focused) {
  steps_.ForEachSwitchedOn(true, [&](Behaviour& b) { b.OnApplicationFocus(focused); });
  for (AppListener* l : AppListeners()) l->OnFocusChanged(*this, focused);
}

void World::DeliverPause(bool paused) {
  applicationPaused_ = paused;
  steps_.ForEachSwitchedOn(true, [&](Behaviour& b) { b.OnApplicationPause(paused); });
  for (AppListener* l : AppListeners()) l->OnPauseChanged(*this, paused);
}

void World::NotifyQuit() {
  steps_.Merge();
  steps_.ForEachSwitchedOn(false, [](Behaviour& b) { b.OnApplicationQuit(); });
  for (AppListener* l : AppListeners()) l->OnQuit(*this);
}

void World::RunFixedSteps() {
  clock_.BeginFixedSteps();
  while (clock_.TakeFixedStep()) {
    steps_.RunFixedUpdate();
    systems_.ForEach([&](WorldSystem& s) { s.OnFixedStep(*this, TimeState::kFixedDeltaTime); });
  }
}

// A paused application runs no game: the platform (and an ad on screen) still gets its
// events and the main-thread queue, removals happen and the frame is drawn.
void World::StepWhilePaused(float realDt) {
  clock_.SetPhase(FramePhase::AdvanceTime);
  clock_.AdvanceWhilePaused(realDt);
  clock_.SetPhase(FramePhase::EndOfFrame);
  objects_.RunPendingDestroys();
  steps_.Merge();
  clock_.SetPhase(FramePhase::Render);
  systems_.ForEach([&](WorldSystem& s) { s.OnRender(*this); });
  clock_.SetPhase(FramePhase::Idle);
}

void World::Step(float realDt) {
  if (!(realDt >= 0.f) || !std::isfinite(realDt)) realDt = 0.f;

  // 1. Platform events: window and input (systems, then the app listeners), then focus
  // and pause changes.
  clock_.SetPhase(FramePhase::PlatformEvents);
  systems_.ForEach([&](WorldSystem& s) { s.OnPlatformEvents(*this); });
  for (AppListener* l : AppListeners()) l->OnFrameStart(*this);
  {
    auto events = std::move(pendingAppEvents_);
    pendingAppEvents_.clear();
    for (const AppEvent& e : events) {
      if (e.kind == AppEvent::Focus)
        DeliverFocus(e.value);
      else
        DeliverPause(e.value);
    }
  }

  // 2. Work posted from other threads, in order.
  clock_.SetPhase(FramePhase::MainThreadQueue);
  mainThread_.Drain();

  if (applicationPaused_) {
    StepWhilePaused(realDt);
    return;
  }

  // 3. Advance time: cap the frame, then scale it.
  clock_.SetPhase(FramePhase::AdvanceTime);
  clock_.Advance(realDt);

  // 4. First runs of everything switched on since the last update phase.
  clock_.SetPhase(FramePhase::FirstRuns);
  steps_.Merge();
  objects_.RunFirstRuns();
  steps_.Merge();

  // 5. Fixed steps due this frame (none at time scale 0): FixedUpdate, then physics.
  clock_.SetPhase(FramePhase::Physics);
  RunFixedSteps();

  // 6. Per-frame steps. The lists do not change shape during a phase: new behaviours wait
  // for the next merge, removals happen at the end of the frame.
  clock_.SetPhase(FramePhase::Update);
  const uint64_t frame = clock_.state().frameCount;
  steps_.RunUpdate(frame);

  // 7. Due routines, then due delayed calls, then delayed destroys.
  clock_.SetPhase(FramePhase::RoutinesAndInvokes);
  routines_.RunDue();
  invokes_.RunDue();
  objects_.RunDelayedDestroys();

  // 8. Tweens, animators, navigation agents.
  clock_.SetPhase(FramePhase::Animate);
  systems_.ForEach([&](WorldSystem& s) { s.OnAnimate(*this, clock_.state().deltaTime); });

  // 9. Late steps.
  clock_.SetPhase(FramePhase::LateUpdate);
  steps_.RunLateUpdate(frame);

  // 10. Removals at the safe point, then a requested scene load.
  clock_.SetPhase(FramePhase::EndOfFrame);
  objects_.RunPendingDestroys();
  scenes_.LoadRequested();
  steps_.Merge();

  // 11. Render (desktop backend only).
  clock_.SetPhase(FramePhase::Render);
  systems_.ForEach([&](WorldSystem& s) { s.OnRender(*this); });
  clock_.SetPhase(FramePhase::Idle);
}

// --- the static clock for game code ----------------------------------------------------

float Time::deltaTime() { return g_current ? g_current->time().deltaTime : 0.f; }
float Time::unscaledDeltaTime() { return g_current ? g_current->time().unscaledDeltaTime : 0.f; }
float Time::time() { return g_current ? static_cast<float>(g_current->time().time) : 0.f; }
float Time::unscaledTime() { return g_current ? static_cast<float>(g_current->time().unscaledTime) : 0.f; }
float Time::realtimeSinceStartup() {
  return g_current ? static_cast<float>(g_current->time().realtimeSinceStartup) : 0.f;
}
uint64_t Time::frameCount() { return g_current ? g_current->time().frameCount : 0; }
float Time::timeScale() { return g_current ? g_current->time().timeScale : 1.f; }
void Time::SetTimeScale(float scale) {
  if (g_current) g_current->SetTimeScale(scale);
}

}  // namespace engine
