#include "content/Presentation.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/frontend/DayNightManager.h"
#include "game/frontend/PreemptANRs.h"

namespace content {

using namespace engine;

namespace {
MaterialRef Sky(const char* name, Color tint, Color ground, float exposure) {
  auto m = std::make_shared<Material>(name);
  m->AddColor("_SkyTint", tint);
  m->AddColor("_GroundColor", ground);
  m->AddFloat("_Rotation", 0.f);
  m->AddFloat("_Exposure", exposure);
  return m;
}
}  // namespace

OakhollowSystem::DayNightManager* AddDayNightCycle(World& w, Light* sun) {
  auto* cycle = w.CreateGameObject("DayNightManager")->AddComponent<OakhollowSystem::DayNightManager>();
  cycle->Sun = sun ? sun : w.FindObjectOfType<Light>();
  cycle->ambienceColorNight = Color(0.25f, 0.27f, 0.42f, 1.f);
  // The exposure darkens the sky towards night. Where the skies swap, at half blend, the night
  // sky takes over at about the day sky's colour and exposure there, so dusk has no jump.
  cycle->daySkyboxMaterial = Sky("DaySkybox", Color(0.5f, 0.7f, 1.f), Color(0.45f, 0.42f, 0.38f), 1.f);
  cycle->nightSkyboxMaterial = Sky("NightSkybox", Color(0.48f, 0.68f, 1.f), Color(0.44f, 0.41f, 0.38f),
                                   0.5f * (1.f + cycle->minSunIntensity));
  return cycle;
}

PreemptANRs* AddWatchdog(World& w) { return w.CreateGameObject("PreemptANRs")->AddComponent<PreemptANRs>(); }

}  // namespace content
