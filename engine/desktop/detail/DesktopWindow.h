#pragma once
// State shared by the desktop loop and its world systems: the window, its sizes and what
// the event pump learned this frame.
#include <memory>

struct SDL_Window;

namespace engine::desktop {

struct DesktopWindow {
  SDL_Window* window = nullptr;
  int width = 0, height = 0;              // drawable pixels (what GL renders)
  int windowWidth = 0, windowHeight = 0;  // window units (what mouse events use)
  bool quitRequested = false;             // the window was closed
};

using DesktopWindowRef = std::shared_ptr<DesktopWindow>;

}  // namespace engine::desktop
