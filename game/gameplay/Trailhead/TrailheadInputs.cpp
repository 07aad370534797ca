/*
 * Copies named axes and buttons into the public input fields once per frame, and reapplies the
 * cursor lock on focus changes.
 */
#include "game/gameplay/Trailhead/TrailheadInputs.h"

#include "engine/platform/Input.h"

using engine::Input;

void TrailheadInputs::Update() {
  move = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  // The vertical axis is negated: a Mouse Y reading of 0.5 gives look.y = -0.5.
  look = {Input::GetAxis("Mouse X"), -Input::GetAxis("Mouse Y")};
  jump = Input::GetButton("Jump");
  const bool sprintHeld = Input::GetButton("Sprint");
  sprint = sprintOverride ? sprintOverrideValue : sprintHeld;
}

void TrailheadInputs::OnApplicationFocus(bool /*hasFocus*/) { SetCursorState(cursorLocked); }

void TrailheadInputs::SetCursorState(bool newState) {
  Input::SetCursorLockState(newState ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
}
