#pragma once
// The input-action component on the player object. It names the current control scheme
// ("KeyboardMouse" or "Touch", from Input) and, each frame, turns the polled axes and
// buttons into four actions — Move (Horizontal, Vertical), Look (Mouse X, -Mouse Y), Jump
// and Sprint — delivering each one whose value changed to the PlayerInputReceiver
// behaviours on its object, as OnMove/OnLook/OnJump/OnSprint.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// The current value of an action: a 2D vector, or a button's press level.
class InputValue {
 public:
  static constexpr float kPressPoint = 0.5f;
  InputValue() = default;
  explicit InputValue(Vector2 v) : value_(v) {}
  explicit InputValue(bool pressed) : value_(pressed ? 1.f : 0.f, 0.f) {}
  Vector2 GetVector2() const { return value_; }
  float GetFloat() const { return value_.x; }
  bool isPressed() const { return value_.x >= kPressPoint; }

 private:
  Vector2 value_;
};

class PlayerInputReceiver {
 public:
  virtual ~PlayerInputReceiver() = default;
  virtual void OnMove(const InputValue& /*value*/) {}
  virtual void OnLook(const InputValue& /*value*/) {}
  virtual void OnJump(const InputValue& /*value*/) {}
  virtual void OnSprint(const InputValue& /*value*/) {}
};

class PlayerInput : public Behaviour {
 public:
  const std::string& currentControlScheme() const;
  bool sendMessages = true;

  // Before the components that read the actions.
  int ExecutionOrder() const override { return -1000; }

 protected:
  void Update() override;

 private:
  template <class F>
  void Send(F&& deliver);
  Vector2 move_, look_;
  bool jump_ = false, sprint_ = false;
};

}  // namespace engine
