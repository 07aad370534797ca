/*
 * Turns a single pointer into a virtual joystick, two buttons and a look drag, and publishes them
 * to Input as the Touch source. Down picks a mode from where the press lands, Move acts according
 * to that mode, and Up clears it. Feed then writes the gathered state and empties its per-frame
 * parts, so pointer events belong before it in a frame. Resize has to come first, since the hit
 * areas and the look scaling derive from the window size.
 */
#include "engine/desktop/detail/TouchControls.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Input.h"

namespace engine::desktop {
namespace {

// Reference positions (units of a 1080-high screen) from the bottom corners.
constexpr Vector2 kStickFromLeft{250, 330};
constexpr float kStickRadius = 150;
constexpr float kStickGrab = 1.5f;  // presses this far out (in radii) still grab the stick
constexpr Vector2 kJumpFromRight{200, 200};
constexpr float kJumpRadius = 110;
constexpr Vector2 kSprintFromRight{200, 430};
constexpr float kSprintRadius = 85;

// UiLayout builds its text keys with a slot number in the upper 32 bits, so bit 63 keeps these two
// apart from them as long as slots stay below 2^31.
constexpr uint64_t kJumpLabelKey = (1ull << 63) | 1;
constexpr uint64_t kSprintLabelKey = (1ull << 63) | 2;

}  // namespace

bool TouchControls::ShownFor(const World& world) { return world.Find(kObjectName) != nullptr; }

void TouchControls::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  // A 1280x720 window gives 0.667: the stick sits at (167, 220) with radius 100, and Jump at x =
  // 1280 - 133 = 1147.
  scale_ = height > 0 ? static_cast<float>(height) / kReferenceHeight : 1.f;
  const float w = static_cast<float>(width);
  stickArea_ = {kStickFromLeft * scale_, kStickRadius * scale_};
  jump_ = {{w - kJumpFromRight.x * scale_, kJumpFromRight.y * scale_}, kJumpRadius * scale_};
  sprint_ = {{w - kSprintFromRight.x * scale_, kSprintFromRight.y * scale_}, kSprintRadius * scale_};
}

void TouchControls::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible_) Release();
}

// Leaves the two latches set: after Up, they are the only trace of a tap that began and ended
// between two Feed calls.
void TouchControls::Release() {
  mode_ = Mode::None;
  stick_ = {};
  lookDelta_ = {};
}

bool TouchControls::InLookPad(Vector2 p) const {
  return p.x >= static_cast<float>(width_) * 0.5f && !jump_.Contains(p) && !sprint_.Contains(p);
}

bool TouchControls::Down(Vector2 p) {
  if (!visible_) return false;
  last_ = p;
  // The first match wins, which matters in narrow windows: the stick's grab range reaches 250 +
  // 225 = 475 units from the left and can then cross into the right half.
  if (jump_.Contains(p)) {
    mode_ = Mode::Jump;
    jumpLatched_ = true;
  } else if (sprint_.Contains(p)) {
    mode_ = Mode::Sprint;
    sprintLatched_ = true;
  } else if (stickArea_.Contains(p, kStickGrab)) {
    mode_ = Mode::Stick;
    // Deflects the stick by the press itself, without waiting for the pointer to move.
    Move(p);
  } else if (InLookPad(p)) {
    mode_ = Mode::Look;
  } else {
    return false;
  }
  return true;
}

void TouchControls::Move(Vector2 p) {
  switch (mode_) {
    case Mode::Stick: {
      // Measured in radii: a press 225 units to the right gives (1.5, 0), which is cut to (1, 0)
      // below.
      const Vector2 offset = (p - stickArea_.center) / (stickArea_.radius > 0 ? stickArea_.radius : 1.f);
      const float len = offset.Magnitude();
      stick_ = len > 1.f ? offset / len : offset;
      break;
    }
    case Mode::Look:
      // Dividing by the scale makes a drag count the same at any window size: 72 pixels in a
      // 720-high window are 108 units, fed as 10.8.
      lookDelta_ += (p - last_) / (scale_ > 0 ? scale_ : 1.f);
      break;
    default:
      break;
  }
  last_ = p;
}

void TouchControls::Up() { Release(); }

void TouchControls::Feed() {
  const bool jump = mode_ == Mode::Jump || jumpLatched_;
  const bool sprint = mode_ == Mode::Sprint || sprintLatched_;
  jumpLatched_ = sprintLatched_ = false;
  const bool any = stick_ != Vector2() || lookDelta_ != Vector2() || jump || sprint;
  // Writing zeros every frame would be harmless, but only an idle source stays untouched.
  if (any || fedSomething_) {
    Input::SetAxis(InputSource::Touch, "Horizontal", stick_.x);
    Input::SetAxis(InputSource::Touch, "Vertical", stick_.y);
    Input::SetAxis(InputSource::Touch, "Mouse X", lookDelta_.x * kLookPerUnit);
    Input::SetAxis(InputSource::Touch, "Mouse Y", lookDelta_.y * kLookPerUnit);
    Input::SetButton(InputSource::Touch, "Jump", jump);
    Input::SetButton(InputSource::Touch, "Sprint", sprint);
  }
  fedSomething_ = any;
  // Look movement is a per-frame amount and is used up here, while stick_ is a held position and
  // stays until Move or Release changes it.
  lookDelta_ = {};
}

void TouchControls::AppendDrawItems(gl::UiDrawList& out) const {
  if (!visible_) return;
  auto disc = [&out](const Circle& c, Color color, float ring) {
    gl::UiDrawItem item;
    item.kind = gl::UiDrawItem::Kind::Disc;
    item.min = c.center - Vector2(c.radius, c.radius);
    item.max = c.center + Vector2(c.radius, c.radius);
    item.color = color;
    item.ringWidth = ring;
    out.push_back(std::move(item));
  };
  auto label = [&out, this](const Circle& c, const char* text, uint64_t key) {
    gl::UiDrawItem item;
    item.kind = gl::UiDrawItem::Kind::Text;
    item.min = c.center - Vector2(c.radius, c.radius);
    item.max = c.center + Vector2(c.radius, c.radius);
    item.color = {1, 1, 1, 0.9f};
    item.text = text;
    item.textKey = key;
    // Below a scale of about 0.24 the label stops shrinking and stays at 8 pixels.
    item.pixelSize = std::max(8, static_cast<int>(34 * scale_));
    out.push_back(std::move(item));
  };
  disc(stickArea_, {0, 0, 0, 0.22f}, 0);
  disc(stickArea_, {1, 1, 1, 0.45f}, 6 * scale_);
  // stick_ is at most 1 long, so the knob's centre never leaves the stick's circle.
  const Circle knob{stickArea_.center + stick_ * stickArea_.radius, stickArea_.radius * 0.45f};
  disc(knob, {1, 1, 1, mode_ == Mode::Stick ? 0.75f : 0.5f}, 0);
  disc(jump_, {0, 0, 0, mode_ == Mode::Jump ? 0.45f : 0.25f}, 0);
  disc(jump_, {1, 1, 1, 0.5f}, 5 * scale_);
  label(jump_, "Jump", kJumpLabelKey);
  disc(sprint_, {0, 0, 0, mode_ == Mode::Sprint ? 0.45f : 0.25f}, 0);
  disc(sprint_, {1, 1, 1, 0.5f}, 5 * scale_);
  label(sprint_, "Sprint", kSprintLabelKey);
}

}  // namespace engine::desktop
