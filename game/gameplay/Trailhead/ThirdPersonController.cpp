/*
 * Moves a third-person character from the values in TrailheadInputs and turns its camera target.
 * Each Update runs stairs, jump and gravity, the ground test and then the move, sharing Grounded,
 * _verticalVelocity and the climbing flag. The camera follows in LateUpdate, after the character
 * has moved. Stair climbing is switched by StartStairClimb and StopStairClimb and suspends the
 * normal move, while animation events trigger the step and landing sounds.
 */
#include "game/gameplay/Trailhead/ThirdPersonController.h"

#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerInput.h"
#include "game/gameplay/Trailhead/TrailheadInputs.h"

using engine::Animator;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Lerp;

namespace Trailhead {

engine::AnimationEventMethodList ThirdPersonController::AnimationEventMethods() const {
  static constexpr const engine::AnimationEventMethodRef* list[] = {&kOnFootstep, &kOnLand};
  return list;
}

engine::MethodList ThirdPersonController::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kStartStairClimb, &kStopStairClimb};
  return list;
}

bool ThirdPersonController::IsCurrentDeviceMouse() const {
  const engine::PlayerInput* p = _playerInput.Get();
  return p && p->currentControlScheme() == "KeyboardMouse";
}

// Returns null without an animator, so callers test the result and movement works on a model that
// has none.
Animator* ThirdPersonController::Anim() const { return _hasAnimator ? _animator.Get() : nullptr; }

float ThirdPersonController::DeltaTime() const { return world().time().deltaTime; }

Vector3 ThirdPersonController::ControllerCentre() const {
  const engine::CharacterController* c = _controller.Get();
  return c ? transform().TransformPoint(c->center()) : transform().position();
}

void ThirdPersonController::Awake() {
  if (!_mainCamera) _mainCamera = world().FindWithTag("MainCamera");
}

void ThirdPersonController::Start() {
  // Takes over the target's present yaw, so the first LateUpdate does not swing the camera round
  // to 0.
  if (engine::GameObject* target = CameraTarget.Get())
    _cameraTargetYaw = target->transform().rotation().EulerAngles().y;
  _animator = GetComponent<Animator>();
  _hasAnimator = _animator.Get() != nullptr;
  _controller = GetComponent<engine::CharacterController>();
  _input = GetComponent<TrailheadInputs>();
  _playerInput = GetComponent<engine::PlayerInput>();
  if (!_controller || !_input)
    engine::Log::Error("ThirdPersonController on '" + gameObject().name() +
                       "': needs a CharacterController and TrailheadInputs on its object; it stands still");
  AssignAnimationIDs();
  _jumpTimeoutDelta = JumpTimeout;
  _fallTimeoutDelta = FallTimeout;
}

void ThirdPersonController::AssignAnimationIDs() {
  // Names are hashed once here, because these parameters are set nearly every frame.
  _animIDSpeed = Animator::StringToHash("Speed");
  _animIDGrounded = Animator::StringToHash("Grounded");
  _animIDJump = Animator::StringToHash("Jump");
  _animIDFreeFall = Animator::StringToHash("FreeFall");
  _animIDMotionSpeed = Animator::StringToHash("MotionSpeed");
}

void ThirdPersonController::Update() {
  // Looked up every frame, so an animator added or removed at run time is noticed.
  _animator = GetComponent<Animator>();
  _hasAnimator = _animator.Get() != nullptr;
  if (!_controller || !_input) return;

  if (isOnStairTrigger) HandleStairClimb();
  // Order matters: JumpAndGravity uses the Grounded result of the previous frame and sets the
  // vertical speed that Move applies in this one.
  JumpAndGravity();
  GroundedCheck();
  Move();
}

void ThirdPersonController::LateUpdate() {
  CameraRotation();
}

// Runs while isOnStairTrigger is set, which is a separate flag from isClimbingStairs. Forward
// input above 0.1 climbs; anything less, including backward input, holds the height.
void ThirdPersonController::HandleStairClimb() {
  climbingInput = _input->move.y > 0.1f;
  if (climbingInput)
    MoveUpStairs();
  else
    MoveUpStairsHold();
}

void ThirdPersonController::MoveUpStairs() {
  climbHoldY = transform().position().y;
  if (engine::CharacterController* c = _controller.Get())
    c->Move(Vector3::Up() * stairClimbSpeed * DeltaTime());
  if (Animator* a = Anim()) a->SetBool("IsClimbingInput", true);
}

