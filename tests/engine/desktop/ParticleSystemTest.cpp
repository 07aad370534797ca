/*
 * Runs a particle system inside a test world and counts its live particles as simulated time
 * passes. The fixture builds a fresh system for each test, and the expected counts come from the
 * emission rate times the time run or the lifetime. Play, Stop and Emit change the state, while
 * stepping the world ages, moves and retires particles.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

class Particles : public ::testing::Test {
 protected:
  Particles() {
    GameObject* go = tw->CreateGameObject("Sparks");
    go->transform().SetPosition({1, 2, 3});
    ps = go->AddComponent<ParticleSystem>();
    // At 1/50 s frames this is one particle a frame, and the 0.5 s lifetime below is 25 frames.
    ps->emissionRate = 50;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 2;
  }
  testing::TestWorld tw;  // 1/50 s frames
  ParticleSystem* ps = nullptr;
};

TEST_F(Particles, EmitAtTheRateAndDieAtTheirLifetime) {
  EXPECT_FALSE(ps->isPlaying());
  tw.RunSeconds(0.2f);
  EXPECT_EQ(ps->particleCount(), 0u) << "started by game code, not by itself";
  ps->Play();
  tw.RunSeconds(0.4f);
  // 0.4 s at 50 a second gives 20, and none has reached its 0.5 s lifetime yet.
  EXPECT_NEAR(static_cast<double>(ps->particleCount()), 20.0, 1.0);
  tw.RunSeconds(1.f);
  EXPECT_NEAR(static_cast<double>(ps->particleCount()), 25.0, 2.0) << "rate x lifetime alive at once";
  for (const auto& p : ps->particles()) {
    EXPECT_LT(p.age, p.lifetime);
    EXPECT_NEAR(Vector3::Distance(p.position, {1, 2, 3}), 2.f * p.age, 1e-3f) << "moved at its start speed";
    const Color c = ps->ColorOf(p);
    EXPECT_LE(c.a, 1.f);
    EXPECT_GE(c.a, 0.f);
  }
}

TEST_F(Particles, StopLetsThemFadeOrClearsAtOnce) {
  ps->Play();
  tw.RunSeconds(0.2f);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  const size_t left = ps->particleCount();
  EXPECT_GT(left, 0u);
  tw.RunSeconds(0.6f);
  EXPECT_EQ(ps->particleCount(), 0u);
  ps->Play();
  tw.RunSeconds(0.2f);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(Particles, OneCycleEndsByItselfWhenNotLooping) {
  ps->loop = false;
  ps->duration = 0.2f;
  ps->Play();
  // Emission ends at 0.2 s with 50 x 0.2 = 10 particles; at 0.3 s the oldest is still short of 0.5
  // s.
  tw.RunSeconds(0.3f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "its particles still live";
  EXPECT_NEAR(static_cast<double>(ps->particleCount()), 10.0, 1.0);
  tw.RunSeconds(0.6f);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, LimitsBurstsAndTimeScale) {
  ps->maxParticles = 30;
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 30u);
  ps->Emit(-5);
  EXPECT_EQ(ps->particleCount(), 30u);
  // Clears the 30 burst particles, which would otherwise spoil the zero count expected under the
  // stopped clock.
  ps->Stop(true);

  ps->Play();
  tw->SetTimeScale(0);
  tw.RunSeconds(1.f);
  EXPECT_EQ(ps->particleCount(), 0u) << "particles count game time";
  tw->SetTimeScale(1);
  tw.RunSeconds(0.1f);
  EXPECT_GT(ps->particleCount(), 0u);
}

TEST_F(Particles, SwitchingOffClearsAndPlayOnAwakeRestarts) {
  ps->Play();
  tw.RunSeconds(0.2f);
  ps->playOnAwake = true;
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
}  // namespace engine
