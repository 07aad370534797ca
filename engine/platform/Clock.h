#pragma once
// The wall clock, injectable: the only way game code reads the date. Time is local date and
// time as 100-nanosecond ticks since 0001-01-01 00:00 (the login reward stores that count).
#include <cstdint>
#include <memory>

namespace engine {

class Clock {
 public:
  static constexpr uint64_t kTicksPerSecond = 10'000'000;

  virtual ~Clock() = default;
  virtual uint64_t NowTicks() const = 0;

  // The installed clock; the system clock unless one was installed.
  static const Clock& Current();
  // nullptr puts the system clock back.
  static void Use(std::shared_ptr<Clock> clock);
  // Ticks of a calendar date and time (proleptic Gregorian; year 1 and up).
  static uint64_t Ticks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

// The machine's local time.
class SystemClock final : public Clock {
 public:
  uint64_t NowTicks() const override;
};

// A clock that only moves when told (tests, scripted runs).
class FixedClock final : public Clock {
 public:
  explicit FixedClock(uint64_t ticks = 0) : ticks_(ticks) {}
  uint64_t NowTicks() const override { return ticks_; }
  void Set(uint64_t ticks) { ticks_ = ticks; }
  // Negative seconds move it back (a clock set back by the user); it stops at 0.
  void AdvanceSeconds(int64_t seconds);

 private:
  uint64_t ticks_;
};

// Tests: installs a fixed clock for the scope and puts the system clock back after.
class ScopedFixedClock {
 public:
  explicit ScopedFixedClock(uint64_t ticks);
  ~ScopedFixedClock();
  ScopedFixedClock(const ScopedFixedClock&) = delete;
  ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
  FixedClock& clock() { return *clock_; }
  FixedClock* operator->() { return clock_.get(); }

 private:
  std::shared_ptr<FixedClock> clock_;
};

}  // namespace engine
