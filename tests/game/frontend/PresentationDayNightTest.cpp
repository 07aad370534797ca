/*
 * Steps a day and night cycle with a sun light, and a separate skybox rotation, and checks the
 * render settings they leave behind. The fixture's timer drives a blend between day (0) and night
 * (1), and the sun, the sky exposure, the ambient light, the sky swap and the sunset and sunrise
 * events all follow that blend. RenderSettings is shared by the whole process, so it is reset
 * around each test. Most tests use quarter-second steps, whose sums are exact in binary, so that
 * limits can be tested on the very frame they are reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/Presentation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/detail/gl/GlSceneRenderer.h"
#include "engine/testing/TestWorld.h"
#include "game/frontend/DayNightManager.h"
#include "game/frontend/SkyboxChanger.h"

using namespace engine;
using engine::testing::TestWorld;
using OakhollowSystem::DayNightManager;

namespace {

// A quarter-second step adds up exactly, so the timer hits the named seconds on the dot.
struct SkyFixture {
  explicit SkyFixture(float step = 0.25f) : t(step) {
    RenderSettings::Reset();
    sun = t->CreateGameObject("Sun")->AddComponent<Light>();
    cycle = content::AddDayNightCycle(t.world(), sun);
    // The handlers capture the fixture's address, so the fixture must stay where it is while the
    // world runs.
    cycle->EventToInvokeWhenSunSet = {[this] { ++sunsets; }};
    cycle->EventToInvokeWhenSunRise = {[this] { ++sunrises; }};
  }
  ~SkyFixture() { RenderSettings::Reset(); }
  // Steps until the timer reads `seconds`.
  void RunTo(float seconds) {
    while (cycle->dayNightTimer < seconds) t.Step();
  }
  TestWorld t;
  Light* sun = nullptr;
  DayNightManager* cycle = nullptr;
  int sunsets = 0, sunrises = 0;
};

}  // namespace

TEST(DayNight, TheBlendIsATriangleWaveDrivingTheSun) {
  SkyFixture f;
  struct Case {
    float at, blend, sun;
  };
  // The blend rises over 40 seconds and falls over the next 40, and the sun is 1.6 - 1.35 * blend.
  // At 10 seconds the blend is 0.25 and the sun 1.2625. Times must ascend, since RunTo only moves
  // forward.
  const Case cases[] = {{10, 0.25f, 1.2625f}, {20, 0.5f, 0.925f}, {40, 1.f, 0.25f},
                        {60, 0.5f, 0.925f},   {80, 0.f, 1.6f},    {90, 0.25f, 1.2625f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    f.RunTo(c.at);
    ASSERT_FLOAT_EQ(f.cycle->dayNightTimer, c.at);
    EXPECT_NEAR(f.cycle->nightBlend, c.blend, 1e-5f);
    EXPECT_NEAR(f.sun->intensity, c.sun, 1e-5f);
  }
}

TEST(DayNight, TheTimerKeepsTimeInLongPlay) {
  SkyFixture f(1.f / 60.f);
  // This is the first of the 216000 frames; the loop below adds the other 215999 by calling
  // UpdateCycle directly, without stepping the whole world.
  f.t.Step();
  const double dt = f.t.dt();
  // An hour at 60 frames a second: a float sum falls seconds behind.
  for (int i = 1; i < 60 * 60 * 60; ++i) f.cycle->UpdateCycle();
  EXPECT_NEAR(f.cycle->dayNightTimer, 216000 * dt, 1e-6);
  // Six days in, a frame still moves the timer and the blend.
  f.cycle->dayNightTimer = 6 * 24 * 3600 + 10;
  // Six days are 6480 whole cycles of 80 seconds, so the timer is 10 seconds into a cycle and the
  // blend is rising. This update comes before the blend is sampled, which is why 61 frames are
  // counted in the timer and 60 in the blend.
  f.cycle->UpdateCycle();
  const float blend = f.cycle->nightBlend;
  for (int i = 0; i < 60; ++i) f.cycle->UpdateCycle();
  EXPECT_NEAR(f.cycle->dayNightTimer, 6 * 24 * 3600 + 10 + 61 * dt, 1e-6);
  EXPECT_NEAR(f.cycle->nightBlend - blend, 1.f / 40.f, 1e-4f) << "one second of a 40 s half-cycle";
}

TEST(DayNight, StartsAtFullDayOnTheDaySky) {
  SkyFixture f;
  // Wrong values on purpose, so that the first frame has to set both the sun and the ambient
  // intensity.
  f.sun->intensity = 0.f;
  RenderSettings::SetAmbientIntensity(0.3f);
  f.t.Step();
  EXPECT_EQ(RenderSettings::skybox(), f.cycle->daySkyboxMaterial);
  EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 1.f);
  // The first frame already moves the timer by 0.25 seconds, which lowers the sun by about 0.0084,
  // so the tolerance has to be wider than that.
  EXPECT_NEAR(f.sun->intensity, 1.6f, 0.01f);
  EXPECT_FALSE(f.cycle->isDark);
}

TEST(DayNight, HalfBlendCountsAsDayForTheSwapsAndEvents) {
  SkyFixture f;
  f.RunTo(20.f);
  EXPECT_EQ(f.sunsets, 0) << "exactly 0.5 is still day";
  EXPECT_EQ(RenderSettings::skybox(), f.cycle->daySkyboxMaterial);
  // At 20.25 seconds the blend is 0.50625, the first value above one half.
  f.t.Step();
  EXPECT_EQ(f.sunsets, 1);
  EXPECT_TRUE(f.cycle->isDark);
  EXPECT_EQ(RenderSettings::skybox(), f.cycle->nightSkyboxMaterial);
  // At 59.75 seconds the blend is still 0.50625 on its way down; the next frame reaches exactly
  // 0.5.
  f.RunTo(59.75f);
  EXPECT_EQ(f.sunrises, 0);
  f.t.Step();
  EXPECT_EQ(f.sunrises, 1) << "0.5 on the way back is day again";
  EXPECT_EQ(RenderSettings::skybox(), f.cycle->daySkyboxMaterial);
  f.RunTo(160.f);
  EXPECT_EQ(f.sunsets, 2);
  EXPECT_EQ(f.sunrises, 2);
}

TEST(DayNight, WithoutANightSkyTheSkyStaysButTheEventsFire) {
  SkyFixture f;
  f.cycle->nightSkyboxMaterial = nullptr;
  // The blend is 0.525 here, past the point where the sky would be swapped.
  f.RunTo(21.f);
  EXPECT_EQ(f.sunsets, 1);
  EXPECT_EQ(RenderSettings::skybox(), f.cycle->daySkyboxMaterial);
}

TEST(DayNight, TheSkyTurnsEasesItsExposureAndTheAmbientFollowsTheBlend) {
  SkyFixture f;
  MaterialRef day = f.cycle->daySkyboxMaterial;
  f.RunTo(10.f);  // 40 frames
  EXPECT_NEAR(day->GetFloat("_Rotation"), 5.f, 1e-4f);
  // Full night asks for an exposure of 0.25 and full day for 1, so a blend of 0.25 gives a target
  // of 0.8125.
  const float target = 1.f + (0.25f - 1.f) * 0.25f;
  const float e = day->GetFloat("_Exposure");
  EXPECT_LT(e, 1.f);
  EXPECT_GT(e, target) << "a tenth of the gap per frame lags behind the target";
  f.t.Step();
  const float target2 = 1.f + (0.25f - 1.f) * f.cycle->nightBlend;
  // Each frame closes a tenth of the gap between the current exposure and that frame's own target.
  EXPECT_NEAR(day->GetFloat("_Exposure"), e + (target2 - e) * 0.1f, 1e-5f);
  f.RunTo(40.f);
  const Color night = f.cycle->ambienceColorNight;
  const Color a = RenderSettings::ambientLight();
  EXPECT_NEAR(a.r, night.r, 1e-5f);
  EXPECT_NEAR(a.b, night.b, 1e-5f);
  EXPECT_NEAR(a.a, night.a, 1e-5f);
  // The swap comes after the turn of its frame: day turned until 20.25 s, night from 20.5 s on.
  EXPECT_NEAR(day->GetFloat("_Rotation"), 10.125f, 1e-4f);
  // Each frame turns the sky by 0.125 degrees. The day sky gets 81 frames, which makes 10.125, and
  // the night sky the remaining 79, which makes 9.875.
  EXPECT_NEAR(f.cycle->nightSkyboxMaterial->GetFloat("_Rotation"), 9.875f, 1e-4f);
}

// What the renderer draws the town with, frame by frame over a whole cycle of the scene's sky.
TEST(DayNight, TheSceneDarkensGraduallyThroughDuskAndDawn) {
  using Lighting = gl::GlSceneRenderer::Lighting;
  SkyFixture f(1.f / 60.f);
  auto lit = [&f] { return gl::GlSceneRenderer::SceneLighting(f.t.world(), nullptr); };
  // The largest change in one colour channel, so a jump in a single channel is not averaged away.
  auto jump = [](Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  };
  f.t.Step();
  const Lighting day = lit();
  Lighting last = day, night = day;
  float skyJump = 0, lightJump = 0;
  while (f.cycle->dayNightTimer < 80.0) {
    f.t.Step();
    const Lighting now = lit();
    skyJump = std::max({skyJump, jump(now.sky, last.sky), jump(now.ground, last.ground)});
    lightJump = std::max({lightJump, jump(now.ambient, last.ambient), jump(now.light, last.light)});
    // The window reaches 0.01 seconds to each side, more than half a frame of 1/60 second, so a
    // frame falls inside it even if the timer does not read exactly 40.
    if (std::abs(f.cycle->dayNightTimer - 40.0) < 0.01) night = now;
    last = now;
  }
  EXPECT_EQ(f.sunsets, 1);
  EXPECT_EQ(f.sunrises, 1);
  EXPECT_LT(skyJump, 0.02f) << "the swap of skies shows no step";
  EXPECT_LT(lightJump, 0.02f);
  EXPECT_LT(night.sky.g, day.sky.g * 0.4f) << "the night sky is drawn darker by its exposure";
  EXPECT_LT(night.ambient.r, day.ambient.r * 0.4f);
  EXPECT_LT(night.light.r, day.light.r * 0.4f);
}

TEST(DayNight, ANonPositiveDurationBecomesOneSecond) {
  SkyFixture f;
  // A half-cycle of zero length could not be divided by. It is replaced by 1 second, so full night
  // comes at 1 and full day again at 2.
  f.cycle->transitionDuration = 0.f;
  f.t.Step();
  EXPECT_FLOAT_EQ(f.cycle->transitionDuration, 1.f);
  f.RunTo(1.f);
  EXPECT_NEAR(f.cycle->nightBlend, 1.f, 1e-5f);
  f.RunTo(2.f);
  EXPECT_NEAR(f.cycle->nightBlend, 0.f, 1e-5f);
}

TEST(SkyboxChanger, CyclesItsSkyboxesEveryInterval) {
  RenderSettings::Reset();
  TestWorld t{0.25f};
  auto* changer = t->CreateGameObject("Sky")->AddComponent<SkyboxChanger>();
  for (const char* name : {"A", "B", "C"}) changer->skyboxes.push_back(std::make_shared<Material>(name));
  t.Step();
  EXPECT_EQ(RenderSettings::skybox(), changer->skyboxes[0]);
  // Taken after the first frame, so updates made while starting do not count towards the swaps
  // below.
  const int updates = RenderSettings::environmentUpdates();
  // The index shown after each interval, wrapping from 2 to 0. The loop stops half a second before
  // the 30-second mark to see the old index, then steps onto it.
  const int expected[] = {1, 2, 0};
  for (int i = 0; i < 3; ++i) {
    t.RunSeconds(29.5f);
    EXPECT_EQ(changer->currentIndex, i == 0 ? 0 : expected[i - 1]) << "not before the interval";
    t.RunSeconds(0.5f);
    EXPECT_EQ(RenderSettings::skybox(), changer->skyboxes[static_cast<size_t>(expected[i])]) << i;
    EXPECT_EQ(RenderSettings::environmentUpdates(), updates + i + 1);
  }
  RenderSettings::Reset();
}

TEST(SkyboxChanger, AnEmptyListWarnsOnceAndNeverChangesTheSky) {
  RenderSettings::Reset();
  TestWorld t{0.25f};
  auto sky = std::make_shared<Material>("Scene");
  RenderSettings::SetSkybox(sky);
  auto* changer = t->CreateGameObject("Sky")->AddComponent<SkyboxChanger>();
  // Long enough for three intervals of 30 seconds, so a warning repeated at each interval would be
  // counted more than once.
  t.RunSeconds(100.f);
  size_t warnings = 0;
  for (const LogLine& l : t.log().Lines()) warnings += l.text == "No skyboxes assigned in SkyboxChanger.";
  EXPECT_EQ(warnings, 1u);
  EXPECT_EQ(RenderSettings::skybox(), sky);
  EXPECT_FALSE(changer->IsInvoking(SkyboxChanger::kChangeSkybox));
  RenderSettings::Reset();
}
