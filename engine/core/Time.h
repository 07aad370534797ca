#pragma once
// Frame time of the current world. Frame time is capped at 1/3 s, then scaled.
#include <cstdint>

namespace engine {

struct TimeState {
  static constexpr float kMaxFrameTime = 1.f / 3.f;
  static constexpr float kFixedDeltaTime = 0.02f;
  float timeScale = 1.f;
  float deltaTime = 0.f;          // capped and scaled
  float unscaledDeltaTime = 0.f;  // capped
  double time = 0;                // scaled time since start
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;  // uncapped
  double fixedTime = 0;
  uint64_t frameCount = 0;
};

// Static access to the current world's clock, for game code.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime() { return TimeState::kFixedDeltaTime; }
  static uint64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are refused
};

}  // namespace engine
