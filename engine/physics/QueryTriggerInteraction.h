#pragma once
// Whether a scene query reports trigger colliders.

namespace engine {

enum class QueryTriggerInteraction {
  UseGlobal,  // follow PhysicsWorld::queriesHitTriggers() (true unless changed)
  Ignore,     // never report triggers
  Collide,    // always report triggers
};

}  // namespace engine
