/*
 * Seeds the random generator and resets input and device state before a test, then advances the
 * world by whole fixed frames.
 */
#include "engine/testing/TestWorld.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlatformHooks.h"

namespace engine::testing {

TestWorld::TestWorld(float dt, uint32_t seed) : dt_(dt) {
  Random::InitState(seed);
  AddPlatformHooks();  // as the app does at start
  Input::Reset();
  Device::ResetForTests();
}

TestWorld::~TestWorld() { Input::Reset(); }

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_.Step(dt_);
}

void TestWorld::RunSeconds(float seconds) {
  // The small subtraction absorbs rounding, so a quotient that lands just above 50 gives 50
  // frames, not 51.
  const int frames = static_cast<int>(std::ceil(seconds / dt_ - 1e-4f));
  Step(frames);
}

}  // namespace engine::testing
