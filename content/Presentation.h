#pragma once
// Presentation pieces for the scenes: each scene's render settings, the day-night cycle with
// its two skyboxes, and the watchdog start object.
#include "engine/render/RenderSettings.h"

namespace engine {
class GameObject;
class Transform;
class Light;
class World;
}  // namespace engine
namespace OakhollowSystem {
class DayNightManager;
}
class PreemptANRs;

namespace content {

// Each scene's sky, ambient light and fog, applied first thing when the scene is built.
// The splash and the menu have no skybox: their cameras' background is their sky.
engine::SceneRenderSettings MenuRenderSettings();
// The town's skybox is the day-night cycle's day sky, set once the cycle exists.
engine::SceneRenderSettings TownRenderSettings();

// A day and a night skybox (with "_Rotation" and "_Exposure") and the cycle over them. The
// sun is `sun`, or else the first light found in the scene.
OakhollowSystem::DayNightManager* AddDayNightCycle(engine::World& w, engine::Light* sun = nullptr);
// The coin effect: a short burst of gold coins a few metres in front of `camera`, at
// `inView` in the camera's frame. Made switched off; switching it on plays one burst, after
// which nothing of it is left on screen.
engine::GameObject* AddCoinBurst(engine::World& w, engine::Transform& camera, engine::Vector3 inView);
// The watchdog start; its object survives scene loads, so add it to the first scene only.
PreemptANRs* AddWatchdog(engine::World& w);

}  // namespace content
