#pragma once
// One kind of wave: its template and timings. A data record shared by pools and lanes
// (held by shared_ptr), not a component.
#include <memory>
#include <string>

#include "engine/core/ObjectTemplate.h"

struct TsunamiConfig {
  std::string tsunamiName;              // a label only
  engine::TemplateRef tsunamiTemplate;  // one wave; its root carries a Tsunami
  float moveDuration = 0.f;             // seconds from spawn point to destination
  float spawnDelay = 0.f;               // seconds from one wave's start to the next in a lane
  int poolSize = 5;                     // waves a pool of this kind makes up front
};

using TsunamiConfigRef = std::shared_ptr<TsunamiConfig>;
