/*
 * Loads scenes by name, at once through LoadNow or later through the one name Request stores for
 * LoadRequested. Both ways in refuse an unknown name before any state changes. Load then does the
 * work in a fixed order.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/SystemRegistry.h"

namespace engine {

bool SceneManager::Known(std::string_view name) const {
  if (Has(name)) return true;
  Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
  return false;
}

bool SceneManager::Request(std::string_view name) {
  if (!Known(name)) return false;
  requested_ = std::string(name);
  return true;
}

void SceneManager::LoadRequested() {
  if (requested_.empty()) return;
  std::string next;
  // Emptied before the load, so a request made while the scene is loading is kept for the next
  // call.
  next.swap(requested_);
  Load(next);
}

bool SceneManager::LoadNow(std::string_view name) {
  if (!Known(name)) return false;
  Load(std::string(name));
  return true;
}

void SceneManager::Load(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  SceneBuilder builder = it->second;  // the builder may register scenes
  objects_.UnloadScene();
  active_ = name;
  ++loads_;
  objects_.BeginBuild();
  builder(world_);
  objects_.EndBuild();
  systems_.ForEach([&](WorldSystem& s) { s.OnSceneBuilt(world_); });
  // Objects start only once each system has had OnSceneBuilt; OnSceneLoaded follows the start.
  objects_.StartBuilt();
  systems_.ForEach([&](WorldSystem& s) { s.OnSceneLoaded(world_); });
}

}  // namespace engine
