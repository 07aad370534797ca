#pragma once
// The keyboard and mouse scheme, fed as InputSource::KeyboardMouse: W/A/S/D and the arrow
// keys drive "Horizontal"/"Vertical", Space holds "Jump", Left Shift holds "Sprint", every
// mapped key is also reported as its KeyCode (B, R, Escape, ...), and mouse motion while
// the right button is held gives "Mouse X"/"Mouse Y".
#include <set>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace engine::desktop {

class KeyboardMouseInput {
 public:
  // Look delta per unit of mouse motion, in units of a 1080-high screen. The camera takes
  // the mouse scheme's delta as it is and the touch scheme's at 2.5 times, so a mouse drag
  // turns it as far as the same drag on the look pad: a half turn is 720 units, less than
  // half the width of a landscape window.
  static constexpr float kLookPerUnit = 0.25f;

  void Key(KeyCode key, bool down);  // KeyCode::None is ignored
  // Motion in units of a 1080-high screen with y up; counted only while looking.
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
