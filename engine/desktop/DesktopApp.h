#pragma once
// The desktop loop: an SDL2 window with an OpenGL 3.3 core context, the event pump and the
// renderer installed as world systems, the SDL2_mixer audio backend, then frames until the
// window closes, the game quits or the requested seconds of play have passed.
//
// Use: make the app, then the world (so the world, and the GL objects of its systems, go
// first), Open(world) before the first scene loads (sounds already playing would not reach
// the device), then Run(world).
#include <memory>
#include <string>
#include <string_view>

#include "engine/desktop/FrameLimiter.h"
#include "engine/desktop/PngFile.h"

namespace engine {
class World;
}

namespace engine::desktop {

struct DesktopWindow;
class DesktopRenderSystem;

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  double seconds = 0;          // 0: until closed
  std::string screenshotPath;  // write the last frame there as PNG, then exit
  bool profile = false;        // print average update and draw times at the end
  bool fixedStep = false;      // 1/50 s per frame instead of the real frame time
  std::string title = "Brainrot Town";
};

class DesktopApp {
 public:
  static constexpr double kFixedStep = 1.0 / 50.0;

  explicit DesktopApp(DesktopOptions options);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // False when there is no display or no OpenGL 3.3; error() says why.
  bool Open(World& world);
  // Whether SDL's chosen video driver shows nothing (off-screen or dummy) and was not asked
  // for by name in `requested` (SDL_VIDEODRIVER, a comma-separated list).
  static bool RefusesVideoDriver(std::string_view driver, std::string_view requested);
  const std::string& error() const { return error_; }
  // The exit code: 0 after a normal end (World::NotifyQuit has run), 1 when the screenshot
  // could not be written.
  int Run(World& world);
  // The frame just drawn (the back buffer before the swap), top row first.
  RgbImage ReadFrame() const;

  struct Profile {
    long frames = 0;
    double updateMs = 0;  // sums over the measured frames
    double drawMs = 0;
  };
  const Profile& profile() const { return profile_; }

 private:
  DesktopOptions options_;
  std::shared_ptr<DesktopWindow> window_;
  void* glContext_ = nullptr;
  DesktopRenderSystem* render_ = nullptr;  // owned by the world
  bool sdlStarted_ = false;
  std::string error_;
  Profile profile_;
  std::unique_ptr<FrameLimiter> limiter_;  // none for screenshots
  bool Capped() const;
};

}  // namespace engine::desktop
