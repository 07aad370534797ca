#pragma once
// Presentation pieces for the scenes: the day-night cycle with its two skyboxes, and the
// watchdog start object.
namespace engine {
class Light;
class World;
}  // namespace engine
namespace OakhollowSystem {
class DayNightManager;
}
class PreemptANRs;

namespace content {

// A day and a night skybox (with "_Rotation" and "_Exposure") and the cycle over them. The
// sun is `sun`, or else the first light found in the scene.
OakhollowSystem::DayNightManager* AddDayNightCycle(engine::World& w, engine::Light* sun = nullptr);
// The watchdog start; its object survives scene loads, so add it to the first scene only.
PreemptANRs* AddWatchdog(engine::World& w);

}  // namespace content
