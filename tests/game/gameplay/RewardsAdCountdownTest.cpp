// The gameplay ad countdown against game time, in a bare world and in the gameplay scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "game/ads/RemoteConfigurationSetting.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/RepeatUITimer.h"
#include "tests/game/gameplay/RewardsSceneFixture.h"

using namespace engine;
using rewardstest::RewardScene;

namespace {

// Compares whole lines and counts repeats, so a test can tell a message logged once from one
// logged twice.
size_t Count(CaptureSink& log, const std::string& line) {
  size_t n = 0;
  for (const LogLine& l : log.Lines()) n += l.text == line;
  return n;
}
constexpr char kWarning[] = "TIMERRRR SHOWWW";
constexpr char kFinished[] = "\u23f1 Timer Finished - Calling Function!";

// A timer in a world without the scene. The default frame of 0.25 s has an exact binary value, so
// sums of steps can be compared with == and no tolerance.
struct Countdown {
  explicit Countdown(float interval = 60.f, float dt = 0.25f) : t(dt) {
    // The timer takes its interval while it is being added, so the setting has to be in place
    // before AddComponent. It goes back to 60 right after, which keeps this static value from
    // leaking into other tests.
    RemoteConfigurationSetting::GamePlayAdTime = interval;
    GameObject* go = t->CreateGameObject("AdCountdown");
    timer = go->AddComponent<RepeatUITimer>();
    RemoteConfigurationSetting::GamePlayAdTime = 60.f;
    bg = t->CreateGameObject("AdTimerPanel");
    bg->SetActive(false);
    timer->AdTimerBg = bg;
    timer->timerText = t->CreateGameObject("AdTimerText")->AddComponent<Text>();
    extra = t->CreateGameObject("CompleteExtra");
    // The second entry is an empty handle, so the timer also meets a gap in its list.
    timer->completePanel = {extra, Handle<GameObject>()};
  }
  std::string text() const { return timer->timerText->text(); }
  engine::testing::TestWorld t;
  RepeatUITimer* timer;
  GameObject* bg;
  GameObject* extra;
};

}  // namespace

TEST(RewardsAdCountdown, CountsGameTimeWarnsOnceAndStartsAgain) {
  Countdown c(20.f);
  EXPECT_EQ(c.timer->timerDuration, 20.f) << "the interval comes from the switch table";
  c.t.Step(1);
  // 20 - 0.25 leaves 19.75 s, and the text drops the fraction.
  EXPECT_EQ(c.text(), "00:19");
  EXPECT_FALSE(c.extra->activeSelf());
  c.t.RunSeconds(9.5f);  // 10.25 s left
  EXPECT_FALSE(c.bg->activeSelf());
  c.t.Step(1);  // 10 s left
  EXPECT_TRUE(c.bg->activeSelf());
  EXPECT_EQ(Count(c.t.log(), kWarning), 1u);
  c.t->SetTimeScale(0.f);
  c.t.RunSeconds(100.f);
  EXPECT_EQ(c.text(), "00:10") << "frozen while paused";
  EXPECT_FLOAT_EQ(c.timer->timeLeft(), 10.f);
  c.t->SetTimeScale(1.f);
  // 39 steps of 0.25 s take 10 s down to 0.25 s, which already reads 00:00 although the cycle is
  // still running.
  c.t.RunSeconds(9.75f);
  EXPECT_EQ(c.text(), "00:00");
  EXPECT_EQ(Count(c.t.log(), kWarning), 1u) << "once per cycle";
  c.t.Step(1);  // the last counting step reaches 0
  EXPECT_EQ(c.timer->timeLeft(), 0.f);
  EXPECT_EQ(c.text(), "00:00");
  EXPECT_EQ(Count(c.t.log(), kFinished), 0u);
  // Reaching zero and finishing are two separate steps. This one logs the finish, starts a new
  // cycle and counts its first frame: 20 - 0.25 = 19.75.
  c.t.Step(1);
  EXPECT_EQ(Count(c.t.log(), kFinished), 1u);
  EXPECT_FALSE(c.bg->activeSelf()) << "the new cycle hides the warning and arms it again";
  EXPECT_EQ(c.text(), "00:19") << "the next cycle counts in the same step";
  // 19.75 - 10 leaves 9.75 s, past the 10 s mark, so the second cycle has given its own warning.
  c.t.RunSeconds(10.f);
  EXPECT_EQ(Count(c.t.log(), kWarning), 2u);
}

