#pragma once
// The keyboard and mouse scheme, fed as InputSource::KeyboardMouse: W/A/S/D and the arrow
// keys drive "Horizontal"/"Vertical", Space holds "Jump", Left Shift holds "Sprint", every
// mapped key is also reported as its KeyCode (B, R, Escape, ...), and mouse motion while
// the right button is held (or the cursor is locked) gives "Mouse X"/"Mouse Y".
#include <set>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace engine::desktop {

class KeyboardMouseInput {
 public:
  // Look delta per pixel of mouse motion.
  static constexpr float kLookPerPixel = 0.1f;

  void Key(KeyCode key, bool down);  // KeyCode::None is ignored
  // Motion in window pixels with y up; counted only while looking.
  void MouseMotion(Vector2 delta, bool looking);
  // Writes this frame's state; a key pressed and released within one frame is still seen
  // down for that frame.
  void Feed();
  void ReleaseAll();

 private:
  bool Down(KeyCode key) const { return held_.count(key) || latched_.count(key); }
  std::set<KeyCode> held_, latched_, fed_;
  Vector2 look_;
  bool fedLook_ = false;
};

}  // namespace engine::desktop
