#pragma once
// The world's clock: frame time and time scale, the fixed-step budget of a frame, and the
// phase the frame is in (which decides the frame that work started now belongs to).
#include <cstdint>

#include "engine/core/Time.h"

namespace engine {

enum class FramePhase {
  Idle,
  PlatformEvents,
  MainThreadQueue,
  AdvanceTime,
  FirstRuns,
  Physics,
  Update,
  RoutinesAndInvokes,
  Animate,
  LateUpdate,
  EndOfFrame,
  Render
};

class FrameClock {
 public:
  static constexpr float kMaxTimeScale = 100.f;
  // Clock comparisons tolerate the rounding of summed frame times.
  static constexpr double kEpsilon = 1e-6;
  // A frame never runs more fixed steps than this; time beyond it is dropped.
  static constexpr int kMaxFixedSteps = 100;

  TimeState& state() { return time_; }
  const TimeState& state() const { return time_; }
  FramePhase phase() const { return phase_; }
  void SetPhase(FramePhase phase) { phase_ = phase; }

  // 0 to kMaxTimeScale; anything else is refused with an error.
  void SetTimeScale(float scale);
  // Caps the frame, scales it and counts the frame.
  void Advance(float realDt);
  // A frame of a paused application: real and unscaled time go on, game time stands still.
  void AdvanceWhilePaused(float realDt);
  // Fixed steps: Begin adds the frame's scaled time to the budget, each Take spends one
  // step of it (and moves the fixed clock).
  void BeginFixedSteps();
  bool TakeFixedStep();

  // The platform and queue phases run before the frame's time advances: what starts there
  // belongs to the frame about to be counted, and a wait begun there counts from that
  // frame's time, which is known only once the clock has advanced.
  bool BeforeAdvance() const {
    return phase_ == FramePhase::PlatformEvents || phase_ == FramePhase::MainThreadQueue;
  }
  uint64_t FrameInProgress() const { return time_.frameCount + (BeforeAdvance() ? 1 : 0); }
  // From the per-frame steps on, a component switched on is first stepped next frame.
  bool PastPerFrameSteps() const { return phase_ >= FramePhase::Update && phase_ <= FramePhase::Render; }

 private:
  // Caps the frame and moves game time by it at `scale` (0 while paused).
  void AdvanceAt(float realDt, float scale);

  TimeState time_;
  double fixedBudget_ = 0;
  FramePhase phase_ = FramePhase::Idle;
};

}  // namespace engine
