#pragma once
// The platform services that follow the world's frames and application events, added as
// app listeners (engine/core/detail/AppListener.h) by the app at start, and by the test worlds:
//   the preference store saves at focus loss, at pause and at quit;
//   input combines its sources at the start of each frame.
// Adding them again does nothing.
namespace engine {

void AddPlatformHooks();

}  // namespace engine
