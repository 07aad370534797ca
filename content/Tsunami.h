#pragma once
// The tsunami lanes of the town: two wave kinds, their pools, the lanes' points and the
// spawner, and the ragdoll dummy a wave throws down in the player's place.
#include "engine/core/ObjectTemplate.h"

namespace engine {
class World;
}

namespace content {
void BuildTsunamiLanes(engine::World& w);
// A figure of boxes and capsules on one dynamic body; its feet at the origin.
engine::TemplateRef RagdollDummyTemplate();
}  // namespace content
