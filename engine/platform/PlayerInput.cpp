/*
 * Each Update polls Input, compares the four values with those of the last Update and sends the
 * changed ones to the receivers on the same object. The stored values are refreshed even while
 * sendMessages is off, so turning it back on does not replay old changes.
 */
#include "engine/platform/PlayerInput.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"

namespace engine {

const std::string& PlayerInput::currentControlScheme() const { return Input::currentControlScheme(); }

template <class F>
void PlayerInput::Send(F&& deliver) {
  GameObject& go = gameObject();
  // Index and size are evaluated again on each pass because a receiver's handler may change the
  // component list.
  for (size_t i = 0; i < go.components().size(); ++i)
    if (auto* r = dynamic_cast<PlayerInputReceiver*>(go.components()[i].get());
        r && !go.components()[i]->IsPendingDestroy())
      deliver(*r);
}

void PlayerInput::Update() {
  const Vector2 move{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  const Vector2 look{Input::GetAxis("Mouse X"), -Input::GetAxis("Mouse Y")};
  const bool jump = Input::GetButton("Jump");
  const bool sprint = Input::GetButton("Sprint");
  if (!sendMessages) {
    move_ = move, look_ = look, jump_ = jump, sprint_ = sprint;
    return;
  }
  if (move != move_) Send([&](PlayerInputReceiver& r) { r.OnMove(InputValue(move)); });
  // An equal look delta in two successive frames is sent once.
  if (look != look_) Send([&](PlayerInputReceiver& r) { r.OnLook(InputValue(look)); });
  if (jump != jump_) Send([&](PlayerInputReceiver& r) { r.OnJump(InputValue(jump)); });
  if (sprint != sprint_) Send([&](PlayerInputReceiver& r) { r.OnSprint(InputValue(sprint)); });
  move_ = move, look_ = look, jump_ = jump, sprint_ = sprint;
}

}  // namespace engine
