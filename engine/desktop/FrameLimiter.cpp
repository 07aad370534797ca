#include "engine/desktop/FrameLimiter.h"

#include <algorithm>

namespace engine::desktop {

FrameLimiter::FrameLimiter(bool vsync, double refreshHz)
    : refresh_(refreshHz > 0 ? refreshHz : kMaxRate),
      rate_(std::min(kMaxRate, refresh_)),
      limiting_(!vsync),
      period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_))) {}

FrameLimiter::Clock::duration FrameLimiter::AfterSwap(Clock::time_point now) {
  if (!started_) {
    started_ = true;
    next_ = now;
  } else if (!limiting_) {
    probeSum_ += now - lastSwap_;
    if (++probed_ == kProbeFrames) {
      const double average = std::chrono::duration<double>(probeSum_).count() / probed_;
      probed_ = 0;
      probeSum_ = {};
      // A synced swap takes about one refresh period; much less means the driver does not wait.
      if (average < 0.7 / refresh_) {
        limiting_ = true;
        next_ = now;
      }
    }
  }
  lastSwap_ = now;
  if (!limiting_) return Clock::duration::zero();
  // Frames keep a steady schedule; a frame that ran late starts the schedule again rather
  // than letting the next ones hurry to catch up.
  next_ += period_;
  if (next_ < now) next_ = now;
  return next_ - now;
}

}  // namespace engine::desktop
