#pragma once
namespace engine {
class Transform;
class World;
}
class GameManagerSteal;

namespace content {
// The theft alarm, the patrolling guards, a sleeping guardian beside a guarded brainrot,
// a hostile follower and the street brainrots.
void BuildOpponents(engine::World& w, GameManagerSteal& hub, engine::Transform* player);
}  // namespace content
