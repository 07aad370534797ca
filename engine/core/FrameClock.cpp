/*
 * Advances the frame clocks, then turns scaled time into fixed steps: call Advance, then
 * BeginFixedSteps once, then TakeFixedStep until it returns false, which leaves the remainder for
 * the next frame.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void FrameClock::SetTimeScale(float scale) {
  // Written as negations so that NaN, which fails every ordered comparison, is refused too.
  if (!(scale >= 0.f) || !(scale <= kMaxTimeScale)) {
    Log::Error("SetTimeScale: refused " + std::to_string(scale) + " (0 to " + std::to_string(kMaxTimeScale) + ")");
    return;
  }
  time_.timeScale = scale;
}

void FrameClock::Advance(float realDt) { AdvanceAt(realDt, time_.timeScale); }

void FrameClock::AdvanceWhilePaused(float realDt) { AdvanceAt(realDt, 0.f); }

void FrameClock::AdvanceAt(float realDt, float scale) {
  const float capped = std::min(realDt, TimeState::kMaxFrameTime);
  time_.unscaledDeltaTime = capped;
  time_.deltaTime = capped * scale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += capped;
  // Takes the uncapped time, so it runs ahead of unscaledTime after a long frame.
  time_.realtimeSinceStartup += realDt;
  ++time_.frameCount;
}

void FrameClock::BeginFixedSteps() {
  fixedBudget_ = std::min(fixedBudget_ + time_.deltaTime, double(kMaxFixedSteps * TimeState::kFixedDeltaTime));
}

bool FrameClock::TakeFixedStep() {
  if (fixedBudget_ + kEpsilon >= TimeState::kFixedDeltaTime) {
    fixedBudget_ -= TimeState::kFixedDeltaTime;
    time_.fixedTime += TimeState::kFixedDeltaTime;
    return true;
  }
  // The tolerance above can grant a step slightly early and leave a tiny negative.
  if (fixedBudget_ < 0) fixedBudget_ = 0;
  return false;
}

}  // namespace engine
