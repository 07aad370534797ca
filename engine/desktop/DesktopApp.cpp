/*
 * Brings up SDL, a window, a GL context and the world's desktop systems in that order, then drives
 * the world one step per loop pass. Drawing happens inside World::Step through the render system,
 * so the loop itself only measures, captures, swaps and waits. The window record is shared with
 * the platform and render systems, and its quit flag ends the loop. A step that fails during
 * opening sets the error text and returns at once, leaving what was already made to the
 * destructor.
 */
#include "engine/desktop/DesktopApp.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/detail/DesktopPlatformSystem.h"
#include "engine/desktop/detail/DesktopRenderSystem.h"
#include "engine/desktop/detail/SdlAudioBackend.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "engine/render/detail/gl/GlApi.h"

namespace engine::desktop {

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {
  // A screenshot or profile run advances 0.02 s of game time per frame whatever the machine's
  // speed, so a given number of frames covers the same game time everywhere.
  if (!options_.screenshotPath.empty() || options_.profile) options_.fixedStep = true;
}

bool DesktopApp::Capped() const { return options_.screenshotPath.empty(); }

// Teardown runs in reverse order of creation: the context before its window, SDL last. Each part
// is tested because Open may have stopped halfway or never run.
DesktopApp::~DesktopApp() {
  if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
  if (window_ && window_->window) SDL_DestroyWindow(window_->window);
  if (sdlStarted_) SDL_Quit();
}

// Only the three drivers named here can be refused; any other name, including an empty one,
// passes. For driver "dummy" and requested "x11,dummy", the first pass compares "x11", drops four
// characters, and the second matches, so the driver is accepted. With an empty request it is
// refused.
bool DesktopApp::RefusesVideoDriver(std::string_view driver, std::string_view requested) {
  if (driver != "offscreen" && driver != "dummy" && driver != "evdev") return false;
  // The hint may list several drivers, separated by commas.
  while (!requested.empty()) {
    const size_t comma = requested.find(',');
    if (requested.substr(0, comma) == driver) return false;
    if (comma == std::string_view::npos) break;
    requested.remove_prefix(comma + 1);
  }
  return true;
}

bool DesktopApp::Open(World& world) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("no display (") + SDL_GetError() + ")";
    return false;
  }
  sdlStarted_ = true;
  // Without a display SDL falls back to a driver that draws nowhere; the game would then
  // run invisibly until killed. Those drivers are used only when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (RefusesVideoDriver(driver ? driver : "", requested ? requested : "")) {
    error_ = std::string("no display (SDL found only its '") + (driver ? driver : "") +
             "' video driver, which shows nothing; set SDL_VIDEODRIVER=" + (driver ? driver : "") +
             " to use it on purpose)";
    return false;
  }
  // SDL reads these attributes when the window and context are created, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  window_ = std::make_shared<DesktopWindow>();
  const int w = options_.width > 0 ? options_.width : 1280, h = options_.height > 0 ? options_.height : 720;
  window_->window =
      SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_->window) {
    error_ = std::string("no window (") + SDL_GetError() + ")";
    return false;
  }
  glContext_ = SDL_GL_CreateContext(window_->window);
  if (!glContext_) {
    error_ = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    return false;
  }
  // Function loading needs a current context, which SDL_GL_CreateContext has just provided; every
  // later GL call depends on this table.
  if (!gl::LoadGl(&SDL_GL_GetProcAddress)) {
    error_ = "the OpenGL driver lacks functions of version 3.3";
    return false;
  }
  // Screenshots run as fast as they can; play and profiles follow the display, and the
  // limiter holds them to it where the driver does not wait for it.
  if (Capped()) {
    // A zero result means the driver accepted the interval, not that swaps really wait; the
    // limiter checks that by timing them. An unknown refresh rate is passed as 0.
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_->window);
    const double refresh =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0.0;
    limiter_ = std::make_unique<FrameLimiter>(vsync, refresh);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  // On a high-DPI display the two sizes differ: the first is in window units, the second in
  // pixels. The screen size given to the game and the frame read back use pixels.
  SDL_GetWindowSize(window_->window, &window_->windowWidth, &window_->windowHeight);
  SDL_GL_GetDrawableSize(window_->window, &window_->width, &window_->height);
  Device::SetHeadless(false);
  Device::SetScreenSize(window_->width, window_->height);
  const char* renderer = reinterpret_cast<const char*>(gl::Gl().GetString(GL_RENDERER));
  Log::Info(std::string("Window ") + std::to_string(window_->width) + "x" + std::to_string(window_->height) +
            ", OpenGL renderer " + (renderer ? renderer : "unknown"));

  // Both systems hold the same input object, so what one records the other can see.
  auto input = std::make_shared<DesktopInput>();
  world.GetOrAddSystem<DesktopPlatformSystem>(window_, input);
  render_ = &world.GetOrAddSystem<DesktopRenderSystem>(window_, input);
  if (!render_->Init()) {
    error_ = "the OpenGL driver refused the renderer's shaders";
    return false;
  }
  render_->SetFinishEachFrame(options_.profile);
  // Sound is optional: without a backend the window still opens and the audio system is not added
  // here.
  if (auto audio = SdlAudioBackend::Open(Resources::Root() + "/sounds"))
    world.GetOrAddSystem<AudioSystem>().SetBackend(std::move(audio));
  return true;
}

