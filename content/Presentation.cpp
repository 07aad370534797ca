/*
 * Builds the look of the scenes: ambient light and fog as plain settings values, two sky materials
 * with the cycle that blends them, and a coin effect parked under the camera. The settings
 * functions just return values, and the scene builder has to apply them. The other functions
 * create objects in the world and return a pointer for the caller to wire up.
 */
#include "content/Presentation.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/frontend/DayNightManager.h"
#include "game/frontend/PreemptANRs.h"

namespace content {

using namespace engine;

namespace {
MaterialRef Sky(const char* name, Color tint, Color ground, float exposure) {
  auto m = std::make_shared<Material>(name);
  // Both skies declare the same four properties, so code that turns or dims one sky can treat the
  // other alike.
  m->AddColor("_SkyTint", tint);
  m->AddColor("_GroundColor", ground);
  m->AddFloat("_Rotation", 0.f);
  m->AddFloat("_Exposure", exposure);
  return m;
}
}  // namespace

SceneRenderSettings MenuRenderSettings() {
  SceneRenderSettings s;
  s.ambientLight = Color(0.45f, 0.45f, 0.5f, 1.f);
  s.ambientIntensity = 1.f;
  return s;
}

SceneRenderSettings TownRenderSettings() {
  SceneRenderSettings s;
  s.ambientLight = Color(0.55f, 0.58f, 0.65f, 1.f);
  s.ambientIntensity = 1.f;
  s.fog = true;
  s.fogStart = 0.6f;
  s.fogEnd = 1.f;
  return s;
}

OakhollowSystem::DayNightManager* AddDayNightCycle(World& w, Light* sun) {
  auto* cycle = w.CreateGameObject("DayNightManager")->AddComponent<OakhollowSystem::DayNightManager>();
  // With no light passed and none in the scene there is no sun to assign, so create the light
  // first.
  cycle->Sun = sun ? sun : w.FindObjectOfType<Light>();
  cycle->ambienceColorNight = Color(0.25f, 0.27f, 0.42f, 1.f);
  // The exposure darkens the sky towards night. Where the skies swap, at half blend, the night
  // sky takes over at about the day sky's colour and exposure there, so dusk has no jump.
  cycle->daySkyboxMaterial = Sky("DaySkybox", Color(0.5f, 0.7f, 1.f), Color(0.45f, 0.42f, 0.38f), 1.f);
  // Midway between full exposure 1 and minSunIntensity; a minimum of 0.2 would give 0.6. It is
  // computed once here, so a later change to minSunIntensity does not reach this material.
  cycle->nightSkyboxMaterial = Sky("NightSkybox", Color(0.48f, 0.68f, 1.f), Color(0.44f, 0.41f, 0.38f),
                                   0.5f * (1.f + cycle->minSunIntensity));
  return cycle;
}

GameObject* AddCoinBurst(World& w, Transform& camera, Vector3 inView) {
  GameObject* go = w.CreateGameObject("CoinBurst", &camera);
  go->transform().SetLocalPosition(inView);
  auto* coins = go->AddComponent<ParticleSystem>();
  coins->playOnAwake = true;  // every switch-on is one burst
  coins->loop = false;
  coins->duration = 0.12f;
  coins->emissionRate = 200.f;  // about 24 coins in the burst
  // The last coins leave at 0.12 s and live 0.7 s, so the object has to stay on for about 0.82 s
  // to show the whole burst.
  coins->startLifetime = 0.7f;
  coins->startSpeed = 2.5f;
  coins->startSize = 0.09f;
  coins->spreadAngle = 70.f;
  coins->gravityModifier = 0.6f;
  coins->startColor = Color(1.f, 0.82f, 0.15f, 1.f);
  // The cap leaves room above the 24 expected coins; a higher rate or longer duration is cut off
  // at 40.
  coins->maxParticles = 40;
  go->SetActive(false);
  return go;
}

PreemptANRs* AddWatchdog(World& w) { return w.CreateGameObject("PreemptANRs")->AddComponent<PreemptANRs>(); }

}  // namespace content
