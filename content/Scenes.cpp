#include "content/Scenes.h"

#include "content/AdLayer.h"
#include "content/AudioService.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace content {

void RegisterScenes(engine::World& world) {
  world.RegisterScene("Splash", BuildSplash);
  world.RegisterScene("MainMenu", BuildMainMenu);
  world.RegisterScene("Gameplay", BuildGameplay);
}

// The first scene: the objects made once for the whole run, then on to the game.
void BuildSplash(engine::World& w) {
  BuildAudioService(w);
  BuildAdLayer(w);
  auto* loader = w.CreateGameObject("SplashLoader")->AddComponent<engine::SceneLoader>();
  loader->sceneName = "Gameplay";
  loader->delay = 0.f;
}

// Empty until the front end is built.
void BuildMainMenu(engine::World&) {}

}  // namespace content
