#pragma once
// A world for tests: fixed dt, fixed seed, a fresh in-memory preference store and a log
// capture, all undone when the fixture goes away.
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"

namespace engine::testing {

class TestWorld {
 public:
  explicit TestWorld(float dt = 1.f / 50.f, uint32_t seed = 12345);
  ~TestWorld();

  World& world() { return world_; }
  World* operator->() { return &world_; }
  CaptureSink& log() { return capture_.sink(); }
  MemoryPreferenceStore& prefs() { return prefs_.store(); }
  float dt() const { return dt_; }

  void Step(int frames = 1);
  // Steps whole frames until at least `seconds` of frame time passed.
  void RunSeconds(float seconds);
  // Steps until `done` holds or `maxSeconds` pass; returns whether it held.
  template <class F>
  bool RunUntil(F&& done, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds / dt_ + 0.5f);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

 private:
  ScopedLogCapture capture_;
  ScopedPrefs prefs_;
  World world_;
  float dt_;
};

}  // namespace engine::testing
