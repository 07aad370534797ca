/*
 * Drives ThirdPersonController with scripted input and fixed frame times and compares its public
 * working values, the player's transform and the animator parameters with figures worked out by
 * hand. PlayerFixture builds the player, and Stick and the Input calls set values that stay in
 * force until changed. Groups of tests cover speed and heading, jumping and falling, the camera
 * orbit, stairs, a stopped clock and animation event sounds. Frame-exact tests use a step of 1/64
 * s, so that sums and timeouts carry no rounding error. The others step at 1/60 s and allow
 * tolerances where values are smoothed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/testing/PhysicsFixture.h"
#include "engine/testing/TestWorld.h"
#include "game/gameplay/Trailhead/ThirdPersonController.h"
#include "game/gameplay/Trailhead/TrailheadInputs.h"

using namespace engine;
using engine::testing::TestWorld;
using Trailhead::ThirdPersonController;

namespace {

// Differs from layer 0, the only one the fixture gives the ground check, so the player cannot
// count as its own ground.
constexpr int kPlayerLayer = 8;
constexpr float kDt64 = 1.f / 64.f;  // exact in binary: timeouts run out on known frames

// The axes keep these values over the following frames, so letting go needs an explicit Stick(0,
// 0).
void Stick(float x, float y) {
  Input::SetAxis(InputSource::Script, "Horizontal", x);
  Input::SetAxis(InputSource::Script, "Vertical", y);
}

// A player as the gameplay scene builds it: character controller, input component,
// input-action component and movement controller, a camera target at head height, and a
// main camera. Ground with its top at y = 0 unless told otherwise.
struct PlayerFixture {
  // The options pick the frame time, the height of the feet, whether there is a floor, and whether
  // an animator records parameters. No frame has run when this returns, so a test can still change
  // fields before the controller starts.
  explicit PlayerFixture(float dt = 1.f / 60.f, Vector3 feet = {0, 0.1f, 0}, bool ground = true,
                         bool animator = false)
      : t(dt) {
    camera = t->CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    if (ground) engine::testing::AddGround(t.world());
    cc = engine::testing::AddController(t.world(), feet);
    player = &cc->gameObject();
    player->SetLayer(kPlayerLayer);
    if (animator) AddAnimator();
    inputs = player->AddComponent<TrailheadInputs>();
    player->AddComponent<PlayerInput>();
    tpc = player->AddComponent<ThirdPersonController>();
    tpc->GroundLayers = Physics::LayerBit(0);
    target = t->CreateGameObject("PlayerCameraRoot");
    // The target is a child of the player and moves with it, but its rotation is set by the camera
    // orbit and checked in world space.
    target->transform().SetParent(&player->transform(), false);
    target->transform().SetLocalPosition({0, 1.4f, 0});
    tpc->CameraTarget = target;
  }
  // Only declares parameters, without states or clips. That is enough to read back what the
  // movement code writes.
  void AddAnimator() {
    anim = player->AddComponent<Animator>();
    for (const char* f : {"Speed", "MotionSpeed"}) anim->AddParameter(f, AnimatorParameterType::Float);
    for (const char* b : {"Grounded", "Jump", "FreeFall", "IsClimbingInput", "IsStairClimbing"})
      anim->AddParameter(b, AnimatorParameterType::Bool);
  }
  // The transform sits at the bottom of the character controller, so this is the height of the
  // soles and the capsule's centre is 1 above it.
  Vector3 Feet() const { return player->transform().position(); }
  float Yaw() const { return player->transform().eulerAngles().y; }

  TestWorld t;
  GameObject* camera;
  CharacterController* cc;
  GameObject* player;
  Animator* anim = nullptr;
  TrailheadInputs* inputs;
  ThirdPersonController* tpc;
  GameObject* target;
};

// Each frame closes a fixed share of the gap between the measured and the target speed, then
// rounds to three decimals. The second figure shows that the new speed starts from the
// controller's real velocity.
TEST(ThirdPersonController, StartingFromRestAt60FpsGivesRoundedSpeeds) {
  PlayerFixture f;
  f.t.Step(5);
  EXPECT_EQ(f.tpc->_speed, 0.f);
  Stick(0, 1);
  f.t.Step(1);
  EXPECT_FLOAT_EQ(f.tpc->_speed, 0.333f) << "2.0 x (1/60 x 10), three decimals";
  f.t.Step(1);
  EXPECT_FLOAT_EQ(f.tpc->_speed, 0.611f) << "0.333 + (2 - 0.333) / 6, from the controller's velocity";
  EXPECT_FLOAT_EQ(f.tpc->_speed * 1000.f, std::round(f.tpc->_speed * 1000.f));
}

// Each frame at 60 per second closes a sixth of the gap, so even the sprint's 5.335 shrinks below
// 0.1 after about 22 frames. Three seconds are far more than enough to settle.
TEST(ThirdPersonController, SpeedSettlesPerStickAndSprint) {
  struct Case {
    const char* name;
    Vector2 stick;
    bool analog;
    bool sprint;
    float speed;
    float tolerance;  // 0: exactly, through the snap within 0.1 of the target
    float motionSpeed;
  };
  const Case cases[] = {
      {"rest", {0, 0}, false, false, 0.f, 0.f, 1.f},
      {"walk", {0, 1}, false, false, 2.f, 0.f, 1.f},
      {"half stick, digital", {0, 0.5f}, false, false, 2.f, 0.f, 1.f},
      {"half stick, analog: toward 1.0, never snapping to 2", {0, 0.5f}, true, false, 1.f, 0.01f, 0.5f},
      {"0.96 analog: within 0.1 of 2, so 2", {0, 0.96f}, true, false, 2.f, 0.f, 0.96f},
      {"sprint", {0, 1}, false, true, 5.335f, 0.f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f(1.f / 60.f, {0, 0.1f, 0}, true, true);
    f.inputs->analogMovement = c.analog;
    Stick(c.stick.x, c.stick.y);
    Input::SetButton(InputSource::Script, "Sprint", c.sprint);
    f.t.RunSeconds(3.f);
    // Exact equality is fair because the speed is set to the target itself once it is within 0.1.
    // Half an analog stick approaches 2 x 0.5 = 1, too far from 2 for that, and 0.96 gives 1.92,
    // which is close enough.
    if (c.tolerance == 0.f)
      EXPECT_EQ(f.tpc->_speed, c.speed);
    else
      EXPECT_NEAR(f.tpc->_speed, c.speed, c.tolerance);
    EXPECT_NEAR(f.anim->GetFloat("Speed"), c.analog ? 2.f : c.speed, 0.01f) << "the blend aims at the target";
    // MotionSpeed carries the length of the stick when movement is analog. Digital movement
    // reports 1, even at rest.
    EXPECT_FLOAT_EQ(f.anim->GetFloat("MotionSpeed"), c.motionSpeed);
    EXPECT_NEAR(f.cc->velocity().Magnitude(), f.tpc->_speed, 0.02f);
  }
}

// Without a stick the controller keeps its last heading, so the remaining speed carries the player
// straight on.
TEST(ThirdPersonController, ReleasingTheStickSlowsDownAlongTheLastHeadingToExactlyZero) {
  PlayerFixture f;
  Stick(1, 0);  // heading 90: along +x
  f.t.RunSeconds(2.f);
  ASSERT_EQ(f.tpc->_speed, 2.f);
  Stick(0, 0);
  const Vector3 released = f.Feet();
  f.t.Step(1);
  EXPECT_GT(f.tpc->_speed, 0.f);
  EXPECT_LT(f.tpc->_speed, 2.f);
  f.t.RunSeconds(1.f);
  EXPECT_EQ(f.tpc->_speed, 0.f);
  EXPECT_EQ(f.tpc->_animationBlend, 0.f);
  // The speeds after release are 2 x 5/6, 2 x 25/36 and so on, which add up to 2 x 5. Each lasts
  // 1/60 s, and the snap to zero cuts off only a little of the tail.
  EXPECT_GT(f.Feet().x - released.x, 0.1f) << "about 2 x 5 / 60 = 0.17 of coasting";
  EXPECT_NEAR(f.Feet().z, released.z, 1e-3f);
  // Computing a heading from the empty stick would give atan2(0, 0) = 0 and turn the player back
  // toward the camera's forward.
  EXPECT_NEAR(f.tpc->_targetRotation, 90.f, 1e-4f);
}

TEST(ThirdPersonController, HeadingIsTheStickRelativeToTheCameraYaw) {
  struct Case {
    float cameraYaw;
    Vector2 stick;
    float heading;  // _targetRotation: atan2(x, z) + camera yaw, not wrapped
  };
  // Pulling back at camera yaw 90 gives 180 + 90 = 270, and pushing left at 30 gives -90 + 30 =
  // -60. Neither is brought into a common range, so the checks on actual directions go through
  // DeltaAngle.
  const Case cases[] = {
      {0, {0, 1}, 0}, {90, {0, 1}, 90}, {0, {1, 0}, 90}, {90, {0, -1}, 270}, {30, {-1, 0}, -60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    PlayerFixture f;
    f.camera->transform().SetEulerAngles({0, c.cameraYaw, 0});
    Stick(c.stick.x, c.stick.y);
    f.t.Step(1);
    const Vector3 start = f.Feet();
    f.t.RunSeconds(1.5f);
    EXPECT_NEAR(f.tpc->_targetRotation, c.heading, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(f.Yaw(), c.heading), 0.f, 0.05f) << "the smoothed turn has arrived";
    const Vector3 d = f.Feet() - start;
    // The distance covered includes the frames in which the body is still turning. Staying within
    // half a degree means that travel follows the target heading at once, while only the facing is
    // smoothed.
    EXPECT_NEAR(Mathf::DeltaAngle(std::atan2(d.x, d.z) * Mathf::Rad2Deg, c.heading), 0.f, 0.5f);
  }
}

// The ground, jump and gravity record of one frame.
struct Frame {
  bool groundedBefore;  // the ground check the frame's jump step used
  float vy;             // vertical speed after the frame
};

// With the button held, the player jumps again whenever the ground timeout allows. Each frame is
// recorded first and then sorted into launch, ground or air by its vertical speed.
TEST(ThirdPersonController, JumpTimelineWithTheJumpButtonHeld) {
  PlayerFixture f(kDt64, {0, 0.1f, 0}, true, true);
  Input::SetButton(InputSource::Script, "Jump", true);
  std::vector<Frame> frames;
  bool sawJumpParameter = false;
  for (int i = 0; i < 200; ++i) {
    // Read before the step, because the frame's own ground check replaces the value that its jump
    // step has used.
    const bool before = f.tpc->Grounded;
    f.t.Step(1);
    frames.push_back({before, f.tpc->_verticalVelocity});
    sawJumpParameter |= f.anim->GetBool("Jump");
    if (!before) {
      EXPECT_FALSE(f.inputs->jump) << "cleared in the air, frame " << i;
    }
  }
  EXPECT_TRUE(sawJumpParameter);
  // -15/64 = -0.234375 per frame, exact in a float. A launch frame therefore ends at exactly
  // 5.765625 and a ground frame at -2.234375, which is what makes the == comparisons below valid.
  const float g = -15.f * kDt64;
  const float jumpStart = 6.f + g;  // sqrt(1.2 x -2 x -15) = 6, then one frame of gravity
  std::vector<int> jumps;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& fr = frames[i];
    if (fr.vy == jumpStart) {
      ASSERT_TRUE(fr.groundedBefore);
      // The ground check can still succeed just after take-off, so the launch speed may show up in
      // several frames in a row. Only the first of such a run counts as a jump.
      if (i == 0 || frames[i - 1].vy != jumpStart) jumps.push_back(static_cast<int>(i));
    } else if (fr.groundedBefore && i > 0) {
      // Frame 0 is left out because the speed starts at zero there and gets gravity without the
      // reset.
      EXPECT_EQ(fr.vy, -2.f + g) << "reset to -2 on the ground before gravity, frame " << i;
    } else if (!fr.groundedBefore) {
      // The controller starts out grounded, so this branch is not reached at frame 0 and the index
      // i - 1 exists.
      EXPECT_FLOAT_EQ(fr.vy - frames[i - 1].vy, g) << "15 per second in the air, frame " << i;
    }
  }
  // A jump takes about 2 x 6 / 15 = 0.8 s, or 51 frames, plus 33 on the ground, so 200 frames have
  // room for two.
  ASSERT_GE(jumps.size(), 2u);
  for (int j : jumps) {
    int onGround = 0;
    // Counts back from the launch frame, itself included, to the last frame in the air or to the
    // start of the record.
    for (int k = j; k >= 0 && frames[static_cast<size_t>(k)].groundedBefore; --k) ++onGround;
    EXPECT_EQ(onGround, 33) << "32 frames = 0.5 s of jump timeout, then the jump frame";
  }
}

TEST(ThirdPersonController, FreeFallAfterTheFallTimeoutAndNoLowerSpeedLimit) {
  PlayerFixture f(kDt64, {0, 50, 0}, false, true);
  f.t.Step(1);  // Grounded starts true: one ground frame, then the check finds nothing
  ASSERT_FALSE(f.tpc->Grounded);
  // The flag is set by a frame that finds the timeout already used up. After ten frames 0.15 -
  // 0.15625 is just below zero, so the eleventh sets it.
  f.t.Step(10);  // 10/64 s in the air: the 0.15 s timeout has just run out
  EXPECT_FALSE(f.anim->GetBool("FreeFall"));
  f.t.Step(1);
  EXPECT_TRUE(f.anim->GetBool("FreeFall"));
  f.t.RunSeconds(5.f);
  // 332 frames of gravity: 1 + 10 + 1 above and 5 x 64 here, giving -77.8125. The first grounded
  // frame counts like the rest, as the speed started from zero and was not reset to -2.
  EXPECT_FLOAT_EQ(f.tpc->_verticalVelocity, -15.f * kDt64 * (12 + 5 * 64));
  EXPECT_LT(f.tpc->_verticalVelocity, -f.tpc->_terminalVelocity) << "the bound only caps upward speed";
}

TEST(ThirdPersonController, CameraOrbitClampsPitchAndWrapsYaw) {
  struct Case {
    const char* name;
    InputSource source;
    float mouseX, mouseY;
    int frames;
    float yaw, pitch;
    bool locked = false;
  };
  // Look input is added per frame: three frames of 100 give 300, and a fourth gives 400, which
  // wraps to 40. Pitch would reach 120 either way after twelve frames and is clamped, and a touch
  // of 4 counts as 4 x 2.5 = 10.
  const Case cases[] = {
      {"pitch up stops at 70", InputSource::Script, 0, -10, 12, 0, 70},
      {"pitch down stops at -30", InputSource::Script, 0, 10, 12, 0, -30},
      {"yaw 300 stays", InputSource::Script, 100, 0, 3, 300, 0},
      {"yaw past 360 wraps", InputSource::Script, 100, 0, 4, 40, 0},
      {"yaw past -360 wraps", InputSource::Script, -100, 0, 4, -40, 0},
      {"squared length 0.0099 is ignored", InputSource::Script, std::sqrt(0.0099f), 0, 10, 0, 0},
      {"0.1 (squared 0.01) turns, per frame and not by dt", InputSource::Script, 0.1f, 0, 10, 1.f, 0},
      {"touch look counts 2.5 times", InputSource::Touch, 4, 0, 1, 10, 0},
      {"locked camera", InputSource::Script, 100, 10, 3, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    f.tpc->LockCameraPosition = c.locked;
    // The override is added only when the target is rotated. The stored pitch stays free of it, so
    // the clamp limits apply without these 5 degrees.
    f.tpc->CameraAngleOverride = 5.f;
    // One frame without look input lets the controller take its starting yaw from the target
    // before the orbit is measured.
    f.t.Step(1);
    Input::SetAxis(c.source, "Mouse X", c.mouseX);
    Input::SetAxis(c.source, "Mouse Y", c.mouseY);
    f.t.Step(c.frames);
    EXPECT_NEAR(f.tpc->_cameraTargetYaw, c.yaw, 1e-4f);
    EXPECT_NEAR(f.tpc->_cameraTargetPitch, c.pitch, 1e-4f);
    EXPECT_LT(Quaternion::Angle(f.target->transform().rotation(), Quaternion::Euler(c.pitch + 5.f, c.yaw, 0)),
              0.01f);
  }
}

TEST(ThirdPersonController, CameraYawStartsFromTheTargetAndCameraRigFollowsIt) {
  PlayerFixture f;
  // Has to be set before the first step, since the controller takes its starting yaw from the
  // target then.
  f.target->transform().SetEulerAngles({0, 90, 0});
  auto* rig = f.camera->AddComponent<CameraRig>();
  rig->target = &f.target->transform();
  // Leaves out the player's layer, so that the body the camera looks past does not pull it in.
  rig->collisionLayers = ~Physics::LayerBit(kPlayerLayer);
  f.t.Step(1);
  EXPECT_FLOAT_EQ(f.tpc->_cameraTargetYaw, 90.f);
  const Vector3 head = f.target->transform().position();
  EXPECT_LT(Vector3::Distance(f.camera->transform().position(), head + Vector3{0, 0, -1} + Vector3{-4, 0, 0}),
            1e-3f)
      << "4 behind (-x at yaw 90), the shoulder 1 to the right (-z)";
  Stick(0, 1);
  f.t.RunSeconds(1.f);
  EXPECT_NEAR(f.tpc->_targetRotation, 90.f, 1e-3f) << "forward is where the camera looks";

  // A wall between the target and the camera's place pulls the camera in front of it, on
  // the way from the target, `cameraRadius` short of the wall along it.
  Stick(0, 0);
  // Lets the player come to rest, because the wall is placed relative to where the target is now.
  f.t.RunSeconds(1.f);
  engine::testing::AddBox(f.t.world(), f.target->transform().position() + Vector3{-2.5f, 0, 0},
                          {0.2f, 10, 10});
  f.t.Step(1);
  const Vector3 from = f.target->transform().position();
  const Vector3 cam = f.camera->transform().position();
  const float wayLength = std::sqrt(17.f);  // (-4, 0, -1)
  // The wall is centred 2.5 behind the target and 0.2 thick, so its near face is at 2.4. The
  // camera's way runs 4 back and 1 sideways, so it meets that face after 2.4/4 of its length,
  // about 2.47, and the camera stops its radius before that.
  EXPECT_NEAR(Vector3::Distance(cam, from), 2.4f * wayLength / 4.f - rig->cameraRadius, 0.02f);
  // Checks that the camera is still on the line to its normal place: it is drawn closer along the
  // way and not pushed sideways.
  EXPECT_NEAR(Vector3::Distance(cam, from + Vector3{-4, 0, -1} * (Vector3::Distance(cam, from) / wayLength)),
              0.f, 1e-3f);
  EXPECT_GT(cam.x, from.x - 2.4f) << "in front of the wall";
}

TEST(ThirdPersonController, StairStepClimbsWhilePushedAndHoldsOtherwise) {
  struct Case {
    float stick;
    bool climbs;
  };
  // A stick of 0.1 is a real input but too weak to count as a push, so the player must hold its
  // height as it would with none.
  for (const Case c : {Case{1.f, true}, Case{0.1f, false}}) {
    SCOPED_TRACE(c.stick);
    PlayerFixture f(kDt64, {0, 0.1f, 0}, true, true);
    f.t.Step(10);
    const Vector3 entry = f.Feet();
    f.tpc->isOnStairTrigger = true;  // what the stair zone does on entry
    // The height to hold while there is no push. It has to be the current one, or the player would
    // be moved to another height on the first idle frame.
    f.tpc->climbHoldY = entry.y;
    f.tpc->StartStairClimb();  // the movement and gravity steps stand still
    EXPECT_TRUE(f.anim->GetBool("IsStairClimbing"));
    Stick(0, c.stick);
    f.t.RunSeconds(1.f);
    // Climbing runs at 2 units per second, so one second of pushing adds 2, whatever the
    // horizontal speed would have been.
    EXPECT_NEAR(f.Feet().y - entry.y, c.climbs ? 2.f : 0.f, 1e-3f);
    EXPECT_NEAR(f.Feet().x, entry.x, 1e-4f);
    EXPECT_NEAR(f.Feet().z, entry.z, 1e-4f) << "no travel while climbing";
    EXPECT_EQ(f.anim->GetBool("IsClimbingInput"), c.climbs);
    const float top = f.Feet().y;
    Stick(0, 0);
    f.t.Step(1);
    // The held height was last stored at the start of the final pushed frame, before that frame's
    // rise of 2/64 = 0.03125. Letting go therefore drops the player by that much once, and not
    // again.
    EXPECT_NEAR(f.Feet().y, top - (c.climbs ? 2.f * kDt64 : 0.f), 1e-3f)
        << "back to the height at the start of the last frame with the stick forward";
    f.t.RunSeconds(1.f);
    EXPECT_NEAR(f.Feet().y, top - (c.climbs ? 2.f * kDt64 : 0.f), 1e-3f) << "held there";
    EXPECT_FALSE(f.anim->GetBool("IsClimbingInput"));
    f.tpc->StopStairClimb();
    EXPECT_FALSE(f.anim->GetBool("IsStairClimbing"));
    // Stopping stores the height reached, so that a later climb holds from here.
    EXPECT_FLOAT_EQ(f.tpc->climbHoldY, f.Feet().y);
  }
}

// Being on the stairs without StartStairClimb leaves the normal movement and gravity running. Two
// equal falls, one on stairs and one not, differ only by the climb: 2 units per second for 32/64 s
// is 1 unit.
TEST(ThirdPersonController, StairStepAddsItsRiseToTheNormalMovement) {
  float heights[2];
  for (int onStairs = 0; onStairs < 2; ++onStairs) {
    // High up and without ground, so that no landing cuts either fall short and spoils the
    // difference.
    PlayerFixture f(kDt64, {0, 50, 0}, false);
    f.tpc->isOnStairTrigger = onStairs == 1;
    f.tpc->climbHoldY = 50.f;
    Stick(0, 1);
    f.t.Step(32);
    heights[onStairs] = f.Feet().y;
  }
  EXPECT_NEAR(heights[1] - heights[0], 2.f * 32 * kDt64, 1e-3f) << "gravity still acts on the climber";
}

// A frame time of zero must not reach a division in the smoothing or the speed measurement.
// Timers, speed and position have to come through unchanged, both on the ground and in the air.
TEST(ThirdPersonController, AFrameAtTimeScaleZeroChangesNothingAndStaysFinite) {
  for (const float feetY : {0.1f, 30.f}) {  // walking on the ground, falling
    SCOPED_TRACE(feetY);
    PlayerFixture f(1.f / 60.f, {0, feetY, 0}, true, true);
    Stick(0.6f, 0.8f);
    f.t.RunSeconds(0.5f);
    const Vector3 pos = f.Feet();
    const Quaternion rot = f.player->transform().rotation();
    const float speed = f.tpc->_speed, blend = f.tpc->_animationBlend, jumpT = f.tpc->_jumpTimeoutDelta,
                fallT = f.tpc->_fallTimeoutDelta, vy = f.tpc->_verticalVelocity;
    f.t->SetTimeScale(0.f);
    Stick(-1, 0);  // a new heading: no time to turn toward it
    Input::SetAxis(InputSource::Script, "Mouse X", 10.f);
    f.t.Step(5);
    EXPECT_EQ(f.Feet(), pos);
    EXPECT_LT(Quaternion::Angle(f.player->transform().rotation(), rot), 1e-3f);
    EXPECT_EQ(f.tpc->_speed, speed);
    EXPECT_EQ(f.tpc->_animationBlend, blend);
    EXPECT_EQ(f.tpc->_jumpTimeoutDelta, jumpT);
    EXPECT_EQ(f.tpc->_fallTimeoutDelta, fallT);
    // On the ground the speed is set to -2 and gravity then adds 15 x 0, so it reads exactly -2.
    // In the air nothing is added at all.
    EXPECT_EQ(f.tpc->_verticalVelocity, f.tpc->Grounded ? -2.f : vy) << "the ground reset still applies";
    for (float v : {f.tpc->_rotationVelocity, f.tpc->_targetRotation, f.anim->GetFloat("Speed")})
      EXPECT_TRUE(std::isfinite(v));
    // Five frames of 10 each, added in full although no time passes.
    EXPECT_FLOAT_EQ(f.tpc->_cameraTargetYaw, 50.f) << "the orbit is not timed: it turns while paused";
    // Movement must go on by itself, which shows that no value was spoiled while time stood still.
    f.t->SetTimeScale(1.f);
    f.t.Step(1);
    EXPECT_GT(Vector3::Distance(f.Feet(), pos), 0.f);
  }
}

// Compares the final positions exactly, with walking and jumping mixed, so the animator parameters
// can only be an output and must not influence the motion.
TEST(ThirdPersonController, WithoutAnAnimatorTheMovementIsTheSame) {
  Vector3 end[2];
  for (int withAnimator = 0; withAnimator < 2; ++withAnimator) {
    PlayerFixture f(1.f / 60.f, {0, 0.1f, 0}, true, withAnimator == 1);
    Stick(0.3f, 1);
    Input::SetButton(InputSource::Script, "Jump", true);
    f.t.RunSeconds(2.f);
    EXPECT_EQ(f.tpc->_hasAnimator, withAnimator == 1);
    end[withAnimator] = f.Feet();
  }
  EXPECT_EQ(end[0], end[1]);
}

// The weight has to be above one half, as exactly 0.5 stays silent. This keeps a clip that is
// blended out from sounding over the dominant one.
TEST(ThirdPersonController, FootstepsAndLandingPlayAtTheControllerCentreOnlyAboveHalfWeight) {
  struct Case {
    const char* method;
    float weight;
    bool withClips;
    const char* heard;  // "" for silence
  };
  const Case cases[] = {{"OnFootstep", 0.5f, true, ""},
                        {"OnFootstep", 0.51f, true, "step"},
                        {"OnFootstep", 1.f, false, ""},
                        {"OnLand", 0.5f, true, ""},
                        {"OnLand", 0.6f, true, "land"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.weight));
    PlayerFixture f;
    f.t.Step(1);
    // Two clips whose names share a prefix: either may be picked, and the check below accepts any
    // name that starts with the expected word.
    if (c.withClips) f.tpc->FootstepAudioClips = {MakeClip("step1", 0.2f), MakeClip("step2", 0.2f)};
    f.tpc->LandingAudioClip = MakeClip("land", 0.3f);
    SilentAudioBackend& audio = *f.t->GetOrAddSystem<AudioSystem>().Silent();
    // Drops whatever the first step recorded, so that the counts cover this event alone.
    audio.Clear();
    AnimationEvent e{c.method, 0.f, c.weight, "Clip"};
    // 1 is the number of receivers. The controller takes the event even when it decides to stay
    // silent.
    EXPECT_EQ(SendAnimationEvent(*f.player, e), 1);
    if (*c.heard == '\0') {
      EXPECT_EQ(audio.Count(AudioEventKind::ClipAtPoint), 0u);
      continue;
    }
    ASSERT_EQ(audio.Count(AudioEventKind::ClipAtPoint), 1u);
    const AudioEvent& played = audio.Events().back();
    EXPECT_EQ(played.clip.rfind(c.heard, 0), 0u) << played.clip;
    EXPECT_FLOAT_EQ(played.volume, 0.5f);
    EXPECT_LT(Vector3::Distance(played.position, f.Feet() + Vector3{0, 1, 0}), 1e-5f);
  }
}

// Joins the whole chain: the stick sets the speed, the Speed parameter moves the blend toward the
// walk clip, and that clip's events reach the controller and play footsteps.
TEST(ThirdPersonController, WalkingPlaysTheLocomotionClipsFootsteps) {
  PlayerFixture f(1.f / 60.f, {0, 0.1f, 0}, true, false);
  auto c = std::make_shared<AnimatorController>();
  for (const char* p : {"Speed", "MotionSpeed"}) c->AddParameter(p, AnimatorParameterType::Float);
  for (const char* p : {"Grounded", "Jump", "FreeFall"}) c->AddParameter(p, AnimatorParameterType::Bool);
  auto walk =
      MakeAnimationClip("Walk", 1.f, true, {{"OnFootstep", 0.25f, 0, {}}, {"OnFootstep", 0.75f, 0, {}}});
  // The blend goes from idle at Speed 0 to walk at 2, the walking speed, so full speed gives the
  // walk clip all the weight. MotionSpeed scales playback and is 1 here, so the clip runs at its
  // own pace.
  c->AddLayer("Base Layer", 1.f)
      .AddBlendState("Idle Walk Run Blend", "Speed",
                     {{MakeAnimationClip("Idle", 2.f, true), 0.f}, {walk, 2.f}})
      .SetSpeedParameter("MotionSpeed");
  f.player->AddComponent<Animator>()->SetController(c);
  f.tpc->FootstepAudioClips = {MakeClip("step", 0.2f)};
  SilentAudioBackend& audio = *f.t->GetOrAddSystem<AudioSystem>().Silent();
  f.t.RunSeconds(2.f);
  EXPECT_EQ(audio.Count(AudioEventKind::ClipAtPoint), 0u) << "standing: the idle clip has no steps";
  Stick(0, 1);
  f.t.RunSeconds(3.f);
  // Two steps a second once the blend leans to the walk clip (about 0.1 s after starting).
  EXPECT_GE(audio.Count(AudioEventKind::ClipAtPoint), 5u);
  // Two events in each one-second loop make six in three seconds. The first can be lost while the
  // walk clip's weight is still at or below one half, hence five or six.
  EXPECT_LE(audio.Count(AudioEventKind::ClipAtPoint), 6u);
}

}  // namespace
