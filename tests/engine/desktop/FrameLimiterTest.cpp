// The window loop's frame limiter on a simulated clock, and which SDL video drivers the
// window refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/FrameLimiter.h"

namespace engine::desktop {
namespace {

using Clock = FrameLimiter::Clock;
using Seconds = std::chrono::duration<double>;

// Turns fractional seconds into whole clock ticks. The cast truncates, so simulated times can fall
// just short of the exact value, and comparisons on them need a small tolerance.
Clock::duration D(double seconds) { return std::chrono::duration_cast<Clock::duration>(Seconds(seconds)); }

// A loop of frames: `work` seconds of update and draw (50 ms for frame `slowFrame`), then a
// swap that returns after `swap` seconds (or at the next display refresh when `syncHz` is
// set), then the limiter's wait. Returns the start time of every frame.
std::vector<Clock::time_point> Loop(FrameLimiter& limiter, double seconds, double work, double swap,
                                    double syncHz = 0, size_t slowFrame = SIZE_MAX) {
  std::vector<Clock::time_point> starts;
  Clock::time_point t{};
  const Clock::time_point end = t + D(seconds);
  while (t < end) {
    starts.push_back(t);
    // The start was pushed just above, so size() - 1 is the index of the current frame. The
    // default SIZE_MAX matches no frame.
    t += D(starts.size() - 1 == slowFrame ? 0.05 : work);
    if (syncHz > 0) {
      const double period = 1.0 / syncHz;
      const double now = Seconds(t.time_since_epoch()).count();
      // Moves to the first refresh strictly after now. At 60 Hz a frame that finishes its work at
      // 2 ms returns from the swap at 16.67 ms. The `swap` argument has no effect in this branch.
      t = Clock::time_point(D((static_cast<long>(now / period) + 1) * period));
    } else {
      t += D(swap);
    }
    // The limiter is given the time after the swap and returns how long to wait. Adding that to t
    // replaces sleeping, so seconds of simulated frames take no real time.
    t += limiter.AfterSwap(t);
  }
  return starts;
}

// Average frames per second with the first `skip` intervals left out, so start-up frames do not
// affect it. The early return also keeps the unsigned subtraction from wrapping when there are too
// few frames.
double Rate(const std::vector<Clock::time_point>& starts, size_t skip = 60) {
  if (starts.size() <= skip + 1) return 0;
  return static_cast<double>(starts.size() - 1 - skip) / Seconds(starts.back() - starts[skip]).count();
}

TEST(FrameLimiter, HoldsTheLoopToTheDisplayOrSixtyFramesASecond) {
  struct Case {
    const char* what;
    bool vsync;
    double refreshHz, work, swap, syncHz;
    double expectedRate;
    bool limiting;
  };
  const Case cases[] = {
      {"synced swaps at 60 Hz: nothing added", true, 60, 0.002, 0, 60, 60, false},
      {"synced swaps at 144 Hz are not capped at 60", true, 144, 0.002, 0, 144, 144, false},
      {"swap interval accepted but swaps return at once", true, 60, 0.001, 0.0002, 0, 60, true},
      {"unknown refresh rate, swaps return at once", true, 0, 0.001, 0.0002, 0, 60, true},
      {"swap interval refused", false, 60, 0.001, 0.0002, 0, 60, true},
      {"no sync on a 50 Hz display", false, 50, 0.001, 0.0002, 0, 50, true},
      {"frames slower than the cap are not held back", false, 60, 0.025, 0.0002, 0, 1 / 0.0252, true},
  };
  for (const Case& c : cases) {
    // A new limiter for each case, as it carries state from frame to frame. The slow case runs
    // 0.025 + 0.0002 s per frame, about 39.7 a second: limiting() is true there although the cap
    // adds no wait.
    FrameLimiter limiter(c.vsync, c.refreshHz);
    const auto starts = Loop(limiter, 3, c.work, c.swap, c.syncHz);
    EXPECT_NEAR(Rate(starts), c.expectedRate, c.expectedRate * 0.01) << c.what;
    EXPECT_EQ(limiter.limiting(), c.limiting) << c.what;
  }
}

TEST(FrameLimiter, ALateFrameDoesNotMakeTheNextOnesHurry) {
  FrameLimiter limiter(false, 60);
  // Frame 60 takes about 50 ms, roughly three periods. A limiter that held to its original
  // schedule would then let the next frames through after 1.2 ms each to catch up; instead each
  // gap must still be a full period.
  const auto starts = Loop(limiter, 2, 0.001, 0.0002, 0, 60);
  for (size_t i = 1; i < starts.size(); ++i)
    EXPECT_GE(Seconds(starts[i] - starts[i - 1]).count(), 1 / 60.0 - 1e-6) << "frame " << i;
}

TEST(DesktopWindow, RefusesDriversThatShowNothingUnlessAskedByName) {
  struct Case {
    const char* driver;
    const char* requested;
    bool refused;
  };
  // The request is a comma-separated list matched by whole names: "x11,dummy" admits dummy, but
  // "offscreenx" does not admit offscreen. A driver that does show a window is accepted even when
  // another was requested.
  for (const Case& c : {Case{"x11", "", false}, Case{"wayland", "", false}, Case{"offscreen", "", true},
                        Case{"dummy", "", true}, Case{"evdev", "", true}, Case{"offscreen", "x11", true},
                        Case{"offscreen", "offscreen", false}, Case{"dummy", "x11,dummy", false},
                        Case{"offscreen", "offscreenx", true}, Case{"x11", "offscreen", false}})
    EXPECT_EQ(DesktopApp::RefusesVideoDriver(c.driver, c.requested), c.refused)
        << c.driver << " / '" << c.requested << "'";
}

}  // namespace
}  // namespace engine::desktop
