#include "content/Scenes.h"

#include "content/AdLayer.h"
#include "content/AudioService.h"
#include "content/FrontEnd.h"
#include "content/Presentation.h"
#include "engine/core/World.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/SoundsManager.h"

namespace content {

void RegisterScenes(engine::World& world) {
  world.RegisterScene("Splash", BuildSplash);
  world.RegisterScene("MainMenu", BuildMainMenu);
  world.RegisterScene("Gameplay", BuildGameplay);
}

// The first scene: the objects made once for the whole run, then consent and loading.
void BuildSplash(engine::World& w) {
  engine::RenderSettings::Apply(MenuRenderSettings());
  BuildAudioService(w);
  BuildAdLayer(w);
  AddWatchdog(w);  // persistent: started once per run
  BuildSplashScreen(w);
}

void BuildMainMenu(engine::World& w) {
  // The menu's own look, whatever scene was shown before it.
  engine::RenderSettings::Apply(MenuRenderSettings());
  // A run that starts at the menu (tests, tools) still gets the services the splash makes.
  if (!SoundsManager::instance.IsAlive()) BuildAudioService(w);
  if (!Ads_Manager::instance.IsAlive()) BuildAdLayer(w);
  BuildMainMenuScreen(w);
}

}  // namespace content
