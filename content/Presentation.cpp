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
MaterialRef Sky(const char* name, Color tint, Color ground) {
  auto m = std::make_shared<Material>(name);
  m->AddColor("_SkyTint", tint);
  m->AddColor("_GroundColor", ground);
  m->AddFloat("_Rotation", 0.f);
  m->AddFloat("_Exposure", 1.f);
  return m;
}
}  // namespace

OakhollowSystem::DayNightManager* AddDayNightCycle(World& w, Light* sun) {
  auto* cycle = w.CreateGameObject("DayNightManager")->AddComponent<OakhollowSystem::DayNightManager>();
  cycle->Sun = sun ? sun : w.FindObjectOfType<Light>();
  cycle->ambienceColorNight = Color(0.25f, 0.27f, 0.42f, 1.f);
  cycle->daySkyboxMaterial = Sky("DaySkybox", Color(0.5f, 0.7f, 1.f), Color(0.45f, 0.42f, 0.38f));
  cycle->nightSkyboxMaterial = Sky("NightSkybox", Color(0.05f, 0.07f, 0.2f), Color(0.08f, 0.08f, 0.1f));
  return cycle;
}

PreemptANRs* AddWatchdog(World& w) { return w.CreateGameObject("PreemptANRs")->AddComponent<PreemptANRs>(); }

}  // namespace content
