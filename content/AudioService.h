#pragma once
namespace engine {
class World;
}
class SoundsManager;

namespace content {
// The audio service's object with its two sources and clips (it marks itself persistent).
SoundsManager* BuildAudioService(engine::World& w);
}  // namespace content
