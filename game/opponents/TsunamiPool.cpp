/*
 * Keeps idle waves in a queue and makes more on demand. Awake fills the queue from the config, Get
 * takes from its front and Return puts a wave back at its end. A wave that is handed out stays in
 * owned_ but not in pool_, so it becomes idle again only through Return. Both lists hold handles,
 * so entries are tested before use.
 */
#include "game/opponents/TsunamiPool.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/opponents/Tsunami.h"

void TsunamiPool::Awake() {
  if (!config) {
    engine::Log::Error("TsunamiPool '" + gameObject().name() + "': no config; no waves made");
    return;
  }
  int size = config->poolSize;
  if (size < 0 || size > kMaxPoolSize) {
    engine::Log::Warning("TsunamiPool '" + gameObject().name() + "': poolSize " + std::to_string(size) +
                         " out of range; using " + std::to_string(std::clamp(size, 0, kMaxPoolSize)));
    // Bounds the loop below: -3 becomes 0 and makes nothing, 5000 becomes 1000.
    size = std::clamp(size, 0, kMaxPoolSize);
  }
  for (int i = 0; i < size; ++i) {
    Tsunami* wave = Make();
    // The first failure ends the filling, so a bad template is not tried and logged once per wave.
    if (!wave) break;
    pool_.emplace_back(wave);
  }
}

Tsunami* TsunamiPool::Make() {
  if (!config || !config->tsunamiTemplate) {
    engine::Log::Error("TsunamiPool '" + gameObject().name() + "': no wave template");
    return nullptr;
  }
  // The template's own pose, under the pool.
  engine::GameObject* go = world().Instantiate(config->tsunamiTemplate, &transform());
  if (!go) return nullptr;
  Tsunami* wave = go->GetComponent<Tsunami>();
  if (!wave) {
    engine::Log::Error("TsunamiPool '" + gameObject().name() + "': template '" +
                       config->tsunamiTemplate->name + "' has no Tsunami on its root");
    world().Destroy(go);
    return nullptr;
  }
  go->SetActive(false);
  owned_.emplace_back(wave);
  return wave;
}

Tsunami* TsunamiPool::Get() {
  while (!pool_.empty()) {
    Tsunami* wave = pool_.front().Get();
    pool_.pop_front();
    // The handle is already popped, so a wave that is dead or about to be destroyed leaves the
    // queue for good and the loop tries the next.
    if (wave && !wave->IsPendingDestroy() && !wave->gameObject().IsPendingDestroy()) return wave;
  }
  return Make();
}

void TsunamiPool::Return(Tsunami& tsunami) {
  tsunami.Deactivate();
  // The parent tells whose wave it is, since Make puts each one under this transform. A foreign
  // wave has still been switched off by now.
  if (tsunami.transform().parent() != &transform()) {
    engine::Log::Warning("TsunamiPool '" + gameObject().name() + "': wave '" + tsunami.gameObject().name() +
                         "' is not one of its own; not queued");
    return;
  }
  // Returned twice: queued once, so no two lanes get the same wave.
  if (std::find(pool_.begin(), pool_.end(), engine::Handle<Tsunami>(&tsunami)) != pool_.end()) return;
  pool_.emplace_back(&tsunami);
}

// Handles of destroyed waves stay in owned_, so each one is resolved instead of taking the size.
size_t TsunamiPool::OwnedCount() const {
  return static_cast<size_t>(
      std::count_if(owned_.begin(), owned_.end(), [](const auto& h) { return h.Get(); }));
}
