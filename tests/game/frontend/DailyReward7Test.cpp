/*
 * Runs the seven-day login reward panel against a fixed clock, so that a wait of a day passes by
 * moving the clock. A test creates the fixture, writes any stored state it needs and then calls
 * Build, which makes the panel and runs its first frame. GetReward pays by the stored day and
 * stamps the current ticks; the panel compares that stamp with the clock on a later frame, so a
 * clock change shows only after a Step. The last test checks the tick arithmetic that the stamps
 * rest on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Clock.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/DailyReward7.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/UiPopAnimation.h"
#include "game/gameplay/Constants.h"
#include "tests/support/LoginRewardPanel.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// One day in seconds, 24 times 3600.
constexpr int kWait = 86400;

// A login reward panel with seven day buttons (claimed mark first) against a fixed clock at
// 2027-03-10 10:00:00.
struct RewardFixture {
  explicit RewardFixture(bool firstRun = true) : clock(Clock::Ticks(2027, 3, 10, 10, 0, 0)) {
    MainMenuHandler::gameplayback = false;
    // A stored FirstDay makes the launch count as a later one. On a first launch the panel writes
    // it itself.
    if (!firstRun) Constants::SetPref("FirstDay", 1);
  }
  // Kept apart from the constructor so that a test can store Day and LastRewarded before the panel
  // reads them in its first frame.
  void Build() {
    reward = testsupport::BuildLoginRewardPanel(t.world(), kWait);
    t.Step(1);
  }
  Button& DayButton(int i) { return *reward->rewardButton[static_cast<size_t>(i)]; }
  bool Marked(int i) { return DayButton(i).transform().GetChild(0)->gameObject().activeSelf(); }
  int Cash() { return Constants::Getprefs(Constants::Cash); }
  int Day() { return Constants::Getprefs("Day"); }

  // Declared before the world, so the fixed time is in place when the world is built and is still
  // there while the world is destroyed.
  ScopedFixedClock clock;
  TestWorld t;
  DailyReward7* reward = nullptr;
};

}  // namespace

TEST(DailyReward7, FirstLaunchOpensWithDayOneAvailableAndTheClaimPaysFifty) {
  RewardFixture f;
  f.Build();
  EXPECT_EQ(Constants::Getprefs("FirstDay"), 1);
  EXPECT_EQ(Constants::Getprefstring("LastRewarded"), "0");
  EXPECT_TRUE(f.reward->DailyRewardPanel->activeSelf());
  EXPECT_EQ(f.reward->displayText->text(), "Claim Today's Reward!");
  EXPECT_TRUE(f.DayButton(0).interactable());
  EXPECT_TRUE(f.DayButton(0).GetComponent<UiPopAnimation>()->enabled());

  f.reward->GetReward();
  EXPECT_EQ(f.Cash(), 50);
  EXPECT_EQ(f.Day(), 1);
  EXPECT_EQ(f.reward->rewardText->text(), "50 Coins");
  EXPECT_EQ(f.reward->rewardText2->text(), "YOU GOT YOUR DAY 1 REWARD");
  EXPECT_TRUE(f.reward->RewardPopup->activeSelf());
  EXPECT_TRUE(f.reward->ClaimNextBtn->activeSelf());
  EXPECT_TRUE(f.Marked(0));
  EXPECT_FALSE(f.DayButton(0).enabled());
  EXPECT_EQ(Constants::Getprefstring("LastRewarded"), std::to_string(f.clock->NowTicks()));

  f.reward->DoubleIt();  // the double-reward video's grant
  // The grant pays the day's amount a second time: 50 from the claim and 50 more make 100.
  EXPECT_EQ(f.Cash(), 100);
  EXPECT_FALSE(f.reward->DailyRewardPanel->activeSelf());
  EXPECT_FALSE(f.reward->RewardPopup->activeSelf());
}

TEST(DailyReward7, WaitCountdownAndTheNextDay) {
  RewardFixture f;
  f.Build();
  f.reward->GetReward();
  // One second after the claim 86400 - 1 = 86399 seconds are left, which reads as 23h 59m 59s.
  // Taking off 23 hours, or 82800 seconds, leaves the 3599 checked below.
  f.clock->AdvanceSeconds(1);
  f.t.Step(1);
  EXPECT_EQ(f.reward->displayText->text(), "Reward in \"23h 59m 59s\"");
  EXPECT_FLOAT_EQ(f.reward->secondsLeft, 3599.f) << "the countdown takes the hours off the field";
  EXPECT_FALSE(f.DayButton(1).interactable());
  EXPECT_TRUE(f.reward->Cross->activeSelf());
  EXPECT_FALSE(f.reward->Claim->activeSelf());

  f.reward->GetReward();  // while the wait runs: nothing paid, stamp kept
  EXPECT_EQ(f.Cash(), 50);
  EXPECT_EQ(f.Day(), 1);

  f.clock->AdvanceSeconds(kWait);  // the wait is over: the next day comes alive
  f.t.Step(1);
  EXPECT_EQ(f.reward->displayText->text(), "Claim Today's Reward!");
  EXPECT_TRUE(f.DayButton(1).interactable());
  EXPECT_FALSE(f.reward->ClaimNextBtn->activeSelf());
  f.reward->GetReward();
  EXPECT_EQ(f.Cash(), 150);
  EXPECT_EQ(f.Day(), 2);
}

TEST(DailyReward7, CountdownText) {
  // In the second row 3725.4 seconds give 1 hour, leaving 125.4, then 2 minutes and 5.4 seconds,
  // shown as 05. In the third row 59.6 rounds to 60 without carrying into the minutes.
  const struct {
    float left;
    const char* text;
    float rest;  // what is left once the hours are taken off
  } cases[] = {{86399.f, "Reward in \"23h 59m 59s\"", 3599.f},
               {3600.f + 120.f + 5.4f, "Reward in \"01h 02m 05s\"", 125.4f},
               {59.6f, "Reward in \"00h 00m 60s\"", 59.6f},
               {0.f, "Reward in \"00h 00m 00s\"", 0.f}};
  for (const auto& c : cases) {
    // CountdownText changes its argument, so it gets a copy, which is then compared with the
    // expected rest.
    float left = c.left;
    EXPECT_EQ(DailyReward7::CountdownText(left), c.text) << c.left;
    EXPECT_NEAR(left, c.rest, 1e-3f) << c.left;
  }
}

TEST(DailyReward7, SevenClaimsPayTheTableThenOnlyRestamp) {
  RewardFixture f;
  f.Build();
  const int table[] = {50, 100, 120, 150, 200, 250, 500};
  int total = 0;
  for (int day = 0; day < 7; ++day) {
    // The frame has to come before the claim, since it is what makes the panel notice that the
    // wait is over.
    f.t.Step(1);
    ASSERT_TRUE(f.reward->canGetReward) << day;
    f.reward->GetReward();
    total += table[day];
    EXPECT_EQ(f.Cash(), total) << day;
    // One second past the wait, after the seventh claim too, so that the eighth call below is not
    // refused merely for being early.
    f.clock->AdvanceSeconds(kWait + 1);
  }
  EXPECT_EQ(total, 1370);
  EXPECT_EQ(f.Day(), 7);
  f.t.Step(1);
  const std::string stampBefore = Constants::Getprefstring("LastRewarded");
  f.reward->GetReward();  // past the table: nothing paid, only a new stamp
  EXPECT_EQ(f.Cash(), 1370);
  EXPECT_EQ(f.Day(), 7);
  EXPECT_NE(Constants::Getprefstring("LastRewarded"), stampBefore);
}

TEST(DailyReward7, ClockSetBackOrSkipVideoMakesTheRewardAvailable) {
  RewardFixture f;
  f.Build();
  f.reward->GetReward();
  f.clock->AdvanceSeconds(-60);  // before the stamp: the difference wraps
  f.t.Step(1);
  EXPECT_TRUE(f.reward->canGetReward);

  // The clock is now 60 seconds past the first stamp, well inside the wait. The claim still goes
  // through because no frame has run since the reward became available, and it leaves a new stamp.
  f.clock->AdvanceSeconds(120);
  f.reward->GetReward();
  f.t.Step(1);
  EXPECT_FALSE(f.reward->canGetReward);
  // The grant sets the stamp back to 0, which puts the last claim so far in the past that the next
  // frame finds the wait over.
  f.reward->HandleShowResult();  // the skip-the-wait video's grant
  EXPECT_EQ(Constants::Getprefstring("LastRewarded"), "0");
  EXPECT_TRUE(f.reward->Claim->activeSelf());
  f.t.Step(1);
  EXPECT_TRUE(f.reward->canGetReward);
}

TEST(DailyReward7, LaterLaunchRestoresMarksAndStaysClosedAfterGameplay) {
  RewardFixture f(false);
  Constants::SetPref("Day", 1);
  Constants::SetPrefstring("LastRewarded", std::to_string(f.clock->NowTicks()));
  MainMenuHandler::gameplayback = true;
  f.Build();
  EXPECT_FALSE(f.reward->DailyRewardPanel->activeSelf()) << "back from gameplay: not opened by itself";
  EXPECT_TRUE(f.reward->ClaimNextBtn->activeSelf()) << "day 1 with the wait running offers the skip video";
  EXPECT_TRUE(f.Marked(0));
  EXPECT_FALSE(f.Marked(1));
  EXPECT_FALSE(f.reward->canGetReward);
  // The flag is static and outlives the fixture, so it is put back by hand.
  MainMenuHandler::gameplayback = false;
}

TEST(DailyReward7, UnreadableStampCountsAsNeverClaimed) {
  RewardFixture f(false);
  // The text starts with digits but does not end with them, so it is rejected as a whole and not
  // read as 12.
  Constants::SetPrefstring("LastRewarded", "12ab");
  f.Build();
  EXPECT_TRUE(f.t.log().Contains("LastRewarded '12ab' is not a tick count; taken as 0"));
  EXPECT_TRUE(f.reward->canGetReward);
}

TEST(Clock, TicksCountFromYearOneAndTheFixedClockMovesOnlyWhenTold) {
  EXPECT_EQ(Clock::Ticks(1, 1, 1), 0u);
  // From year 1 to 1970 there are 719162 days, or 62135596800 seconds, at ten million ticks each.
  EXPECT_EQ(Clock::Ticks(1970, 1, 1), 621355968000000000ull);
  EXPECT_EQ(Clock::Ticks(2000, 3, 1) - Clock::Ticks(2000, 2, 28), 2ull * 86400 * Clock::kTicksPerSecond)
      << "2000 is a leap year";
  FixedClock c(5 * Clock::kTicksPerSecond);
  // Going back 10 seconds from 5 stops at 0. Ticks are unsigned, so without that stop the value
  // would wrap to a huge time.
  c.AdvanceSeconds(-10);
  EXPECT_EQ(c.NowTicks(), 0u) << "stops at the start of year 1";
  c.AdvanceSeconds(3);
  EXPECT_EQ(c.NowTicks(), 3 * Clock::kTicksPerSecond);
  EXPECT_GT(SystemClock().NowTicks(), Clock::Ticks(2020, 1, 1));
}