void ThirdPersonController::MoveUpStairsHold() {
  // Moves by the difference to the held height: held at 3.0 and now at 2.9 gives a step of +0.1,
  // which cancels any sinking.
  const float diff = climbHoldY - transform().position().y;
  if (engine::CharacterController* c = _controller.Get()) c->Move(Vector3(0.f, diff, 0.f));
  if (Animator* a = Anim()) a->SetBool("IsClimbingInput", false);
}

void ThirdPersonController::StartStairClimb() {
  // Repeated calls are ignored, so the animator flag is set only on a real change.
  if (isClimbingStairs) return;
  isClimbingStairs = true;
  if (Animator* a = Anim()) a->SetBool("IsStairClimbing", true);
}

void ThirdPersonController::StopStairClimb() {
  if (!isClimbingStairs) return;
  isClimbingStairs = false;
  if (Animator* a = Anim()) a->SetBool("IsStairClimbing", false);
  climbHoldY = transform().position().y;
}

void ThirdPersonController::JumpAndGravity() {
  const float dt = DeltaTime();
  // On the ground while climbing, the early return skips jumping and gravity and leaves both
  // timers as they are.
  if (Grounded && isClimbingStairs) {
    _verticalVelocity = 0.f;
    return;
  }
  if (Grounded) {
    _fallTimeoutDelta = FallTimeout;
    if (Animator* a = Anim()) {
      a->SetBool(_animIDJump, false);
      a->SetBool(_animIDFreeFall, false);
    }
    // A small downward speed instead of 0 keeps the character pressed to the ground, and stops
    // fall speed from building up while standing. It comes before the jump, which must overwrite
    // it.
    if (_verticalVelocity < 0.0f) _verticalVelocity = -2.f;
    // The take-off speed is the root of height * -2 * gravity: a height of 1.2 with gravity -15
    // gives the root of 36, so 6 units per second.
    if (_input->jump && _jumpTimeoutDelta <= 0.0f) {
      // A positive gravity from scene data would give no real root: no jump then.
      _verticalVelocity = std::sqrt(std::fmax(0.f, JumpHeight * -2.f * Gravity));
      if (Animator* a = Anim()) a->SetBool(_animIDJump, true);
    }
    // Counts down only on the ground and is refilled in the air, so JumpTimeout has to pass after
    // a landing before the next jump.
    if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
  } else {
    _jumpTimeoutDelta = JumpTimeout;
    // The free-fall animation waits for FallTimeout to run out, so a short drop such as a step
    // down does not trigger it.
    if (_fallTimeoutDelta >= 0.0f)
      _fallTimeoutDelta -= dt;
    else if (Animator* a = Anim())
      a->SetBool(_animIDFreeFall, true);
    // A press made in the air is dropped and does not fire on landing.
    _input->jump = false;
  }
  if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void ThirdPersonController::GroundedCheck() {
  const Vector3 p = transform().position();
  // The sphere's centre lies GroundedOffset below the object's position; a negative offset raises
  // it. Triggers are ignored, so standing in a trigger zone does not count as ground.
  const Vector3 spherePosition{p.x, p.y - GroundedOffset, p.z};
  Grounded = engine::Physics::CheckSphere(spherePosition, GroundedRadius, GroundLayers,
                                          engine::QueryTriggerInteraction::Ignore);
  if (Animator* a = Anim()) a->SetBool(_animIDGrounded, Grounded);
}

void ThirdPersonController::Move() {
  if (isClimbingStairs) return;
  const float dt = DeltaTime();
  const Vector2 move = _input->move;
  // Compares the squared length: 1e-10 corresponds to an input length of 0.00001.
  const bool moving = move.SqrMagnitude() >= 1e-10f;

  float targetSpeed = _input->sprint ? SprintSpeed : MoveSpeed;
  if (!moving) targetSpeed = 0.0f;

  const Vector3 controllerVelocity = _controller->velocity();
  // The vertical part is left out, so falling does not count as running speed.
  const float currentHorizontalSpeed = Vector3(controllerVelocity.x, 0.0f, controllerVelocity.z).Magnitude();
  const float speedOffset = 0.1f;
  const float inputMagnitude = _input->analogMovement ? move.Magnitude() : 1.f;
  const float t = dt * SpeedChangeRate;  // Lerp clamps it to 0..1

  // Outside a band of 0.1 around the target the speed eases in from the measured one. From 0
  // towards 4 with a rate of 10 and a 0.02 s frame, t is 0.2 and the speed becomes 0.8. Inside the
  // band it snaps to the target, which ends the easing.
  if (currentHorizontalSpeed < targetSpeed - speedOffset ||
      currentHorizontalSpeed > targetSpeed + speedOffset) {
    _speed = Lerp(currentHorizontalSpeed, targetSpeed * inputMagnitude, t);
    // Three decimals, a half to the even neighbour.
    _speed = static_cast<float>(engine::Mathf::RoundToInt(_speed * 1000.f)) / 1000.f;
  } else {
    _speed = targetSpeed;
  }

  _animationBlend = Lerp(_animationBlend, targetSpeed, t);
  // Easing alone only approaches 0, so the small remainder is cut off.
  if (_animationBlend < 0.01f) _animationBlend = 0.f;

  const Vector3 inputDirection = Vector3(move.x, 0.0f, move.y).Normalized();
  // Without input the last _targetRotation is kept, so the character slows down along its previous
  // heading.
  if (moving) {
    const float cameraYaw = _mainCamera ? _mainCamera->transform().eulerAngles().y : 0.f;
    // With x first, a yaw of 0 points along +z. Input straight right gives 90 degrees, and a
    // camera yaw of 30 makes it 120, so input is relative to the view.
    _targetRotation = std::atan2(inputDirection.x, inputDirection.z) * engine::Mathf::Rad2Deg + cameraYaw;
    const float rotation =
        engine::Mathf::SmoothDampAngle(transform().eulerAngles().y, _targetRotation, _rotationVelocity,
                                       RotationSmoothTime, engine::Mathf::Infinity, dt);
    transform().SetRotation(Quaternion::Euler(0.0f, rotation, 0.0f));
  }

  const Vector3 targetDirection = Quaternion::Euler(0.0f, _targetRotation, 0.0f) * Vector3::Forward();
  // Both speeds are per second and are scaled by the frame time here, joined into one controller
  // move.
  _controller->Move(targetDirection.Normalized() * (_speed * dt) +
                    Vector3(0.0f, _verticalVelocity, 0.0f) * dt);

  if (Animator* a = Anim()) {
    a->SetFloat(_animIDSpeed, _animationBlend);
    a->SetFloat(_animIDMotionSpeed, inputMagnitude);
  }
}

void ThirdPersonController::CameraRotation() {
  if (!_input) return;
  if (_input->look.SqrMagnitude() >= _threshold && !LockCameraPosition) {
    // Look input is a per-frame delta already, so it is not scaled by the frame time.
    const float deltaTimeMultiplier = IsCurrentDeviceMouse() ? 1.0f : 2.5f;
    _cameraTargetYaw += _input->look.x * deltaTimeMultiplier;
    _cameraTargetPitch += _input->look.y * deltaTimeMultiplier;
  }
  // The limits span the whole float range, so for yaw only the wrap in ClampAngle has an effect.
  // The pitch below is really limited.
  _cameraTargetYaw =
      ClampAngle(_cameraTargetYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
  _cameraTargetPitch = ClampAngle(_cameraTargetPitch, BottomClamp, TopClamp);
  if (engine::GameObject* target = CameraTarget.Get())
    target->transform().SetRotation(
        Quaternion::Euler(_cameraTargetPitch + CameraAngleOverride, _cameraTargetYaw, 0.0f));
}

// Adds or removes at most one turn per call before clamping: 365 becomes 5 and -370 becomes -10.
float ThirdPersonController::ClampAngle(float lfAngle, float lfMin, float lfMax) {
  if (lfAngle < -360.f) lfAngle += 360.f;
  if (lfAngle > 360.f) lfAngle -= 360.f;
  return engine::Mathf::Clamp(lfAngle, lfMin, lfMax);
}

void ThirdPersonController::OnFootstep(const engine::AnimationEvent& animationEvent) {
  // When clips are blended, more than one can send the event; only one weighted above half is
  // heard, which avoids doubled steps.
  if (animationEvent.clipWeight > 0.5f && !FootstepAudioClips.empty()) {
    // The result indexes the vector directly, so this relies on Range leaving out its upper bound.
    const int index = engine::Random::Range(0, static_cast<int>(FootstepAudioClips.size()));
    engine::AudioSource::PlayClipAtPoint(FootstepAudioClips[static_cast<size_t>(index)], ControllerCentre(),
                                         FootstepAudioVolume);
  }
}

void ThirdPersonController::OnLand(const engine::AnimationEvent& animationEvent) {
  if (animationEvent.clipWeight > 0.5f)
    engine::AudioSource::PlayClipAtPoint(LandingAudioClip, ControllerCentre(), FootstepAudioVolume);
}

}  // namespace Trailhead
