#pragma once
// Routes the window's pointer and key events, without SDL, so the rules can be tested:
// - a left press on a UI raycast target belongs to the UI: the button under it is pressed,
//   and releasing over the same button clicks it (Button::Click, so hidden, disabled or
//   non-interactable buttons never click); the press never reaches the touch controls or
//   the camera, also while it is dragged off the UI;
// - otherwise a left press goes to the touch controls when they are shown;
// - a right press outside the UI turns mouse motion into look input until released; plain
//   motion never looks, whatever the cursor lock state says (that state is the touch
//   controls' cursor, not the desktop pointer);
// - keys go to the keyboard scheme.
// Clicks are delivered during the platform phase and do not depend on game time.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/desktop/detail/KeyboardMouseInput.h"
#include "engine/desktop/detail/TouchControls.h"
#include "engine/desktop/detail/UiLayout.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"

namespace engine {
class World;
}  // namespace engine

namespace engine::desktop {

class DesktopInput {
 public:
  enum class MouseButton { Left, Right };

  // Rebuilds the layout from the world and shows or hides the touch controls.
  void BeginFrame(World& world, int width, int height);
  void PointerDown(MouseButton button, Vector2 p);  // window pixels, y up
  void PointerMove(Vector2 p, Vector2 delta);
  void PointerUp(MouseButton button, Vector2 p);
  void Key(KeyCode key, bool down) { keyboard_.Key(key, down); }
  void FocusLost();
  // Feeds the touch and keyboard sources for this frame.
  void EndFrame();

  const UiLayout& layout() const { return layout_; }
  TouchControls& touch() { return touch_; }
  const TouchControls& touch() const { return touch_; }
  Button* hovered() const { return hovered_.Get(); }
  Button* pressed() const { return pressed_.Get(); }
  bool looking() const { return rightLook_; }
  uint64_t clicks() const { return clicks_; }

 private:
  enum class Owner { None, Ui, Touch };
  UiLayout layout_;
  TouchControls touch_;
  KeyboardMouseInput keyboard_;
  Owner left_ = Owner::None;
  bool rightLook_ = false;
  Vector2 pointer_{-1, -1};
  Handle<Button> hovered_, pressed_;
  uint64_t clicks_ = 0;
};

}  // namespace engine::desktop
