#pragma once
namespace engine {
class World;
}
class GameManagerSteal;

namespace content {
// The town of the gameplay scene: ground, the player's house, the other houses, the sale
// parade, the guide line, the player's stand-in with his carried copies, camera and light.
void BuildTown(engine::World& w, GameManagerSteal& hub);
}  // namespace content
