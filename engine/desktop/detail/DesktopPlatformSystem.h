#pragma once
// The platform phase of the desktop build: pumps SDL's events, turns them into input
// (through DesktopInput), focus changes (World::PostFocusChange) and window state, first
// thing in each frame.
#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/desktop/detail/DesktopInput.h"
#include "engine/desktop/detail/DesktopWindow.h"

namespace engine::desktop {

class DesktopPlatformSystem final : public WorldSystem {
 public:
  DesktopPlatformSystem(DesktopWindowRef window, std::shared_ptr<DesktopInput> input)
      : window_(std::move(window)), input_(std::move(input)) {}
  void OnPlatformEvents(World& world) override;

  // SDL key code to the engine's; KeyCode::None for keys the game does not know.
  static KeyCode MapKey(int sdlKey);

 private:
  // The window's focus as SDL last said it, and whether the game has heard it: while the
  // application is paused (a full-screen ad's screen is up) the window's focus changes are not
  // the game's, as on a device; what still differs is told when it resumes.
  void PostWindowFocus(World& world, bool focused);

  DesktopWindowRef window_;
  std::shared_ptr<DesktopInput> input_;
  bool windowFocused_ = true;
  bool heldFocus_ = false;
};

}  // namespace engine::desktop
