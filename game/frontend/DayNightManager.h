#pragma once
// An endless day-night cycle: a triangle-wave blend between full day and full night drives
// the sun's intensity, the sky's exposure and the ambient colour; the sky turns slowly and
// swaps to the night or day skybox at half blend, firing the sunset or sunrise callbacks.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {
class Light;
}

namespace OakhollowSystem {

class DayNightManager : public engine::Behaviour {
 public:
  // Callbacks configured in the scene; empty means absent.
  using SceneEvent = std::vector<std::function<void()>>;

  engine::Handle<engine::Light> Sun;
  float maxSunIntensity = 1.6f;
  float minSunIntensity = 0.25f;
  float transitionDuration = 40.f;
  engine::Color ambienceColorNight{0.2f, 0.2f, 0.35f, 1.f};
  engine::MaterialRef daySkyboxMaterial;
  engine::MaterialRef nightSkyboxMaterial;
  SceneEvent EventToInvokeWhenSunRise;
  SceneEvent EventToInvokeWhenSunSet;

  // Seconds since creation, summed in double: a float sum of frame steps falls behind within
  // the hour and stops growing after some days of play.
  double dayNightTimer = 0.0;
  float nightBlend = 0.f;
  bool isDark = false;

  void ApplyLightingState(bool dark);
  void UpdateCycle();

 protected:
  void Start() override;
  void Update() override { UpdateCycle(); }
};

}  // namespace OakhollowSystem
