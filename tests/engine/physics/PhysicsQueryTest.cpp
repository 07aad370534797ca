/*
 * Checks the static Physics queries, CheckSphere, OverlapSphere and Raycast, against small scenes.
 * The queries take no world argument, so each test first builds a TestWorld and then asks. Covered
 * are layer masks, trigger rules, the order of results, and how changes of pose, scale or enabled
 * state show up at once without a step. The last test feeds in NaN values and broken meshes and
 * reads the world's log for the messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/PhysicsFixture.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using namespace engine::testing;

namespace {

constexpr int kGroundLayer = 3;
constexpr uint32_t kGroundMask = Physics::LayerBit(kGroundLayer);

// Ground and a floating trigger zone, both on the ground layer.
struct GroundCheckScene {
  // Must stay the first member: the initializers run in order of declaration, and ground and zone
  // are built from t.
  TestWorld t{TimeState::kFixedDeltaTime};
  GameObject* ground = AddGround(t.world());
  GameObject* zone = AddBox(t.world(), {0, 10, 0}, {2, 2, 2}, true, "Zone");
  GroundCheckScene() {
    ground->SetLayer(kGroundLayer);
    zone->SetLayer(kGroundLayer);
  }
};

TEST(PhysicsQueries, GroundCheckSphereAndTriggers) {
  using Q = QueryTriggerInteraction;
  struct Case {
    const char* name;
    Vector3 center;
    uint32_t mask;
    Q triggers;
    bool globalHitsTriggers;
    bool expected;
  };
  const Vector3 feet{0, 0.14f, 0};  // radius 0.28 reaches 0.14 into the ground
  // The zone spans y = 9 to 11, so a sphere of radius 0.28 here touches the zone and nothing else.
  const Vector3 inZone{0, 10, 0};
  const Case cases[] = {
      {"feet on the ground, triggers ignored", feet, kGroundMask, Q::Ignore, true, true},
      {"feet on the ground, default rule", feet, kGroundMask, Q::UseGlobal, true, true},
      {"a layer mask without the ground", feet, Physics::LayerBit(5), Q::Ignore, true, false},
      {"in the air", {0, 1, 0}, kGroundMask, Q::Collide, true, false},
      {"inside the zone only, triggers ignored", inZone, kGroundMask, Q::Ignore, true, false},
      {"inside the zone only, triggers collide", inZone, kGroundMask, Q::Collide, true, true},
      {"inside the zone only, default rule hits triggers", inZone, kGroundMask, Q::UseGlobal, true, true},
      {"inside the zone only, default rule turned off", inZone, kGroundMask, Q::UseGlobal, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroundCheckScene s;
    // The setter is static and takes no world, so every case sets the rule for itself and does not
    // rely on what the case before left. It should only matter for UseGlobal; the cases that name
    // Ignore or Collide state their own rule.
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    EXPECT_EQ(Physics::CheckSphere(c.center, 0.28f, c.mask, c.triggers), c.expected);
  }
}

TEST(PhysicsQueries, OverlapSphereListsCollidersInSwitchOnOrder) {
  GroundCheckScene s;
  GameObject* ball = AddSphereBody(s.t.world(), {0, 9, 0}, 0.5f);
  // The query reaches from y = 8.7 to 9.7, the ball from 8.5 to 9.5, and the zone starts at 9, so
  // both are found while the ground is far below. The zone was added first and is therefore listed
  // first.
  const std::vector<Collider*> found = Physics::OverlapSphere({0, 9.2f, 0}, 0.5f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(&found[0]->gameObject(), s.zone);
  EXPECT_EQ(&found[1]->gameObject(), ball);
  EXPECT_EQ(Physics::OverlapSphere({0, 9.2f, 0}, 0.5f, Physics::kAllLayers, QueryTriggerInteraction::Ignore),
            std::vector<Collider*>{found[1]});
}

TEST(PhysicsQueries, RaycastHitsTheNearestAcceptedCollider) {
  GroundCheckScene s;
  s.zone->transform().SetPosition({0, 2, 0});  // between the origin and the ground
  RaycastHit hit;
  // The direction has length 2 but the distance is still in world units: from y = 5 to the zone's
  // top at y = 3 is 2. If it were measured in multiples of the direction, it would be 1.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -2, 0}, hit));
  EXPECT_EQ(&hit.collider->gameObject(), s.zone);
  EXPECT_NEAR(hit.distance, 2.f, 1e-3f);

  // With triggers ignored the same ray passes through the zone and reaches the ground, 5 below the
  // origin.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), hit, 100.f, Physics::kAllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(&hit.collider->gameObject(), s.ground);
  EXPECT_NEAR(hit.distance, 5.f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);

  // A length of 2.5 ends at y = 2.5, inside the ignored zone and well above the ground.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 2.5f, Physics::kAllLayers,
                                QueryTriggerInteraction::Ignore));  // too short
  // Both objects are on layer 3, so a mask with only layer 0 accepts neither.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 100.f, Physics::LayerBit(0)));
  // A zero direction cannot be normalized; the ray reports a miss.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Zero()));
}

TEST(PhysicsQueries, CollidersFollowTheirObjectsPoseAndScale) {
  TestWorld t(TimeState::kFixedDeltaTime);
  GameObject* door = AddBox(t.world(), {0, 1, 0}, {1, 2, 1});
  EXPECT_TRUE(Physics::CheckSphere({0, 1, 0}, 0.1f));
  door->transform().SetPosition({4, 1, 0});  // no step needed
  EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 0.1f));
  EXPECT_TRUE(Physics::CheckSphere({4, 1, 0}, 0.1f));
  door->transform().SetLocalScale({3, 1, 1});
  const Bounds b = door->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.size().x, 3.f, 1e-3f);
  EXPECT_NEAR(b.size().y, 2.f, 1e-3f);
  // Scaled by 3 about x = 4 the box reaches from 2.5 to 5.5, so 5.4 is inside. Unscaled it would
  // end at 4.5.
  EXPECT_TRUE(Physics::CheckSphere({5.4f, 1, 0}, 0.05f));

  // A plane faces its object's up; a sphere's radius takes the largest scale axis.
  GameObject* slope = t->CreateGameObject("Slope");
  slope->transform().SetPositionAndRotation({0, -5, 0}, Quaternion::Euler(0, 0, 30));
  slope->AddComponent<PlaneCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::Down(), hit));
  // The ray runs straight through the plane object's own position, so it meets the plane at y = -5
  // whatever the tilt. Only the normal shows the 30 degrees: its y is cos 30, about 0.866.
  EXPECT_NEAR(hit.point.y, -5.f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, std::cos(30.f * Mathf::Deg2Rad), 1e-4f);
  GameObject* ball = t->CreateGameObject("Ball");
  ball->transform().SetPosition({0, 20, 0});
  ball->transform().SetLocalScale({1, 4, 2});
  ball->AddComponent<SphereCollider>(0.5f);
  // The largest axis, 4, turns radius 0.5 into 2, so the top is at y = 22 and 21.9 lies inside.
  // Scaling by 1 or 2 would put the top at only 20.5 or 21.
  EXPECT_TRUE(Physics::CheckSphere({0, 21.9f, 0}, 0.05f));
}

TEST(PhysicsQueries, SwitchedOffCollidersAreNotFound) {
  TestWorld t(TimeState::kFixedDeltaTime);
  GameObject* box = AddBox(t.world(), {0, 1, 0}, {1, 1, 1});
  // Switches only the component; further down the whole object is switched. Either must hide the
  // collider from the next query, with no step in between.
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 0.1f));
  box->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(Physics::CheckSphere({0, 1, 0}, 0.1f));
  box->SetActive(false);
  EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 0.1f));
  // Switched on again so that the miss below comes from Destroy and not from the object being
  // inactive.
  box->SetActive(true);
  t->Destroy(box);  // pending: already gone for queries
  EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 0.1f));
}

TEST(PhysicsQueries, BadInputFindsNothingAndMeshSkipsBadTriangles) {
  TestWorld t(TimeState::kFixedDeltaTime);
  AddGround(t.world());
  EXPECT_FALSE(Physics::CheckSphere({NAN, 0, 0}, 1.f));
  EXPECT_TRUE(t.log().Contains("Physics: sphere query with a non-finite centre or radius finds nothing"));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, NAN, 0}));

  GameObject* roof = t->CreateGameObject("Roof");
  roof->transform().SetPosition({0, 10, 0});
  // One good triangle under the ray, one that names vertex 7 of 3.
  roof->AddComponent<MeshCollider>(std::vector<Vector3>{{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}},
                                   std::vector<uint32_t>{0, 1, 2, 0, 1, 7, 1});
  // The seven indices make two whole triangles and one index left over. Only the first triangle is
  // usable, and the two faults are logged separately.
  EXPECT_TRUE(t.log().Contains("MeshCollider 'Roof': skipped 1 triangles with an index out of range"));
  EXPECT_TRUE(
      t.log().Contains("MeshCollider 'Roof': index count 7 is not a multiple of 3; the rest is ignored"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vector3::Down(), hit));
  // The hit at y = 10 shows that the good triangle survived the faults beside it; the ground is at
  // y = 0.
  EXPECT_NEAR(hit.point.y, 10.f, 1e-3f);

  GameObject* empty = t->CreateGameObject("Empty");
  empty->AddComponent<MeshCollider>();
  // A mesh without triangles is accepted and only logged, so adding the component with no data is
  // not an error.
  EXPECT_TRUE(t.log().Contains("MeshCollider 'Empty': no triangles; it collides with nothing"));

  // A pose gone bad stays out of Bullet: the collider keeps its last place.
  roof->transform().SetPosition({NAN, 10, 0});
  EXPECT_TRUE(Physics::Raycast({0, 20, 0}, Vector3::Down(), hit));
  EXPECT_TRUE(t.log().Contains("Collider on 'Roof' has a non-finite pose; it stays where it was"));
  GameObject* ball = AddSphereBody(t.world(), {0, 3, 0});
  // Gives the body a step with a good pose before the bad one arrives.
  t.Step();
  ball->transform().SetPosition({0, NAN, 0});
  t.Step();
  EXPECT_TRUE(t.log().Contains("Rigidbody on 'Ball' was given a non-finite pose; ignored"));
  // Refusing a bad pose must not block later ones: this finite position has to be taken up as
  // usual.
  ball->transform().SetPosition({0, 3, 0});
  t.Step();
  // A comparison with NaN is false, so this also fails if the bad pose is still in the transform.
  EXPECT_LT(ball->transform().position().y, 3.f);  // placed there and falling on
}

}  // namespace
