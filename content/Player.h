#pragma once
namespace engine {
class GameObject;
class World;
}  // namespace engine
class GameManagerSteal;

namespace content {
// The player: capsule controller, input, movement controller, animator with its controller,
// character models, weapons and accessories, health, the carried copies, the guide line and
// the camera rig. Returns the player object.
engine::GameObject* BuildPlayer(engine::World& w, GameManagerSteal& hub);
// Stairs, the speed booster and the weapon pick-up of the town.
void BuildPlayerStations(engine::World& w, GameManagerSteal& hub, engine::GameObject& player);

constexpr int kPlayerLayer = 8;
}  // namespace content
