#pragma once
// The on-screen controls for a touch screen, worked here with the mouse: a joystick at the
// bottom left ("Horizontal"/"Vertical", each in [-1, 1]), Jump and Sprint buttons at the
// bottom right (buttons "Jump" and "Sprint"), and a look pad over the rest of the right
// half of the screen ("Mouse X"/"Mouse Y" deltas). Everything is fed as InputSource::Touch.
//
// They are shown, and take presses, only while an active object named "TouchControls"
// exists in the world (the gameplay HUD has one; views that switch it off hide them).
// Layout is in units of a 1080-high reference screen scaled to the window height.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/detail/gl/UiDrawList.h"

namespace engine {
class World;
}

namespace engine::desktop {

class TouchControls {
 public:
  static constexpr const char* kObjectName = "TouchControls";
  static constexpr float kReferenceHeight = 1080.f;
  // Look delta per reference unit dragged (a drag across a 1080-high screen gives 108).
  static constexpr float kLookPerUnit = 0.1f;

  struct Circle {
    Vector2 center;  // window pixels, y up
    float radius = 0;
    bool Contains(Vector2 p, float slack = 1.f) const { return (p - center).Magnitude() <= radius * slack; }
  };

  static bool ShownFor(const World& world);

  void Resize(int width, int height);
  // Hiding releases whatever is held.
  void SetVisible(bool visible);
  bool visible() const { return visible_; }

  // A press: true when a control took it (the joystick, a button or the look pad).
  bool Down(Vector2 p);
  void Move(Vector2 p);
  void Up();

  // Writes this frame's state to the Touch source; a button pressed and released within
  // one frame is still seen down for that frame.
  void Feed();
  void AppendDrawItems(gl::UiDrawList& out) const;

  Vector2 stick() const { return stick_; }
  const Circle& stickArea() const { return stickArea_; }
  const Circle& jumpArea() const { return jump_; }
  const Circle& sprintArea() const { return sprint_; }
  float scale() const { return scale_; }

 private:
  enum class Mode { None, Stick, Jump, Sprint, Look };
  bool InLookPad(Vector2 p) const;
  void Release();

  int width_ = 0, height_ = 0;
  float scale_ = 1;
  Circle stickArea_, jump_, sprint_;
  bool visible_ = false;
  Mode mode_ = Mode::None;
  Vector2 stick_;
  Vector2 last_;
  Vector2 lookDelta_;
  bool jumpLatched_ = false, sprintLatched_ = false;
  bool fedSomething_ = false;
};

}  // namespace engine::desktop
