/*
 * Moves a CharacterController through small scenes and checks where it ends up, which collision
 * flags Move returns, and what it then reports as velocity and grounding. Every test builds its
 * own TestWorld and ground, places the controller and calls Move itself. A Step opens the frame
 * that the following moves belong to, which matters because velocity sums the moves of one frame.
 * The usual start height of 0.05 leaves the feet just above the ground, within reach of a small
 * downward move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/PhysicsFixture.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr float kDt = TimeState::kFixedDeltaTime;

// The controller's transform sits at its feet, not at the capsule's centre, so y compares directly
// with the height of a floor.
Vector3 Feet(const CharacterController* cc) { return cc->transform().position(); }

// Walks the controller along +x with a little gravity, one Move per frame.
void Walk(TestWorld& t, CharacterController* cc, int frames, float step = 0.1f) {
  // Step comes first so that each Move falls in a frame of its own. With the default step, 40
  // frames ask for 4 units along +x.
  for (int i = 0; i < frames; ++i) {
    t.Step();
    cc->Move({step, -0.2f, 0});
  }
}

TEST(CharacterController, SlidesAlongA45DegreeWallKeepingTheTangentialPart) {
  TestWorld t(kDt);
  AddGround(t.world());
  // A long wall turned 45 degrees about y; its face toward the controller has normal
  // (-1, 0, -1) / sqrt(2), so a move along +x keeps (0.5, 0, -0.5) of itself.
  AddBox(t.world(), {3, 1.5f, 0}, {40, 3, 0.2f}, false, "", Quaternion::Euler(0, 45, 0));
  CharacterController* cc = AddController(t.world(), {0, 0.05f, 0});
  t.Step();
  cc->Move({0, -0.1f, 0});
  cc->Move({5, 0, 0});  // into the wall, then along it
  // Read only once the controller already touches the wall, so the whole of the next move is spent
  // sliding and no free run-up is mixed into the result.
  const Vector3 before = Feet(cc);
  const CollisionFlags flags = cc->Move({1, 0, 0});
  const Vector3 d = Feet(cc) - before;
  EXPECT_NEAR(d.x, 0.5f, 0.03f);
  EXPECT_NEAR(d.z, -0.5f, 0.03f);
  EXPECT_NEAR(d.y, 0.f, 0.01f);
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
}

TEST(CharacterController, ClimbsStepsUpToTheStepOffsetOnly) {
  struct Case {
    float height;
    bool climbs;
  };
  // The two heights lie on either side of the step offset of 0.3, which is asserted below so that
  // a changed default stops the test instead of quietly making a case pointless.
  for (const Case c : {Case{0.25f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.height);
    TestWorld t(kDt);
    AddGround(t.world());
    AddBox(t.world(), {3, c.height * 0.5f, 0}, {4, c.height, 4});  // front face at x = 1
    CharacterController* cc = AddController(t.world(), {0, 0.05f, 0});
    ASSERT_FLOAT_EQ(cc->stepOffset(), 0.3f);
    // 40 frames of 0.1 bring an unhindered controller to about x = 4, still on top of the box,
    // which spans x = 1 to 5.
    Walk(t, cc, 40);
    const Vector3 p = Feet(cc);
    if (c.climbs) {
      EXPECT_GT(p.x, 3.f);
      // The capsule rests one skin width above the surface, not on it.
      EXPECT_NEAR(p.y, c.height + cc->skinWidth(), 0.03f);
    } else {
      // The capsule's axis can come no nearer to the face at x = 1 than its radius; the 0.001 is
      // rounding slack.
      EXPECT_LT(p.x, 1.f - cc->radius() + 0.001f);
      EXPECT_LT(p.y, 0.1f);
    }
    EXPECT_TRUE(cc->isGrounded());
  }
}

TEST(CharacterController, WalksUpSlopesWithinTheSlopeLimitOnly) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{30.f, true}, Case{60.f, false}}) {
    SCOPED_TRACE(c.degrees);
    TestWorld t(kDt);
    AddGround(t.world());
    AddRamp(t.world(), 1.f, c.degrees);
    CharacterController* cc = AddController(t.world(), {0, 0.05f, 0});
    ASSERT_FLOAT_EQ(cc->slopeLimit(), 45.f);
    Walk(t, cc, 40);
    const Vector3 p = Feet(cc);
    if (c.climbs) {
      EXPECT_GT(p.y, 1.f);
      EXPECT_GT(p.x, 2.5f);
    } else {
      EXPECT_LT(p.y, 0.15f);
      EXPECT_LT(p.x, 1.f);
    }
  }
}

TEST(CharacterController, AFastMoveStopsAtAThinWall) {
  TestWorld t(kDt);
  AddGround(t.world());
  AddBox(t.world(), {5, 1.5f, 0}, {0.1f, 3, 10});
  CharacterController* cc = AddController(t.world(), {0, 0.05f, 0});
  t.Step();
  // One call asks for 100 units, far beyond a wall 0.1 thick, so checking only the end point would
  // miss it. The wall's near face is at 4.95; the lower bound of 4 shows that the controller did
  // travel up to it.
  const CollisionFlags flags = cc->Move({100, 0, 0});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_LT(Feet(cc).x, 5.f - 0.05f - cc->radius());
  EXPECT_GT(Feet(cc).x, 4.f);
}

TEST(CharacterController, VelocityIsTheLastMovingFramesMotionOverItsFrameTime) {
  TestWorld t(kDt);
  AddGround(t.world());
  CharacterController* cc = AddController(t.world(), {0, 0.05f, 0});
  t.Step();
  EXPECT_EQ(cc->velocity(), Vector3::Zero()) << "never moved";
  cc->Move({0, -0.2f, 0});  // settle on the ground
  t.Step();
  const Vector3 before = Feet(cc);
  cc->Move({0.1f, 0, 0});
  // Both moves belong to one frame, so velocity must come from their sum: 0.2 along x over kDt,
  // not the last 0.1.
  cc->Move({0.1f, 0, 0.05f});
  const Vector3 moved = Feet(cc) - before;
  EXPECT_NEAR(moved.x, 0.2f, 1e-4f);
  const Vector3 v = cc->velocity();
  EXPECT_NEAR(v.x, moved.x / kDt, 1e-3f);
  EXPECT_NEAR(v.y, moved.y / kDt, 1e-3f);
  EXPECT_NEAR(v.z, moved.z / kDt, 1e-3f);
  t.Step();  // a frame without moves keeps the last frame's velocity
  EXPECT_NEAR(cc->velocity().x, v.x, 1e-3f);
  cc->Move({0, 0, 0});
  EXPECT_EQ(cc->velocity(), Vector3::Zero()) << "a frame's first move starts its sum anew";
  // A move during a pause took no time: the reading stays the last moving frame's speed.
  t.Step();
  cc->Move({0.2f, 0, 0});
  const float paced = cc->velocity().x;
  EXPECT_NEAR(paced, 0.2f / kDt, 1e-2f);
  t->SetTimeScale(0.f);
  t.Step();
  cc->Move({0.1f, 0, 0});
  // The requested x moves since before add up to 0.1 + 0.1 + 0.2 + 0.1 = 0.5, so passing 0.45
  // needs the paused move to have counted.
  EXPECT_GT(Feet(cc).x, before.x + 0.45f) << "the move itself still happens";
  EXPECT_NEAR(cc->velocity().x, paced, 1e-3f);

  // Here the frame time is zero from the start, so there is no earlier moving frame to keep a
  // reading from: the position changes but velocity stays zero.
  TestWorld still(0.f);
  AddGround(still.world());
  CharacterController* frozen = AddController(still.world(), {0, 0.05f, 0});
  still.Step();
  frozen->Move({0.5f, 0, 0});
  EXPECT_GT(Feet(frozen).x, 0.4f);
  EXPECT_EQ(frozen->velocity(), Vector3::Zero());
}

TEST(CharacterController, GroundedOnlyWhenTouchingGroundBelow) {
  struct Case {
    const char* name;
    float startY;
    bool grounded;
  };
  for (const Case c : {Case{"on the ground", 0.05f, true}, Case{"in the air", 5.f, false}}) {
    SCOPED_TRACE(c.name);
    TestWorld t(kDt);
    AddGround(t.world());
    CharacterController* cc = AddController(t.world(), {0, c.startY, 0});
    t.Step();
    // A drop of 0.1 reaches the ground from 0.05 but not from 5, so only the first case can end up
    // touching it.
    cc->Move({0.05f, -0.1f, 0});
    EXPECT_EQ(cc->isGrounded(), c.grounded);
  }
}

TEST(CharacterController, SwitchedOffItDoesNotMoveAndAPoseSetMeanwhileSticks) {
  TestWorld t(kDt);
  AddGround(t.world());
  CharacterController* cc = AddController(t.world(), {0, 0.05f, 0});
  t.Step();
  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(Feet(cc), Vector3(0, 0.05f, 0));
  cc->SetEnabled(true);

  cc->gameObject().SetActive(false);
  // Set while the object is inactive. After reactivation Move has to start from this pose, not
  // from where the controller was when it was switched off.
  cc->transform().SetPosition({4, 0.05f, 0});
  cc->gameObject().SetActive(true);
  cc->Move({0, -0.1f, 0});
  EXPECT_NEAR(Feet(cc).x, 4.f, 1e-5f);
  // Its capsule is there too: a ray down at x = 4 meets the top of it.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({4, 5, 0}, Vector3::Down(), hit));
  EXPECT_EQ(hit.collider, cc);
  EXPECT_NEAR(hit.point.y, Feet(cc).y + 2.f, 0.01f);
}

TEST(CharacterController, IsNotPushedByABodyRunningIntoIt) {
  TestWorld t(kDt);
  AddGround(t.world());
  CharacterController* cc = AddController(t.world(), {0, 0.05f, 0});
  t.Step();
  cc->Move({0, -0.1f, 0});
  const Vector3 start = Feet(cc);
  GameObject* ball = AddSphereBody(t.world(), {-3, 0.5f, 0}, 0.5f, 50.f);
  // Unhindered, speed 8 from x = -3 would carry the ball well past the controller within the
  // second that follows.
  ball->GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
  t.RunSeconds(1.f);
  EXPECT_EQ(Feet(cc), start);
  EXPECT_LT(ball->transform().position().x, start.x - 0.95f);  // stopped by the capsule
}

TEST(CharacterController, MoveGetsOutOfASolidItWasPutInto) {
  TestWorld t(kDt);
  AddGround(t.world());
  CharacterController* cc = AddController(t.world(), {0, 0.05f, 0});
  t.Step();
  cc->transform().SetPosition({0, -0.3f, 0});  // feet sunk into the ground
  // The requested motion points down, so the rise from -0.3 can only come from Move pushing the
  // capsule out of the ground first.
  cc->Move({0, -0.05f, 0});
  EXPECT_GT(Feet(cc).y, -0.01f);
  EXPECT_TRUE(cc->isGrounded());
}

}  // namespace
