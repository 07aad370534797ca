#pragma once
// Keeps the window loop from drawing faster than the display. With vertical sync the swap
// itself waits for the display; where the driver gives none (a virtual X server, software
// GL, some drivers while the window is hidden) swaps return at once, and the limiter waits
// out the rest of each frame at no more than 60 frames a second (or the display's refresh
// rate, when that is lower).
//
// Vertical sync is taken as working until the swaps say otherwise: once the average time
// from swap to swap over a run of frames is well under one refresh period, the limiter
// starts and stays on.
#include <chrono>

namespace engine::desktop {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kMaxRate = 60.0;
  static constexpr int kProbeFrames = 30;

  // `vsync`: the driver accepted swap interval 1. `refreshHz`: the display's refresh rate, 0
  // when unknown (taken as 60).
  FrameLimiter(bool vsync, double refreshHz);

  // Called right after each swap; returns how long to wait before the next frame starts.
  Clock::duration AfterSwap(Clock::time_point now);
  bool limiting() const { return limiting_; }
  double rate() const { return rate_; }

 private:
  double refresh_;
  double rate_;
  bool limiting_;
  Clock::duration period_;
  Clock::time_point lastSwap_{}, next_{};
  bool started_ = false;
  int probed_ = 0;
  Clock::duration probeSum_{};
};

}  // namespace engine::desktop
