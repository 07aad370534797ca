#pragma once
// A wave kind as the level designer names it; kept with the wave data, read by nothing yet.
#include <string>

#include "engine/core/Math.h"

struct TsunamiType {
  std::string typeName;
  float moveDuration = 0.f;
  float spawnDelay = 0.f;
  engine::Vector3 scale{1, 1, 1};
};
