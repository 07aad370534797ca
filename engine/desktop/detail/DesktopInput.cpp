/*
 * Decides who owns each pointer press and keeps that owner until release. BeginFrame builds the
 * layout that the pointer methods hit-test, the events then update the state, and EndFrame feeds
 * the result to the input sources.
 */
#include "engine/desktop/detail/DesktopInput.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace engine::desktop {

void DesktopInput::BeginFrame(World& world, int width, int height) {
  layout_.Build(world, width, height, hovered_.Get(), pressed_.Get());
  hovered_ = layout_.ButtonAt(pointer_);
  touch_.Resize(width, height);
  touch_.SetVisible(TouchControls::ShownFor(world));
  // Controls hidden in mid-drag lose the press, so later moves and the release no longer reach
  // them.
  if (!touch_.visible() && left_ == Owner::Touch) left_ = Owner::None;
}

void DesktopInput::PointerDown(MouseButton button, Vector2 p) {
  pointer_ = p;
  const bool overUi = layout_.HitTest(p) != nullptr;
  if (button == MouseButton::Right) {
    rightLook_ = !overUi;
    return;
  }
  if (overUi) {
    left_ = Owner::Ui;
    pressed_ = layout_.ButtonAt(p);
  } else if (touch_.Down(p)) {
    left_ = Owner::Touch;
  } else {
    left_ = Owner::None;
  }
}

void DesktopInput::PointerMove(Vector2 p, Vector2 delta) {
  pointer_ = p;
  hovered_ = layout_.ButtonAt(p);
  if (left_ == Owner::Touch) touch_.Move(p);
  // Turns pixels into the screen-independent units the keyboard scheme expects: at scale 2, 30
  // pixels count as 15.
  keyboard_.MouseMotion(delta / (touch_.scale() > 0 ? touch_.scale() : 1.f), looking());
}

void DesktopInput::PointerUp(MouseButton button, Vector2 p) {
  pointer_ = p;
  if (button == MouseButton::Right) {
    rightLook_ = false;
    return;
  }
  if (left_ == Owner::Ui) {
    Button* down = pressed_.Get();
    // Cleared before Click runs, so its handlers no longer find the button pressed.
    pressed_.Reset();
    if (down && layout_.ButtonAt(p) == down && down->Click()) ++clicks_;
  } else if (left_ == Owner::Touch) {
    touch_.Up();
  }
  left_ = Owner::None;
}

void DesktopInput::FocusLost() {
  keyboard_.ReleaseAll();
  touch_.Up();
  pressed_.Reset();
  left_ = Owner::None;
  rightLook_ = false;
}

void DesktopInput::EndFrame() {
  touch_.Feed();
  keyboard_.Feed();
}

}  // namespace engine::desktop
