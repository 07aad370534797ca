/*
 * Drives Rigidbody through a TestWorld that is stepped by hand and compares velocities and poses
 * with figures worked out from impulse, mass and gravity. Each test, and each case of a looped
 * test, builds its own world, so no body or log line carries over. The usual order is to build the
 * scene, apply a force or move a transform, step, then check. Some checks come before a step on
 * purpose, because an impulse has to show in the velocity at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/testing/PhysicsFixture.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using namespace engine::testing;

namespace {

// With the world's step equal to the fixed physics step, one Step() runs one physics step, so the
// expected values can be written in multiples of kDt.
constexpr float kDt = TimeState::kFixedDeltaTime;

void ExpectNear(Vector3 a, Vector3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Gravity is off so that the velocity read later comes from the tested force alone.
Rigidbody* FloatingBody(TestWorld& t, Vector3 at, float mass) {
  auto* rb = AddSphereBody(t.world(), at, 0.5f, mass)->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  return rb;
}

TEST(Rigidbody, ExplosionFallsOffLinearlyToTheRadius) {
  struct Case {
    const char* name;
    Vector3 body;
    float upwards;
    Vector3 velocity;  // impulse 10 on a mass of 2, radius 4, from the origin
  };
  // The cosine of 45 degrees. Lowering the origin by 2 puts it at (0, -2, 0), so the push on a
  // body at (2, 0, 0) points along (2, 2, 0). The strength still uses the distance to the real
  // origin, 2 of 4, which gives a speed of 2.5 split evenly over x and y.
  const float h = 0.70710678f;
  // Full strength is 10 / 2 = 5, scaled by 1 - distance / 4. At distance 1 that is 5 * 0.75 =
  // 3.75. At the centre there is no direction to push in, so up is used.
  const Case cases[] = {
      {"at the centre: straight up, full strength", {0, 0, 0}, 0.f, {0, 5, 0}},
      {"half the radius: half strength", {2, 0, 0}, 0.f, {2.5f, 0, 0}},
      {"a quarter of the radius", {0, 0, -1}, 0.f, {0, 0, -3.75f}},
      {"on the radius: nothing", {4, 0, 0}, 0.f, {0, 0, 0}},
      {"beyond the radius: nothing", {6, 0, 0}, 0.f, {0, 0, 0}},
      {"lowered origin tilts the push up", {2, 0, 0}, 2.f, {2.5f * h, 2.5f * h, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld t(kDt);
    Rigidbody* rb = FloatingBody(t, c.body, 2.f);
    rb->AddExplosionForce(10.f, {0, 0, 0}, 4.f, c.upwards, ForceMode::Impulse);
    // Read without a step: the impulse must already be in the velocity.
    ExpectNear(rb->velocity(), c.velocity, 1e-4f);
  }
}

TEST(Rigidbody, ForceModes) {
  struct Case {
    ForceMode mode;
    float vx;  // after one step, force 10 along x on a mass of 2
  };
  // Force and Impulse divide by the mass, Acceleration and VelocityChange do not. Force and
  // Acceleration are also scaled by the step, so they give a small share of their value per step.
  for (const Case c : {Case{ForceMode::Force, 10.f / 2 * kDt}, Case{ForceMode::Acceleration, 10.f * kDt},
                       Case{ForceMode::Impulse, 5.f}, Case{ForceMode::VelocityChange, 10.f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TestWorld t(kDt);
    Rigidbody* rb = FloatingBody(t, {0, 5, 0}, 2.f);
    rb->AddForce({10, 0, 0}, c.mode);
    t.Step();
    EXPECT_NEAR(rb->velocity().x, c.vx, 1e-4f);
    t.Step();  // forces do not carry over into the next step
    EXPECT_NEAR(rb->velocity().x, c.vx, 1e-4f);
  }
}

TEST(Rigidbody, DynamicBodyWritesItsPoseAndATransformSetByCodeTeleportsIt) {
  TestWorld t(kDt);
  GameObject* ball = AddSphereBody(t.world(), {0, 10, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  t.RunSeconds(0.5f);
  const float fallen = 10.f - ball->transform().position().y;
  // Half g t squared is about 1.23 after half a second. The tolerance covers the error of moving
  // in discrete steps.
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.1f);
  const float vy = rb->velocity().y;
  EXPECT_NEAR(vy, -9.81f * 0.5f, 0.1f);

  ball->transform().SetPosition({5, 20, 0});
  t.Step();
  EXPECT_NEAR(ball->transform().position().x, 5.f, 1e-5f);
  // Gravity is added to the velocity first, and the new velocity then moves the body. The old vy
  // still counts, so a teleport changes the place and not the motion.
  EXPECT_NEAR(ball->transform().position().y, 20.f + (vy - 9.81f * kDt) * kDt,
              1e-3f);  // keeps falling from there
}

TEST(Rigidbody, KinematicFollowsItsTransformUntilSwitchedToDynamicForAPush) {
  TestWorld t(kDt);
  AddGround(t.world());
  GameObject* guard = AddBox(t.world(), {0, 1, 0}, {1, 2, 1});
  guard->SetName("Guard");
  auto* rb = guard->AddComponent<Rigidbody>();
  // Set before the first step, so gravity never gets to move the guard.
  rb->SetIsKinematic(true);
  rb->SetFreezeRotation(true);
  t.Step();

  guard->transform().SetPosition({3, 1, 0});  // moved by code, as an agent would
  t.Step(10);
  EXPECT_EQ(guard->transform().position(), Vector3(3, 1, 0));  // no gravity, no drift
  RaycastHit hit;
  // The box is 2 high, so a ray down from y = 5 at x = 3 meets it only if the collider has
  // followed the transform.
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vector3::Down(), hit));
  EXPECT_EQ(&hit.collider->gameObject(), guard);

  rb->SetIsKinematic(false);
  // Cleared so that the check below sees nothing but the impulse. The mass was never set, and an
  // impulse of 5 giving a speed of 5 means it defaults to 1.
  rb->SetVelocity({});
  rb->AddForce({5, 1.5f, 0}, ForceMode::Impulse);
  ExpectNear(rb->velocity(), {5, 1.5f, 0}, 1e-4f);
  t.RunSeconds(0.3f);
  // Without friction 0.3 s at speed 5 would reach about x = 4.5; the lower bound leaves room for
  // sliding on the ground.
  EXPECT_GT(guard->transform().position().x, 3.9f);

  rb->SetVelocity({});
  rb->SetIsKinematic(true);
  const Vector3 stopped = guard->transform().position();
  t.Step(10);
  EXPECT_EQ(guard->transform().position(), stopped);
  EXPECT_EQ(rb->velocity(), Vector3::Zero());
}

TEST(Rigidbody, FreezeRotationKeepsATiltedBoxFromTurning) {
  // The unfrozen pass is the control: it proves that this drop really turns the box, so the frozen
  // pass means something.
  for (const bool freeze : {false, true}) {
    SCOPED_TRACE(freeze);
    TestWorld t(kDt);
    AddGround(t.world());
    const Quaternion tilt = Quaternion::Euler(0, 0, 30);
    GameObject* box = AddBox(t.world(), {0, 1.5f, 0}, {1, 1, 1}, false, "", tilt);
    box->AddComponent<Rigidbody>()->SetFreezeRotation(freeze);
    t.RunSeconds(1.5f);
    const float turned = Quaternion::Angle(box->transform().rotation(), tilt);
    if (freeze)
      EXPECT_LT(turned, 0.01f);
    else
      EXPECT_GT(turned, 10.f);
  }
}

TEST(Rigidbody, ShapeOfABodyIncludesChildCollidersAtTheirOffsets) {
  TestWorld t(kDt);
  AddGround(t.world());
  GameObject* root = t->CreateGameObject("Crate");
  root->transform().SetPosition({0, 3, 0});
  // The body is added before its only collider exists, so a child collider created later must
  // still become part of its shape.
  root->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  GameObject* part = t->CreateGameObject("Part", &root->transform());
  // The child's centre is 0.5 above the root and its half height is 0.5, so its bottom face is
  // level with the root. That is why the root ends at y = 0.
  part->transform().SetLocalPosition({0, 0.5f, 0});
  part->AddComponent<BoxCollider>(Vector3{1, 1, 1});
  t.RunSeconds(2.f);
  EXPECT_NEAR(root->transform().position().y, 0.f, 0.03f);  // the child's bottom face rests on the ground
  EXPECT_EQ(part->GetComponent<BoxCollider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
}

TEST(Rigidbody, ExplosionRightAfterInstantiateThrowsEveryPartOfACopy) {
  TestWorld t(kDt);
  AddGround(t.world());
  // A ragdoll-like copy: kinematic parts under a plain root, built by a template.
  const TemplateRef dummy = MakeTemplate("Dummy", [](World& w) {
    GameObject* root = w.CreateGameObject("Dummy");
    for (int i = 0; i < 3; ++i) {
      GameObject* part = w.CreateGameObject("Part" + std::to_string(i), &root->transform());
      // Centres at 0.5, 1.1 and 1.7 with boxes 0.5 high leave gaps of 0.1, so the parts do not
      // start out overlapping.
      part->transform().SetLocalPosition({0, 0.5f + 0.6f * static_cast<float>(i), 0});
      part->AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
      part->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    return root;
  });
  GameObject* copy = t->Instantiate(dummy, {0, 0, 0}, Quaternion::Identity());
  ASSERT_NE(copy, nullptr);
  const Vector3 origin{-1, 0.5f, 0};  // a little behind and at the feet
  // No step runs between Instantiate and this loop: the bodies of the copy must take a push
  // straight away.
  for (Rigidbody* rb : copy->GetComponentsInChildren<Rigidbody>()) {
    rb->SetIsKinematic(false);
    // The top part is about 1.56 from the origin, well within the radius of 3. The lowest part is
    // level with the origin, so only the lift of 1.2 gives it an upward velocity.
    rb->AddExplosionForce(800.f, origin, 3.f, 1.2f, ForceMode::Impulse);
    EXPECT_GT(rb->velocity().x, 0.f);
    EXPECT_GT(rb->velocity().y, 0.f);
  }
  t.RunSeconds(0.5f);
  for (Transform* part : copy->transform().children()) {
    EXPECT_GT(part->position().x, 1.f) << part->gameObject().name();
    EXPECT_GT(part->position().y, 0.f) << part->gameObject().name();  // never through the ground
  }
}

TEST(Rigidbody, NothingMovesAtTimeScaleZero) {
  TestWorld t(kDt);
  GameObject* ball = AddSphereBody(t.world(), {0, 10, 0});
  // One normal step first, so the ball is already falling when time stops.
  t.Step();
  auto& physics = t->GetOrAddSystem<PhysicsWorld>();
  const uint64_t steps = physics.stepCount();
  const Vector3 at = ball->transform().position();
  t->SetTimeScale(0.f);
  t.Step(20);
  EXPECT_EQ(physics.stepCount(), steps);
  EXPECT_EQ(ball->transform().position(), at);
  t->SetTimeScale(1.f);
  t.Step();
  // Exactly one more step: the 20 paused frames are not made up for afterwards.
  EXPECT_EQ(physics.stepCount(), steps + 1);
  EXPECT_LT(ball->transform().position().y, at.y);
}

TEST(Rigidbody, RefusesABadMassAndIgnoresNonFiniteForces) {
  TestWorld t(kDt);
  Rigidbody* rb = FloatingBody(t, {0, 5, 0}, 2.f);
  rb->SetMass(-1.f);
  EXPECT_EQ(rb->mass(), 2.f);
  EXPECT_TRUE(t.log().Contains("Rigidbody.SetMass: refused -1.000000 on 'Ball'"));
  rb->AddForce({Mathf::Infinity, 0, 0}, ForceMode::Impulse);
  EXPECT_TRUE(t.log().Contains("Rigidbody.AddForce: ignored a non-finite force on 'Ball'"));
  // Stepped so that a force held back for the next step would show up too.
  t.Step();
  EXPECT_EQ(rb->velocity(), Vector3::Zero());
}

}  // namespace
