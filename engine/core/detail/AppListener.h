#pragma once
// Services outside the core that follow the application's frames and events: input starts
// its frame, the preference store saves at focus loss, pause and quit. The app adds their
// listeners for the process at start (engine/platform/PlatformHooks.h), never a static
// initialiser; every world calls all of them.
#include <span>

namespace engine {

class World;

class AppListener {
 public:
  virtual ~AppListener() = default;
  // In the platform phase: after the systems' platform events, before focus and pause
  // changes are delivered.
  virtual void OnFrameStart(World&) {}
  // After every behaviour has heard of the change.
  virtual void OnFocusChanged(World&, bool /*focused*/) {}
  virtual void OnPauseChanged(World&, bool /*paused*/) {}
  virtual void OnQuit(World&) {}
};

// The listener must live as long as the process. Adding one twice adds it once.
void AddAppListener(AppListener& listener);
std::span<AppListener* const> AppListeners();

}  // namespace engine
