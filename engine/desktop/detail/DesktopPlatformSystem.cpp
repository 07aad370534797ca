/*
 * Drains SDL's event queue once per frame and passes the events on to DesktopInput, the shared
 * DesktopWindow and the world. Input is bracketed by BeginFrame and EndFrame, so events are tested
 * against a layout built this frame and fed once the queue is empty. Focus changes take a separate
 * path that holds them back while the application is paused.
 */
#include "engine/desktop/detail/DesktopPlatformSystem.h"

#include <SDL2/SDL.h>

#include "engine/core/World.h"
#include "engine/platform/Device.h"

namespace engine::desktop {

// Matches SDL key codes, not scancodes, so letters follow the user's keyboard layout. Unlisted
// keys become None, which KeyboardMouseInput::Key drops.
KeyCode DesktopPlatformSystem::MapKey(int key) {
  switch (key) {
    case SDLK_a:
      return KeyCode::A;
    case SDLK_b:
      return KeyCode::B;
    case SDLK_c:
      return KeyCode::C;
    case SDLK_d:
      return KeyCode::D;
    case SDLK_e:
      return KeyCode::E;
    case SDLK_f:
      return KeyCode::F;
    case SDLK_q:
      return KeyCode::Q;
    case SDLK_r:
      return KeyCode::R;
    case SDLK_s:
      return KeyCode::S;
    case SDLK_w:
      return KeyCode::W;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    default:
      return KeyCode::None;
  }
}

void DesktopPlatformSystem::OnPlatformEvents(World& world) {
  DesktopWindow& w = *window_;
  DesktopInput& in = *input_;
  in.BeginFrame(world, w.width, w.height);

  // Mouse events arrive in window units, while layout and controls use drawable pixels, which
  // differ on high-density screens. With an 800 x 600 window and a 1600 x 1200 drawable both
  // ratios are 2, so a click at (100, 50) becomes (200, 1100) once y is flipped.
  const float ratioX =
      w.windowWidth > 0 ? static_cast<float>(w.width) / static_cast<float>(w.windowWidth) : 1.f;
  const float ratioY =
      w.windowHeight > 0 ? static_cast<float>(w.height) / static_cast<float>(w.windowHeight) : 1.f;
  auto toPixels = [&](int x, int y) {
    return Vector2(static_cast<float>(x) * ratioX,
                   static_cast<float>(w.height) - static_cast<float>(y) * ratioY);
  };

  // Back from a pause with the window's focus changed under it: the game hears the focus lost
  // after the resume's own focus gain.
  if (heldFocus_ && !world.applicationPaused()) {
    heldFocus_ = false;
    // Only a loss needs posting: if focus went away and came back during the pause, windowFocused_
    // is true again and nothing is sent.
    if (!windowFocused_) world.PostFocusChange(false);
  }

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        w.quitRequested = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            PostWindowFocus(world, true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            PostWindowFocus(world, false);
            // Runs even when the notice to the game is held back, so no key, touch or look drag
            // stays active in an unfocused window.
            in.FocusLost();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            SDL_GetWindowSize(w.window, &w.windowWidth, &w.windowHeight);
            SDL_GL_GetDrawableSize(w.window, &w.width, &w.height);
            // A zero size is not passed on, so Device keeps its last usable one.
            if (w.width > 0 && w.height > 0) Device::SetScreenSize(w.width, w.height);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            w.quitRequested = true;
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is skipped; the key already counts as held since its first press.
        if (e.key.repeat == 0) in.Key(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
        const auto button = e.button.button == SDL_BUTTON_LEFT ? DesktopInput::MouseButton::Left
                                                               : DesktopInput::MouseButton::Right;
        const Vector2 p = toPixels(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          in.PointerDown(button, p);
        else
          in.PointerUp(button, p);
        break;
      }
      case SDL_MOUSEMOTION:
        // A relative motion is only scaled and has its y negated, without the height offset that
        // positions need: yrel -3 at ratio 2 gives +6.
        in.PointerMove(toPixels(e.motion.x, e.motion.y), {static_cast<float>(e.motion.xrel) * ratioX,
                                                          -static_cast<float>(e.motion.yrel) * ratioY});
        break;
      default:
        break;
    }
  }

  // The pointer is never grabbed (no relative mode): the on-screen controls and the UI need
  // it free, and the game's cursor lock state belongs to the touch controls' cursor.
  in.EndFrame();
}

// The newest state is recorded even during a pause; heldFocus_ tells OnPlatformEvents to compare
// it after the resume.
void DesktopPlatformSystem::PostWindowFocus(World& world, bool focused) {
  windowFocused_ = focused;
  if (world.applicationPaused()) {
    heldFocus_ = true;
    return;
  }
  world.PostFocusChange(focused);
}

}  // namespace engine::desktop
