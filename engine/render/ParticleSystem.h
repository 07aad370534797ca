#pragma once
// Simple particles: while playing, the system emits `emissionRate` particles a second at
// its object's position, in a cone around the object's up axis; each lives `startLifetime`
// seconds, moves at its start speed (pulled down by `gravityModifier` x 9.81) and fades out.
// Particles live in world space (they stay where they were emitted when the object moves)
// and count scaled time, so they freeze at time scale 0. The desktop renderer draws them as
// small camera-facing squares; headless they are simulated all the same.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
  };

  float emissionRate = 20.f;  // per second; negative counts as 0
  float startLifetime = 1.f;  // seconds
  float startSpeed = 2.f;     // metres per second
  float startSize = 0.2f;     // metres
  float spreadAngle = 25.f;   // half-angle of the emission cone, degrees
  float gravityModifier = 0.f;
  Color startColor = Color::White();
  float duration = 1.f;      // seconds of emission per cycle
  bool loop = true;          // emit again after each cycle; else stop after one
  bool playOnAwake = false;  // start by itself at each switch-on
  int maxParticles = 1000;

  void Play();                    // from the start of a cycle; already playing: nothing
  void Stop(bool clear = false);  // emission ends; live particles fade out unless cleared
  void Clear();
  void Emit(int count);  // a burst now (also while stopped); negative counts nothing
  // Playing from Play() until Stop(), or until a non-looping cycle ended and its last
  // particle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }

  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }
  // The particle's colour now: the start colour with alpha fading to 0 over its life.
  Color ColorOf(const Particle& p) const;

  // Advances by dt seconds; Update calls it with the scaled frame time.
  void Simulate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float Random01();
  void Spawn();

  std::vector<Particle> particles_;
  float cycleTime_ = 0;
  float emitAccumulator_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  uint32_t rng_ = 0x9e3779b9u;  // its own generator: particles never shift the game's random sequence
};

}  // namespace engine
