#pragma once
// The player's input values: polled from the touch controls' axes and buttons every frame,
// also writable through the input-action messages and the setters (the next poll wins).
// While sprintOverride is set, sprint follows sprintOverrideValue (the speed boost).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/platform/PlayerInput.h"

class TrailheadInputs : public engine::Behaviour, public engine::PlayerInputReceiver {
 public:
  engine::Vector2 move;
  engine::Vector2 look;
  bool jump = false;
  bool sprint = false;
  bool analogMovement = false;
  bool cursorLocked = true;
  bool cursorInputForLook = true;
  bool sprintOverride = false;
  bool sprintOverrideValue = false;

  void OnMove(const engine::InputValue& value) override { MoveInput(value.GetVector2()); }
  void OnLook(const engine::InputValue& value) override {
    if (cursorInputForLook) LookInput(value.GetVector2());
  }
  void OnJump(const engine::InputValue& value) override { JumpInput(value.isPressed()); }
  void OnSprint(const engine::InputValue& value) override { SprintInput(value.isPressed()); }

  void MoveInput(engine::Vector2 newMoveDirection) { move = newMoveDirection; }
  void LookInput(engine::Vector2 newLookDirection) { look = newLookDirection; }
  void JumpInput(bool newJumpState) { jump = newJumpState; }
  void SprintInput(bool newSprintState) { sprint = newSprintState; }
  void SetCursorState(bool newState);

  // Before the movement controller reads the values.
  int ExecutionOrder() const override { return -100; }

  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
};
