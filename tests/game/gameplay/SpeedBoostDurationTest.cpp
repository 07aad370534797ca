// The video speed boost in the real town: granted by the network's reward report (which
// arrives through the main-thread queue, before the frame's clock advances), it lasts its
// full 30 s of game time, also when the frame that brought the report was long.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/gameplay/SpeedBooster.h"
#include "game/gameplay/Trailhead/TrailheadInputs.h"
#include "tests/game/gameplay/RewardsSceneFixture.h"

using namespace engine;
using rewardstest::RewardScene;

TEST(SpeedBoostDuration, AVideoBoostLastsThirtySecondsAfterAShortOrALongFrame) {
  for (float firstDt : {1.f / 50.f, 0.3f}) {
    SCOPED_TRACE(firstDt);
    RewardScene f;
    // The booster's button, as its zone shows it.
    GameObject* button = f.hub->speedBoosterButton.Get();
    SpeedBooster* booster = SpeedBooster::Instance.Get();
    ASSERT_TRUE(button && booster && booster->inputs.Get());
    button->SetActive(true);
    ASSERT_EQ(booster->boostDuration, 30.f);
    TrailheadInputs* inputs = booster->inputs.Get();
    ASSERT_TRUE(f.ButtonNamed(button->name())->Click());
    ASSERT_EQ(f.VideosShown(), 1);
    f.driver.RaiseRewarded(MediationEventKind::ReceivedReward, f.ads->LovinRewarded);
    f.driver.RaiseRewarded(MediationEventKind::Hidden, f.ads->LovinRewarded);
    ASSERT_FALSE(inputs->sprintOverride) << "the report waits for the next frame";
    f.t->Step(firstDt);
    ASSERT_TRUE(inputs->sprintOverride);
    const double granted = f.t->time().time;
    double lastOn = granted;
    for (int i = 0; i < 2000 && inputs->sprintOverride; ++i) {
      lastOn = f.t->time().time;
      f.t.Step();
    }
    ASSERT_FALSE(inputs->sprintOverride);
    const double ended = f.t->time().time;
    EXPECT_GE(ended - granted + 1e-6, 30.0) << "boost lasted " << ended - granted << " s";
    EXPECT_LT(lastOn - granted + 1e-6, 30.0) << "a frame too long";
  }
}
