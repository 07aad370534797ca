/*
 * Shows the skybox at currentIndex on start, then lets a repeating call step the index through the
 * list and wrap at its end.
 */
#include "game/frontend/SkyboxChanger.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

engine::MethodList SkyboxChanger::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kChangeSkybox};
  return list;
}

void SkyboxChanger::Start() {
  if (skyboxes.empty()) {
    engine::Log::Warning("No skyboxes assigned in SkyboxChanger.");
    return;
  }
  // The index is a public field, so a value such as 5 with three skyboxes is reset before it is
  // used as a subscript.
  if (currentIndex < 0 || currentIndex >= static_cast<int>(skyboxes.size())) currentIndex = 0;
  engine::RenderSettings::SetSkybox(skyboxes[static_cast<size_t>(currentIndex)]);
  InvokeRepeating(kChangeSkybox, changeInterval, changeInterval);
}

void SkyboxChanger::ChangeSkybox() {
  if (skyboxes.empty()) return;
  // With three skyboxes the index runs 0, 1, 2, 0.
  currentIndex =
      currentIndex + 1 >= static_cast<int>(skyboxes.size()) || currentIndex < 0 ? 0 : currentIndex + 1;
  engine::RenderSettings::SetSkybox(skyboxes[static_cast<size_t>(currentIndex)]);
  engine::RenderSettings::UpdateEnvironment();
}
