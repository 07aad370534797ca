/*
 * Runs one routine for each lane that passes LaneProblem. A routine takes a wave from the pool,
 * starts it and waits; the wave finds its way back through the callback given to Activate,
 * independent of the routine.
 */
#include "game/opponents/TsunamiSpawner.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/opponents/Tsunami.h"
#include "game/opponents/TsunamiPool.h"

const char* TsunamiSpawner::LaneProblem(const TsunamiEntry& entry) {
  if (!entry.pool) return "no pool";
  if (!entry.config) return "no config";
  if (!entry.spawnPoint) return "no spawn point";
  if (!entry.destinationPoint) return "no destination point";
  // NaN compares false with everything, so the sign test alone would let it through. A duration of
  // 0 is accepted.
  if (!std::isfinite(entry.config->moveDuration) || entry.config->moveDuration < 0.f)
    return "bad moveDuration";
  // A delay of 0 would start a wave every frame and grow the pool without bound.
  if (!std::isfinite(entry.config->spawnDelay) || entry.config->spawnDelay <= 0.f)
    return "spawnDelay not positive";
  return nullptr;
}

void TsunamiSpawner::Start() {
  for (size_t i = 0; i < tsunamiEntries.size(); ++i) {
    if (const char* problem = LaneProblem(tsunamiEntries[i])) {
      engine::Log::Error("TsunamiSpawner '" + gameObject().name() + "': lane " + std::to_string(i) +
                         " skipped: " + problem);
      continue;
    }
    StartRoutine(SpawnLoop(tsunamiEntries[i], i));
  }
}

// The entry is taken by value: the routine outlives the call in Start, and its own copy stays
// valid when the vector changes.
engine::Routine TsunamiSpawner::SpawnLoop(TsunamiEntry entry, size_t lane) {
  while (true) {
    // Resolved anew in each round, because the pool or a point may be destroyed during the wait.
    TsunamiPool* pool = entry.pool.Get();
    engine::Transform* from = entry.spawnPoint.Get();
    engine::Transform* to = entry.destinationPoint.Get();
    Tsunami* wave = pool && from && to ? pool->Get() : nullptr;
    if (!wave) {
      engine::Log::Error("TsunamiSpawner '" + gameObject().name() + "': lane " + std::to_string(lane) +
                         " stopped: its pool, points or waves are gone");
      co_return;
    }
    wave->Activate(from->position(), to->position(), entry.config->moveDuration,
                   [poolRef = entry.pool](Tsunami& finished) {
                     // Holds a handle, not the raw pointer: a wave may finish after its pool is
                     // gone, and then nothing is returned.
                     if (TsunamiPool* owner = poolRef.Get()) owner->Return(finished);
                   });
    co_await engine::WaitForSeconds{entry.config->spawnDelay};
  }
}
