#pragma once
namespace engine {
class World;
}

namespace content {
// Registers every scene of the game with its builder.
void RegisterScenes(engine::World& world);

void BuildSplash(engine::World& world);
void BuildMainMenu(engine::World& world);
void BuildGameplay(engine::World& world);
}  // namespace content
