#pragma once
namespace engine { class World; }

namespace content {
// Registers every scene of the game with its builder.
void RegisterScenes(engine::World& world);
}
