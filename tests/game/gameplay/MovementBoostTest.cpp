/*
 * Tests the timed sprint boost, the button that earns it and the input component it acts on. A
 * video reward or a direct call activates the booster, which sets an override on TrailheadInputs,
 * and the next poll turns that override into sprint. The tests therefore step at least once
 * between a change and the check of the polled value. Boost length is measured with fixed steps,
 * and the start and end messages are counted in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/SpeedBooster.h"
#include "game/gameplay/SpeedBoosterReward.h"
#include "game/gameplay/Trailhead/TrailheadInputs.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Compared with whole log lines, so these have to match the booster's messages character for
// character.
constexpr char kStarted[] = "SpeedBooster: Sprint BOOST started for 30 seconds.";
constexpr char kEnded[] = "SpeedBooster: Sprint BOOST ended. Back to normal walk.";

// Counts exact matches, since the tests must tell one message from two, which Contains cannot do.
// Each comparison adds 0 or 1.
size_t Count(const CaptureSink& log, const std::string& line) {
  size_t n = 0;
  for (const LogLine& l : log.Lines()) n += l.text == line;
  return n;
}

struct BoostFixture {
  // The inputs are created before the booster, because the booster looks them up when it is
  // created.
  BoostFixture() {
    inputs = t->CreateGameObject("Player")->AddComponent<TrailheadInputs>();
    booster = t->CreateGameObject("SpeedBooster")->AddComponent<SpeedBooster>();
    t.Step(1);
  }
  // A quarter second is exact in binary, so 30 seconds are exactly 120 steps with no rounding
  // drift.
  TestWorld t{0.25f};
  TrailheadInputs* inputs;
  SpeedBooster* booster;
};

// The first boost starts at 0 s and would end at 30 s. The second starts at 10.25 s and so ends at
// 40.25 s, replacing the first wait without adding to it.
TEST(SpeedBooster, ASecondGrantTenSecondsLaterForcesSprintUntil30SecondsAfterIt) {
  BoostFixture f;
  EXPECT_EQ(SpeedBooster::Instance.Get(), f.booster);
  EXPECT_EQ(f.booster->inputs.Get(), f.inputs) << "looked up at creation";
  f.booster->ActivateBoost();
  f.t.Step(1);
  EXPECT_TRUE(f.inputs->sprint) << "without the sprint button";
  f.t.RunSeconds(10.f);
  f.booster->ActivateBoost();
  EXPECT_EQ(Count(f.t.log(), kStarted), 2u);
  // Reaches 39.75 s, well past the first boost's end and half a second before the second's. The
  // next second goes to 40.75 s.
  f.t.RunSeconds(29.5f);
  EXPECT_TRUE(f.inputs->sprint) << "the first boost's end never comes";
  EXPECT_EQ(Count(f.t.log(), kEnded), 0u);
  f.t.RunSeconds(1.f);
  EXPECT_FALSE(f.inputs->sprint);
  EXPECT_FALSE(f.inputs->sprintOverride);
  EXPECT_EQ(Count(f.t.log(), kEnded), 1u);
  EXPECT_FALSE(f.booster->boostRoutine.valid());

  // The button was not pressed until now, so the earlier sprint came from the override alone. With
  // the override cleared, the button decides again.
  Input::SetButton(InputSource::Script, "Sprint", true);
  f.t.Step(1);
  EXPECT_TRUE(f.inputs->sprint) << "the button again once the boost is over";
}

TEST(SpeedBooster, BoostWaitsInGameTime) {
  BoostFixture f;
  f.booster->ActivateBoost();
  f.t->SetTimeScale(0.f);
  // Twice the boost's length passes at time scale zero and uses up none of it. The 30.5 s after
  // that cover the whole boost with two steps to spare.
  f.t.RunSeconds(60.f);
  EXPECT_TRUE(f.inputs->sprint);
  f.t->SetTimeScale(1.f);
  f.t.RunSeconds(30.5f);
  EXPECT_FALSE(f.inputs->sprint);
}

// The instance is settled at creation: a second booster is marked for destruction at once and
// never replaces the first.
TEST(SpeedBooster, TheFirstBoosterKeepsTheInstance) {
  BoostFixture f;
  SpeedBooster* second = f.t->CreateGameObject("Second")->AddComponent<SpeedBooster>();
  EXPECT_EQ(SpeedBooster::Instance.Get(), f.booster);
  EXPECT_TRUE(second->gameObject().IsPendingDestroy());
  f.t.Step(1);
  // Destruction is completed by the following step. Only then is the instance empty and open to a
  // new booster.
  f.t->Destroy(&f.booster->gameObject());
  f.t.Step(1);
  EXPECT_FALSE(SpeedBooster::Instance);
  SpeedBooster* next = f.t->CreateGameObject("Next scene's")->AddComponent<SpeedBooster>();
  EXPECT_EQ(SpeedBooster::Instance.Get(), next) << "takes the place once the old one is gone";
}

// This world has no TrailheadInputs. The booster must return before it starts a wait or logs a
// start, so only the warning appears.
TEST(SpeedBooster, WithoutInputsItOnlyWarns) {
  TestWorld t{0.25f};
  SpeedBooster* booster = t->CreateGameObject("SpeedBooster")->AddComponent<SpeedBooster>();
  booster->ActivateBoost();
  EXPECT_TRUE(t.log().Contains("SpeedBooster: TrailheadInputs not assigned!"));
  EXPECT_FALSE(booster->boostRoutine.valid());
  EXPECT_EQ(Count(t.log(), kStarted), 0u);
}

TEST(SpeedBoosterReward, AsksForAVideoOnlyWithTheAdLayerAndInternet) {
  struct Case {
    bool ads;
    Device::Reachability net;
    bool asks;
  };
  const Case cases[] = {{true, Device::Reachability::ViaLocalNetwork, true},
                        {true, Device::Reachability::ViaCarrier, true},
                        {true, Device::Reachability::NotReachable, false},
                        {false, Device::Reachability::ViaLocalNetwork, false}};
  for (const Case& c : cases) {
    // Adds 10 when the ad layer exists, so that the number in a failure message identifies the
    // row.
    SCOPED_TRACE(static_cast<int>(c.net) + (c.ads ? 10 : 0));
    BoostFixture f;
    // Created before the reward button, which has its mediation reference as soon as it is added.
    // Without an ad layer that reference is expected to be null.
    Ads_Manager* ads = c.ads ? f.t->CreateGameObject("Ads")->AddComponent<Ads_Manager>() : nullptr;
    GameObject* img = f.t->CreateGameObject("BoostImg");
    auto* reward = f.t->CreateGameObject("SpeedBoosterButton")->AddComponent<SpeedBoosterReward>();
    reward->Img = img;
    EXPECT_EQ(reward->mediation.Get(), ads);
    Device::SetInternetReachability(c.net);
    reward->GrantReward();
    if (!c.asks) {
      if (ads) {
        EXPECT_FALSE(ads->pendingReward());
      }
      EXPECT_TRUE(img->activeSelf());
      continue;
    }
    ASSERT_TRUE(ads->pendingReward());
    EXPECT_TRUE(img->activeSelf()) << "nothing until the reward arrives";
    // The first call returns the stored callback and the second pair of parentheses runs it, in
    // place of a finished video. It reports true, hides the image and starts the boost.
    EXPECT_TRUE(ads->pendingReward()());
    EXPECT_FALSE(img->activeSelf());
    EXPECT_TRUE(f.inputs->sprintOverride);
    EXPECT_EQ(Count(f.t.log(), kStarted), 1u);
  }
}

// Values come in two ways: each step polls the axes and buttons, and the On... messages write
// directly. A message's value lasts until the next poll.
TEST(TrailheadInputs, PollsTheControlsAndTakesMessagesUntilTheNextPoll) {
  TestWorld t{0.02f};
  GameObject* go = t->CreateGameObject("Player");
  go->AddComponent<PlayerInput>();
  auto* in = go->AddComponent<TrailheadInputs>();
  Input::SetAxis(InputSource::Script, "Horizontal", 0.5f);
  Input::SetAxis(InputSource::Script, "Vertical", -1.f);
  Input::SetAxis(InputSource::Script, "Mouse X", 2.f);
  Input::SetAxis(InputSource::Script, "Mouse Y", 3.f);
  Input::SetButton(InputSource::Script, "Jump", true);
  t.Step(1);
  EXPECT_EQ(in->move, (Vector2{0.5f, -1.f}));
  EXPECT_EQ(in->look, (Vector2{2.f, -3.f})) << "Mouse Y turns the other way";
  EXPECT_TRUE(in->jump);
  EXPECT_FALSE(in->sprint);

  // An override that forces sprint off, the reverse of what the boost uses. It shows that the
  // override's value counts, not just its presence.
  in->sprintOverride = true;
  in->sprintOverrideValue = false;
  Input::SetButton(InputSource::Script, "Sprint", true);
  t.Step(1);
  EXPECT_FALSE(in->sprint) << "the override wins over the button";

  in->OnMove(InputValue(Vector2{0, 1}));
  in->OnJump(InputValue(false));
  // With this off, OnLook is ignored and look keeps the polled (2, -3).
  in->cursorInputForLook = false;
  in->OnLook(InputValue(Vector2{9, 9}));
  EXPECT_EQ(in->move, (Vector2{0, 1}));
  EXPECT_FALSE(in->jump);
  EXPECT_EQ(in->look, (Vector2{2.f, -3.f}));
  t.Step(1);
  EXPECT_EQ(in->move, (Vector2{0.5f, -1.f})) << "the poll overwrites";

  // The lock follows cursorLocked and not the direction of the focus change: losing focus with the
  // flag set locks the cursor, and gaining it with the flag cleared frees it.
  t->PostFocusChange(false);
  t.Step(1);
  EXPECT_EQ(Input::cursorLockState(), CursorLockMode::Locked);
  in->cursorLocked = false;
  t->PostFocusChange(true);
  t.Step(1);
  EXPECT_EQ(Input::cursorLockState(), CursorLockMode::None);
}

}  // namespace
