/*
 * Turns elapsed time into a blend from 0 (day) to 1 (night) each frame and applies it to the sun,
 * sky and ambient light. Start puts the scene in full day; UpdateCycle then uses isDark to
 * remember which side of half blend it is on, so the skybox swap and its callbacks happen once per
 * crossing.
 */
#include "game/frontend/DayNightManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace OakhollowSystem {

namespace {
void Fire(const DayNightManager::SceneEvent& event) {
  for (const auto& fn : event)
    if (fn) fn();
}
}  // namespace

void DayNightManager::Start() {
  engine::RenderSettings::SetAmbientIntensity(1.f);
  nightBlend = 0.f;
  isDark = false;
  if (engine::Light* sun = Sun.Get()) sun->intensity = maxSunIntensity;
  ApplyLightingState(false);
}

void DayNightManager::ApplyLightingState(bool dark) {
  const engine::MaterialRef& sky = dark ? nightSkyboxMaterial : daySkyboxMaterial;
  // Without a material for this phase the current sky stays.
  if (sky) engine::RenderSettings::SetSkybox(sky);
}

void DayNightManager::UpdateCycle() {
  const float dt = engine::Time::deltaTime();
  dayNightTimer += dt;
  // Written as a negation so that NaN is caught as well as zero and negative values.
  if (!(transitionDuration > 0.f)) transitionDuration = 1.f;
  const double u = dayNightTimer / transitionDuration;
  // Folds time into 0 to 2. With a duration of 40, second 40 gives r = 1 and full night, second 60
  // gives 1.5 and half blend, second 80 gives 0 and day again.
  const double r = std::clamp(u - 2.0 * std::floor(u / 2.0), 0.0, 2.0);
  nightBlend = static_cast<float>(1.0 - std::fabs(r - 1.0));
  const float blend = engine::Mathf::Clamp01(nightBlend);

  if (engine::Light* sun = Sun.Get())
    sun->intensity = maxSunIntensity + (minSunIntensity - maxSunIntensity) * blend;

  if (engine::MaterialRef sky = engine::RenderSettings::skybox()) {
    if (sky->HasProperty("_Rotation")) sky->SetFloat("_Rotation", sky->GetFloat("_Rotation") + dt * 0.5f);
    if (sky->HasProperty("_Exposure")) {
      const float e = sky->GetFloat("_Exposure");
      const float target = 1.f + (minSunIntensity - 1.f) * blend;
      // Covers a tenth of the remaining gap each frame, which also softens the jump after a skybox
      // swap.
      sky->SetFloat("_Exposure", e + (target - e) * 0.1f);
    }
  }

  const engine::Color white = engine::Color::White();
  engine::RenderSettings::SetAmbientLight(white + (ambienceColorNight - white) * blend);

  if (nightBlend > 0.5f && !isDark) {
    isDark = true;
    ApplyLightingState(true);
    Fire(EventToInvokeWhenSunSet);
  } else if (nightBlend <= 0.5f && isDark) {
    isDark = false;
    ApplyLightingState(false);
    Fire(EventToInvokeWhenSunRise);
  }
}

}  // namespace OakhollowSystem
