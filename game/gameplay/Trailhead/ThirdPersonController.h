/*
 * Declares the player controller as one flat set of state: tuning values first, then working
 * values carried from frame to frame, then the stair-climbing state. The movement, jump, ground,
 * stair and camera steps take no parameters and return nothing, so they work on these shared
 * fields, and the order in which they are called can change the outcome. Four methods are also
 * bound to names: two for animation events and two as general engine methods.
 */
#pragma once
// The player's movement: walking and sprinting relative to the camera, turning toward the
// travel direction, jumps and the character's own gravity, the ground check, stair
// climbing, the camera target's orbit (late in the frame) and the animator parameters,
// with footstep and landing sounds from animation events.
#include <cstdint>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class CharacterController;
class GameObject;
class PlayerInput;
}  // namespace engine
// Declared outside namespace Trailhead because the input class lives in the global namespace; a
// declaration inside would name a different type.
class TrailheadInputs;

namespace Trailhead {

class ThirdPersonController : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  float MoveSpeed = 2.0f;
  float SprintSpeed = 5.335f;
  float RotationSmoothTime = 0.12f;
  float SpeedChangeRate = 10.0f;
  engine::AudioClipRef LandingAudioClip;
  std::vector<engine::AudioClipRef> FootstepAudioClips;
  float FootstepAudioVolume = 0.5f;
  float JumpHeight = 1.2f;
  // Negative, so it pulls downward. Against 15 units/s² a rise of 1.2 units, the default
  // JumpHeight, takes a launch speed of sqrt(2 * 15 * 1.2) = 6 units per second.
  float Gravity = -15.0f;
  float JumpTimeout = 0.5f;
  float FallTimeout = 0.15f;
  bool Grounded = true;
  float GroundedOffset = -0.14f;
  float GroundedRadius = 0.28f;
  // A bit mask: the default 0 has no bit set and so selects no layer until a value is assigned.
  uint32_t GroundLayers = 0;
  engine::Handle<engine::GameObject> CameraTarget;
  float TopClamp = 70.0f;
  // Together with TopClamp this leaves the pitch a span of 100 degrees, from -30 to 70.
  float BottomClamp = -30.0f;
  float CameraAngleOverride = 0.0f;
  bool LockCameraPosition = false;

  float _cameraTargetYaw = 0.f;
  float _cameraTargetPitch = 0.f;
  float _speed = 0.f;
  float _animationBlend = 0.f;
  float _targetRotation = 0.0f;
  float _rotationVelocity = 0.f;
  float _verticalVelocity = 0.f;
  float _terminalVelocity = 53.0f;
  float _jumpTimeoutDelta = 0.f;
  float _fallTimeoutDelta = 0.f;
  int _animIDSpeed = 0;
  int _animIDGrounded = 0;
  int _animIDJump = 0;
  int _animIDFreeFall = 0;
  int _animIDMotionSpeed = 0;
  engine::Handle<engine::PlayerInput> _playerInput;
  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::CharacterController> _controller;
  engine::Handle<TrailheadInputs> _input;
  engine::Handle<engine::GameObject> _mainCamera;
  static constexpr float _threshold = 0.01f;
  bool _hasAnimator = false;

  float stairClimbSpeed = 2.0f;
  bool canClimbStairs = false;
  bool isClimbingStairs = false;
  float climbHoldY = 0.f;
  bool isOnStairTrigger = false;
  bool climbingInput = false;

  bool IsCurrentDeviceMouse() const;

  void OnFootstep(const engine::AnimationEvent& animationEvent);
  void OnLand(const engine::AnimationEvent& animationEvent);
  void StartStairClimb();
  void StopStairClimb();
  void MoveUpStairs();
  void MoveUpStairsHold();
  void HandleStairClimb();
  void JumpAndGravity();
  void GroundedCheck();
  void Move();
  void CameraRotation();
  void AssignAnimationIDs();
  static float ClampAngle(float lfAngle, float lfMin, float lfMax);

  // The quoted string is the name the method is bound under. Renaming the C++ method does not
  // change it, so the string has to keep matching the event name used by the animations.
  static constexpr engine::AnimationEventMethod<ThirdPersonController> kOnFootstep =
      engine::BindAnimationEvent<&ThirdPersonController::OnFootstep>("OnFootstep");
  static constexpr engine::AnimationEventMethod<ThirdPersonController> kOnLand =
      engine::BindAnimationEvent<&ThirdPersonController::OnLand>("OnLand");
  static constexpr engine::Method<ThirdPersonController> kStartStairClimb =
      engine::Bind<&ThirdPersonController::StartStairClimb>("StartStairClimb");
  static constexpr engine::Method<ThirdPersonController> kStopStairClimb =
      engine::Bind<&ThirdPersonController::StopStairClimb>("StopStairClimb");
  engine::AnimationEventMethodList AnimationEventMethods() const override;
  engine::MethodList Methods() const override;

  // After the input component's poll.
  int ExecutionOrder() const override { return -90; }

  void Update() override;
  void LateUpdate() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The animator while _hasAnimator says there is one.
  engine::Animator* Anim() const;
  float DeltaTime() const;
  engine::Vector3 ControllerCentre() const;
};

}  // namespace Trailhead
