/*
 * Adds a relative 360 degree turn per loop at constant speed, so one loop runs into the next
 * without a visible seam.
 */
#include "game/frontend/DroneWingSpin.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void DroneWingSpin::Start() {
  engine::Tween::Rotate(transform(), {0.f, 360.f, 0.f}, duration)
      .SetRelative()
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental);
}
