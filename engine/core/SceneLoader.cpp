/*
 * Start schedules LoadNow through its method reference, delay seconds ahead, and LoadNow passes
 * sceneName to the world.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/World.h"

namespace engine {

MethodList SceneLoader::Methods() const {
  static constexpr const MethodRef* list[] = {&kLoadNow};
  return list;
}

void SceneLoader::Start() { Invoke(kLoadNow, delay); }

void SceneLoader::LoadNow() { world().LoadScene(sceneName); }

}  // namespace engine
