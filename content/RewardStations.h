#pragma once
namespace engine {
class GameObject;
class World;
}  // namespace engine
class GameManagerSteal;

namespace content {
// The gameplay scene's reward stations: the parked vehicles with their ride zones and the
// player's ride copies, the video-unlock brainrots and their watch button, the second
// character's zone, the weapon offer, the item selection view's item buttons, the coin
// buttons and the ad countdown with its warning panel. Call after the HUD and the player.
void BuildRewardStations(engine::World& w, GameManagerSteal& hub, engine::GameObject& player);
}  // namespace content