TEST(RewardsAdCountdown, TheTextShowsWholeMinutesAndSeconds) {
  struct Case {
    float left;
    const char* text;
  };
  // For 75.5 the cycle starts at 75.75, one frame takes it to 75.5, and that reads as 1 minute and
  // 15 whole seconds.
  for (const Case k : {Case{75.5f, "01:15"}, Case{9.99f, "00:09"}, Case{0.f, "00:00"}}) {
    // A cycle of left + one frame shows `left` after its first step.
    Countdown c(k.left + 0.25f);
    c.t.Step(1);
    EXPECT_EQ(c.text(), std::string(k.text)) << k.left;
  }
}

TEST(RewardsAdCountdown, AnIntervalNotAboveZeroFallsBackToAMinute) {
  Countdown c(0.f);
  c.t.Step(1);
  EXPECT_EQ(c.timer->timerDuration, 60.f);
  EXPECT_EQ(c.text(), "00:59");
}

TEST(RewardsAdCountdown, PanelButtonsRestartTheCycleAndAskForOneInterstitial) {
  RewardScene f(0);
  RepeatUITimer* timer = f.Named("AdCountdown")->GetComponent<RepeatUITimer>();
  ASSERT_TRUE(timer);
  // 51 of 60 seconds leave about 9, inside the last ten, so the panel with the buttons is up.
  f.t.RunSeconds(51.f);
  ASSERT_TRUE(timer->AdTimerBg->activeSelf());
  const int asked = f.InterstitialsAsked();
  ASSERT_TRUE(f.ButtonNamed("AdCloseButton")->Click());
  EXPECT_EQ(f.InterstitialsAsked() - asked, 1);
  EXPECT_FALSE(timer->AdTimerBg->activeSelf());
  EXPECT_TRUE(f.t.log().Contains("\U0001f4a5 Function Called after 60 sec!"));
  // The closed cycle had about 9 s left and would have ended within these 15 s. The new one still
  // has about 45 s.
  f.t.RunSeconds(15.f);
  EXPECT_EQ(f.InterstitialsAsked() - asked, 1) << "the abandoned cycle never ends";
  EXPECT_GT(timer->timeLeft(), 40.f);

  f.t.RunSeconds(36.f);  // warning again
  ASSERT_TRUE(f.ButtonNamed("AdCoinsButton")->Click());
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 100);
  EXPECT_GT(timer->timeLeft(), 59.f);

  f.t.RunSeconds(51.f);
  ASSERT_TRUE(f.ButtonNamed("AdDoubleButton")->Click());
  EXPECT_FALSE(timer->AdTimerBg->activeSelf());
  // The click alone leaves the count running. The new cycle starts with the reward, not with the
  // request.
  const float left = timer->timeLeft();
  EXPECT_LT(left, 10.f) << "the cycle counts on while the video is asked for";
  f.Reward();
  // 100 from the coins button, paid without a video, plus 200 from the rewarded one.
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 300);
  EXPECT_GT(timer->timeLeft(), 59.f);
}

TEST(RewardsAdCountdown, TheEndOfACycleAsksForAnInterstitialEvenWithGameplayAdsOff) {
  // The switch is static and outlives the test. A destructor puts it back even when an ASSERT
  // leaves the test early.
  struct Restore {
    ~Restore() { RemoteConfigurationSetting::IsGamePlayAds = true; }
  } restore;
  RemoteConfigurationSetting::IsGamePlayAds = false;
  RewardScene f(0);
  const int asked = f.InterstitialsAsked();
  ASSERT_TRUE(f.t.RunUntil([&] { return f.t.log().Contains(kFinished); }, 62.f));
  EXPECT_EQ(f.InterstitialsAsked() - asked, 1);
  f.t.RunSeconds(51.f);
  ASSERT_TRUE(f.ButtonNamed("AdCloseButton")->Click());
  EXPECT_EQ(f.InterstitialsAsked() - asked, 1) << "the close button asks only with gameplay ads on";
}
