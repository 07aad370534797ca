#pragma once
// The front end's scenes: the splash (consent and loading) and the main menu with its panel
// chain, login reward, intro story and settings.
namespace engine {
class World;
}

namespace content {
void BuildSplashScreen(engine::World& w);
void BuildMainMenuScreen(engine::World& w);
}  // namespace content
