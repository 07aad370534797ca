/*
 * Supplies the current time through a replaceable process-wide clock and converts calendar dates
 * to ticks. Current reads the shared slot that Use fills and falls back to a SystemClock when the
 * slot is empty. ScopedFixedClock fills that slot on construction and empties it on destruction.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {

namespace {

std::shared_ptr<Clock>& Installed() {
  static std::shared_ptr<Clock> clock;
  return clock;
}

// Days from 0001-01-01 to the given date (Howard Hinnant's days-from-civil, shifted).
int64_t DaysFromYearOne(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March so that the leap day comes last; January and February belong to
  // the year before. For 1970-01-01, y becomes 1969, doy 306 and daysFromEpoch 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysFromEpoch = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return daysFromEpoch + 719162;  // 1970-01-01 is day 719162 after 0001-01-01
}

}  // namespace

const Clock& Clock::Current() {
  static const SystemClock system;
  const auto& installed = Installed();
  // A later Use may destroy the clock behind this reference, so fetch it again rather than keep
  // it.
  return installed ? *installed : static_cast<const Clock&>(system);
}

void Clock::Use(std::shared_ptr<Clock> clock) { Installed() = std::move(clock); }

uint64_t Clock::Ticks(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
  const int64_t days = DaysFromYearOne(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const int64_t seconds = days * 86400 + hour * 3600LL + minute * 60LL + second;
  return seconds < 0 ? 0 : static_cast<uint64_t>(seconds) * kTicksPerSecond;
}

uint64_t SystemClock::NowTicks() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const int64_t offsetSeconds = local.tm_gmtoff;
  const int64_t epochTicks = static_cast<int64_t>(Ticks(1970, 1, 1));
  // A tick is 100 ns, hence the division; at UTC+2 the offset adds 7200 s, or 72,000,000,000
  // ticks.
  const int64_t ticks = epochTicks + sinceEpoch / 100 + offsetSeconds * static_cast<int64_t>(kTicksPerSecond);
  return ticks < 0 ? 0 : static_cast<uint64_t>(ticks);
}

void FixedClock::AdvanceSeconds(int64_t seconds) {
  const uint64_t step = static_cast<uint64_t>(seconds < 0 ? -seconds : seconds) * kTicksPerSecond;
  // Comparing before the arithmetic makes the unsigned count stop at either end instead of
  // wrapping: a clock at 3 s moved back by 5 s lands on 0.
  if (seconds < 0)
    ticks_ = step > ticks_ ? 0 : ticks_ - step;
  else
    ticks_ = step > UINT64_MAX - ticks_ ? UINT64_MAX : ticks_ + step;
}

ScopedFixedClock::ScopedFixedClock(uint64_t ticks) : clock_(std::make_shared<FixedClock>(ticks)) {
  Clock::Use(clock_);
}

ScopedFixedClock::~ScopedFixedClock() { Clock::Use(nullptr); }

}  // namespace engine
