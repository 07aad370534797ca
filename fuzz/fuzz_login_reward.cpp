// The login reward's stored values ("Day", "FirstDay", "LastRewarded", the wallet "Cash") and
// the date: any of them, then a run of frames, claims, videos and clock changes, without a
// crash; a claim pays the day's coins once and stamps the clock; the wallet never shrinks.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/testing/TestWorld.h"
#include "fuzz/FuzzSupport.h"
#include "game/frontend/DailyReward7.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/gameplay/Constants.h"
#include "tests/support/LoginRewardPanel.h"

using namespace engine;

namespace {

int Cash() { return Constants::Getprefs(Constants::Cash); }
int Day() { return Constants::Getprefs("Day"); }

}  // namespace

// The first bytes set the clock and stored values, the rest choose actions. Each turn of the loop
// uses at least one byte for its choice, so the run ends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Declared before the world, so the fixed time is in place when the panel is built and outlasts
  // it.
  ScopedFixedClock clock(in.ConsumeIntegral<uint64_t>());
  testing::TestWorld t;
  MainMenuHandler::gameplayback = in.ConsumeBool();
  Constants::SetPref("Day", in.ConsumeIntegral<int32_t>());
  Constants::SetPref("FirstDay", in.ConsumeIntegral<int32_t>());
  Constants::SetPref(Constants::Cash, in.ConsumeIntegral<int32_t>());
  if (in.ConsumeBool()) Constants::SetPrefstring("LastRewarded", in.ConsumeRandomLengthString(32));
  DailyReward7* reward = testsupport::BuildLoginRewardPanel(t.world(), in.ConsumeIntegralInRange<int>(0, 7 * 86400));
  t.Step(1);

  while (in.remaining_bytes() > 0) {
    const int cashBefore = Cash();
    const int dayBefore = Day();
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
      case 0:
        t.Step(in.ConsumeIntegralInRange<int>(1, 3));
        // rfind from position 0 is a prefix test; the countdown after the quote is not checked.
        FUZZ_CHECK(reward->displayText->text() == "Claim Today's Reward!" ||
                   reward->displayText->text().rfind("Reward in \"", 0) == 0);
        break;
      case 1: {
        // Read before the claim, which may change it.
        const bool available = reward->canGetReward;
        reward->GetReward();
        // Looked up with the day before the claim, as a paid claim moves Day on. Without coins for
        // that day, the claim must still stamp the clock but leave Day and Cash alone.
        const auto coins = DailyReward7::CoinsForDay(dayBefore);
        if (available) {
          FUZZ_CHECK(Constants::Getprefstring("LastRewarded") == std::to_string(clock->NowTicks()));
          FUZZ_CHECK(Day() == (coins ? dayBefore + 1 : dayBefore));
          // Summed in a wider type so the check itself can't overflow. With 2147483600 in the
          // wallet and, say, 100 coins, the sum is 2147483700 and the expected wallet is
          // 2147483647.
          const long long paid = static_cast<long long>(cashBefore) + (coins ? *coins : 0);
          FUZZ_CHECK(Cash() == (paid > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : paid));
        } else {
          FUZZ_CHECK(Day() == dayBefore && Cash() == cashBefore);
        }
        break;
      }
      case 2:
        reward->DoubleIt();
        FUZZ_CHECK(Cash() >= cashBefore);
        break;
      case 3:
        reward->HandleShowResult();
        FUZZ_CHECK(Constants::Getprefstring("LastRewarded") == "0");
        break;
      case 4:
        // Steps go up to 400 days either way, so the clock can fall behind the last claim.
        clock->AdvanceSeconds(in.ConsumeIntegralInRange<int64_t>(-400LL * 86400, 400LL * 86400));
        break;
    }
    // Compared with the wallet before the action, not with zero, because the stored start value
    // may be negative.
    FUZZ_CHECK(Cash() >= cashBefore);
  }
  return 0;
}