RgbImage DesktopApp::ReadFrame() const {
  RgbImage img;
  // Without a window or with an empty drawable area the image stays empty, with no GL call made.
  if (!window_ || window_->width <= 0 || window_->height <= 0) return img;
  const gl::GlApi& g = gl::Gl();
  const int w = window_->width, h = window_->height;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  g.ReadBuffer(GL_BACK);
  g.PixelStorei(GL_PACK_ALIGNMENT, 1);
  g.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  img.width = w;
  img.height = h;
  img.rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  for (int y = 0; y < h; ++y)  // GL rows run bottom to top
    for (int x = 0; x < w; ++x) {
      // Flips the rows and drops alpha. At height 720, output row 0 comes from GL row 719; source
      // pixels take 4 bytes and output pixels 3.
      const size_t src =
          (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      const size_t dst = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
      img.rgb[dst] = rgba[src];
      img.rgb[dst + 1] = rgba[src + 1];
      img.rgb[dst + 2] = rgba[src + 2];
    }
  return img;
}

int DesktopApp::Run(World& world) {
  using Clock = std::chrono::steady_clock;
  const bool timed = options_.seconds > 0;
  // Rounds up to whole frames: 0.11 s is 5.5 steps and gives 6 frames. The small subtraction keeps
  // a quotient that rounding left just above 5 from becoming 6.
  const long frames = timed ? static_cast<long>(std::ceil(options_.seconds / kFixedStep - 1e-9)) : 0;
  double played = 0;
  long frame = 0;
  int code = 0;
  auto last = Clock::now();
  Clock::time_point profileStart{}, profileEnd{};
  // Quit requests are looked at only between frames, so a frame that has begun is always stepped,
  // swapped and counted.
  while (!window_->quitRequested && !Device::QuitRequested()) {
    const auto now = Clock::now();
    const double real = std::chrono::duration<double>(now - last).count();
    last = now;
    const double dt = options_.fixedStep ? kFixedStep : real;

    const auto start = Clock::now();
    world.Step(static_cast<float>(dt));
    const double stepMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ++frame;
    played += dt;
    const bool profiled = options_.profile && world.activeSceneName() == "Gameplay";
    if (profiled) {
      // The step time includes the drawing done inside it, so the draw time is subtracted to leave
      // the update share: a 5 ms step with 2 ms of drawing adds 3 ms to the update sum.
      ++profile_.frames;
      profile_.drawMs += render_->lastDrawMs();
      profile_.updateMs += stepMs - render_->lastDrawMs();
    }
    // Fixed-step runs count whole frames, which avoids the drift of adding 0.02 repeatedly; other
    // runs compare the summed real time.
    const bool done = timed && (options_.fixedStep ? frame >= frames : played >= options_.seconds);
    // The capture must come before the swap, since the back buffer's contents are undefined
    // afterwards. A failed write changes only the exit code; the normal quit below still runs.
    if (done && !options_.screenshotPath.empty()) {
      if (!PngFile::Write(options_.screenshotPath, ReadFrame()))
        code = 1;
      else
        Log::Info("Screenshot written to " + options_.screenshotPath);
    }
    SDL_GL_SwapWindow(window_->window);
    if (limiter_) {
      const auto wait = limiter_->AfterSwap(Clock::now());
      if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
    }
    if (profiled) {
      // The span opens at the start of the first measured frame and closes after the swap and any
      // limiter wait, so the reported frame rate includes waiting while the update and draw
      // averages do not.
      if (profile_.frames == 1) profileStart = start;
      profileEnd = Clock::now();
    }
    if (done) break;
  }
  world.NotifyQuit();
  if (options_.profile) {
    // With no measured frames the divisor becomes 1, so the averages print as 0 instead of
    // dividing by zero.
    const double n = profile_.frames > 0 ? static_cast<double>(profile_.frames) : 1.0;
    const gl::GlSceneRenderer::Stats& s = render_->scene().stats();
    const double wall = std::chrono::duration<double>(profileEnd - profileStart).count();
    char line[320];
    std::snprintf(line, sizeof line,
                  "Profile: %ld frames of 'Gameplay' at %dx%d: update %.3f ms, draw %.3f ms per frame, "
                  "%.1f frames per second (frame limiter %s; last frame: %d shapes drawn, %d culled, %d draw "
                  "calls)",
                  profile_.frames, window_->width, window_->height, profile_.updateMs / n,
                  profile_.drawMs / n, wall > 0 ? static_cast<double>(profile_.frames) / wall : 0.0,
                  limiter_ && limiter_->limiting() ? "on" : "off", s.shapes, s.culled, s.drawCalls);
    Log::Info(line);
  }
  return code;
}

}  // namespace engine::desktop
