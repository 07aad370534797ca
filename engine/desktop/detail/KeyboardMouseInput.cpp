/*
 * Collects key and mouse events between frames and turns them into Input state in Feed. held_
 * follows the physical keys, latched_ remembers presses since the last Feed, and fed_ is what
 * Input was last told, so only key changes are sent.
 */
#include "engine/desktop/detail/KeyboardMouseInput.h"

namespace engine::desktop {

void KeyboardMouseInput::Key(KeyCode key, bool down) {
  if (key == KeyCode::None) return;
  if (down) {
    held_.insert(key);
    latched_.insert(key);
  } else {
    // latched_ keeps the key, so a quick tap still reaches the next Feed.
    held_.erase(key);
  }
}

void KeyboardMouseInput::MouseMotion(Vector2 delta, bool looking) {
  if (looking) look_ += delta;
}

// fed_ stays as it is, so the next Feed can report the releases.
void KeyboardMouseInput::ReleaseAll() {
  held_.clear();
  latched_.clear();
  look_ = {};
}

void KeyboardMouseInput::Feed() {
  const InputSource src = InputSource::KeyboardMouse;
  std::set<KeyCode> down = held_;
  down.insert(latched_.begin(), latched_.end());
  latched_.clear();
  for (KeyCode k : fed_)
    if (!down.count(k)) Input::SetKey(src, k, false);
  for (KeyCode k : down)
    if (!fed_.count(k)) Input::SetKey(src, k, true);
  fed_ = down;

  auto has = [&down](KeyCode a, KeyCode b) { return down.count(a) || down.count(b); };
  // Opposite keys cancel: D with A gives 0.
  const float h =
      (has(KeyCode::D, KeyCode::Right) ? 1.f : 0.f) - (has(KeyCode::A, KeyCode::Left) ? 1.f : 0.f);
  const float v = (has(KeyCode::W, KeyCode::Up) ? 1.f : 0.f) - (has(KeyCode::S, KeyCode::Down) ? 1.f : 0.f);
  Input::SetAxis(src, "Horizontal", h);
  Input::SetAxis(src, "Vertical", v);
  Input::SetButton(src, "Jump", down.count(KeyCode::Space) > 0);
  Input::SetButton(src, "Sprint", down.count(KeyCode::LeftShift) > 0);
  // After motion stops, one more pass writes zero; otherwise the last look delta would remain set.
  if (look_ != Vector2() || fedLook_) {
    Input::SetAxis(src, "Mouse X", look_.x * kLookPerUnit);
    Input::SetAxis(src, "Mouse Y", look_.y * kLookPerUnit);
  }
  fedLook_ = look_ != Vector2();
  look_ = {};
}

}  // namespace engine::desktop
