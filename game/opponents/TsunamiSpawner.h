#pragma once
// Sends waves down fixed lanes: at its first run, one endless spawn loop per lane, all in
// the same frame. Each loop takes a wave from the lane's pool, moves it from the spawn point
// to the destination point (read when the wave starts) and waits spawnDelay before the next.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/opponents/TsunamiConfig.h"

namespace engine {
class Transform;
}
class TsunamiPool;

class TsunamiSpawner : public engine::Behaviour {
 public:
  struct TsunamiEntry {
    engine::Handle<TsunamiPool> pool;
    TsunamiConfigRef config;  // moveDuration and spawnDelay of the lane
    engine::Handle<engine::Transform> spawnPoint;
    engine::Handle<engine::Transform> destinationPoint;
  };

  std::vector<TsunamiEntry> tsunamiEntries;

 protected:
  void Start() override;

 private:
  // Null when the lane can run; else what is wrong with it.
  static const char* LaneProblem(const TsunamiEntry& entry);
  engine::Routine SpawnLoop(TsunamiEntry entry, size_t lane);
};
