/*
 * Spawns, moves and retires particles on the CPU. Update passes the frame time to Simulate, which
 * ages the existing particles first and then emits new ones through Emit and Spawn. Two flags keep
 * the state: emitting_ covers the time when new particles appear, while playing_ can outlast it
 * until the last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Does nothing in mid-emission. Once emission has ended it starts a fresh cycle, and particles
// still in flight stay.
void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emitAccumulator_ = 0;
}

// Without clear, the remaining particles still move and age out, because Simulate does not look at
// playing_.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

// Alpha falls in a straight line with age: 0.5 into a lifetime of 2 leaves 0.75 of the start
// alpha.
Color ParticleSystem::ColorOf(const Particle& p) const {
  const float life = p.lifetime > 0 ? std::clamp(1.f - p.age / p.lifetime, 0.f, 1.f) : 0.f;
  return {startColor.r, startColor.g, startColor.b, startColor.a * life};
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// An xorshift step; a state of zero would stay zero for good, so rng_ must start non-zero.
float ParticleSystem::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const float pi = 3.14159265f;
  const float cone = std::clamp(spreadAngle, 0.f, 180.f) * pi / 180.f;
  // A direction inside the cone around +y, in the object's frame.
  const float cosTheta = 1.f - Random01() * (1.f - std::cos(cone));
  // Rounding can push the square of cosTheta just past 1, and the root of a negative number would
  // be NaN.
  const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
  const float phi = Random01() * 2.f * pi;
  const Vector3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
  Particle p;
  p.position = transform().position();
  p.velocity = transform().rotation() * local * std::max(0.f, startSpeed);
  p.lifetime = std::max(0.f, startLifetime);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Written this way round so that a NaN step is turned away as well.
  if (!(dt > 0.f)) return;
  const Vector3 gravity{0, -9.81f * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    // Emission stops at the end of a non-looping cycle; only the part of dt inside it emits.
    float emitTime = dt;
    cycleTime_ += dt;
    const float cycle = std::max(duration, 1e-3f);
    if (cycleTime_ >= cycle) {
      if (loop) {
        // A long step can span several cycles, so the remainder is kept rather than one cycle
        // subtracted.
        cycleTime_ = std::fmod(cycleTime_, cycle);
      } else {
        // With a duration of 1, a cycle time of 0.9 and a step of 0.25, the cycle overruns by 0.15
        // and only 0.1 emits.
        emitTime = std::max(0.f, dt - (cycleTime_ - cycle));
        emitting_ = false;
      }
    }
    emitAccumulator_ += std::max(0.f, emissionRate) * emitTime;
    const int count = static_cast<int>(std::min(emitAccumulator_, static_cast<float>(maxParticles)));
    // The fraction carries over: 2.5 emits 2 and keeps 0.5. When maxParticles cuts the count, the
    // backlog is trimmed to 1 so it cannot burst out later.
    emitAccumulator_ = std::min(emitAccumulator_ - static_cast<float>(count), 1.f);
    Emit(count);
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
