#include "content/Scenes.h"

#include "engine/core/World.h"

namespace content {
void RegisterScenes(engine::World&) {}
}
