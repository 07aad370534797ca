// The town's third-person camera as the player walks: into his house, along its walls and up
// to its door from several sides, with the door open and shut and the camera turned every
// way. It must stay in front of the walls and the door leaf and never look out from inside
// the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ShapeRenderer.h"
#include "game/gameplay/House.h"
#include "game/gameplay/Trailhead/ThirdPersonController.h"
#include "tests/support/InputDriver.h"

using namespace engine;
using testsupport::GameplayFixture;
using testsupport::InputDriver;

namespace {

struct CameraWatch {
  explicit CameraWatch(GameplayFixture& f) : f(f), in(f) {
    rig = f.hub->playerCam->GetComponent<CameraRig>();
    player = f.hub->player.Get();
    tpc = player->GetComponent<Trailhead::ThirdPersonController>();
    cc = player->GetComponent<CharacterController>();
    home = f.hub->playerHouse.Get();
    if (home)
      if (const HouseDoor* door = home->GetComponentInChildren<HouseDoor>())
        leaf = door->GetComponentInChildren<ShapeRenderer>();
  }

  // Whether a point lies in the door leaf's drawn box grown by `margin`.
  bool InLeaf(Vector3 p, float margin) const {
    const Vector3 local = leaf->transform().InverseTransformPoint(p) - leaf->center;
    return std::abs(local.x) < leaf->size.x / 2 + margin && std::abs(local.y) < leaf->size.y / 2 + margin &&
           std::abs(local.z) < leaf->size.z / 2 + margin;
  }

  // The camera's place this frame against the walls and the player's body.
  void Check(const std::string& where) {
    ++frames;
    const Vector3 cam = rig->transform().position();
    const Vector3 from = rig->target->position();
    const Vector3 way = cam - from;
    const float length = way.Magnitude();
    if (length > 1e-3f) {
      const float clear = CameraRig::ClearDistance(from, way / length, length, rig->collisionLayers);
      EXPECT_GE(clear, length - 1e-3f) << where << ": a wall between the player and the camera at " << cam;
    }
    for (Collider* c :
         Physics::OverlapSphere(cam, 0.12f, rig->collisionLayers, QueryTriggerInteraction::Ignore))
      EXPECT_FALSE(CameraRig::Blocks(*c))
          << where << ": the camera is in " << c->gameObject().name() << " at " << cam;
    // The leaf has no collider: its drawn box, in whatever pose it has swung to.
    EXPECT_FALSE(InLeaf(cam, 0.1f)) << where << ": the camera is in the door leaf at " << cam;
    for (int i = 1; i < 100; ++i)
      if (InLeaf(from + way * (static_cast<float>(i) / 100.f), 0.f)) {
        ADD_FAILURE() << where << ": the door leaf between the player and the camera at " << cam;
        break;
      }
    if (rig->BodyFade() < 1.f) ++faded;
    const Vector3 feet = player->transform().position();
    const Vector3 p = cam - feet;
    const float axis = Vector2(p.x, p.z).Magnitude();
    const bool inBody = axis < cc->radius() && p.y > 0.f && p.y < cc->height();
    const bool atBody = axis < rig->bodyRadius && p.y > -0.2f && p.y < cc->height() + 0.2f;
    if (inBody || atBody) {
      for (ShapeRenderer* s : player->GetComponentsInChildren<ShapeRenderer>())
        EXPECT_EQ(s->EffectiveColor().a, 0.f)
            << where << ": the camera at the body sees " << s->gameObject().name() << " at " << cam;
    }
  }

  // Walks to a point of the house's frame, checking every frame.
  bool WalkTo(Vector3 local, const std::string& where) {
    return in.WalkTo(home->transform().TransformPoint(local), 0.6f, 30.f, false, [&] { Check(where); });
  }

  // Turns the camera all the way round at a few pitches where the player stands.
  void LookAround(const std::string& where) {
    for (float pitch : {-30.f, 0.f, 25.f, 70.f})
      for (int i = 0; i < 12; ++i) {
        tpc->_cameraTargetYaw = 30.f * static_cast<float>(i);
        tpc->_cameraTargetPitch = pitch;
        f.t.Step(1);
        Check(where + " yaw " + std::to_string(30 * i) + " pitch " + std::to_string(static_cast<int>(pitch)));
      }
  }

  GameplayFixture& f;
  InputDriver in;
  CameraRig* rig = nullptr;
  GameObject* player = nullptr;
  Trailhead::ThirdPersonController* tpc = nullptr;
  CharacterController* cc = nullptr;
  House* home = nullptr;
  const ShapeRenderer* leaf = nullptr;
  int frames = 0, faded = 0;
};

}  // namespace

TEST(CameraView, InTheHouseAndAtItsDoorTheCameraStaysInFrontOfWallsAndOutOfThePlayer) {
  GameplayFixture f(0);
  CameraWatch w(f);
  ASSERT_TRUE(w.rig && w.tpc && w.cc && w.home && w.leaf);
  struct Leg {
    const char* where;
    Vector3 local;  // in the house's frame: the front wall with the doorway is at z 6
    float yaw;      // the camera's yaw while walking there
  };
  const Leg legs[] = {
      {"in front of the door", {0, 0, 9}, 180.f},
      {"through the doorway", {0, 0, 3}, 0.f},
      {"at the back wall", {0, 0, -5}, 0.f},
      {"in the back left corner", {-8, 0, -5}, 270.f},
      {"along the left wall", {-8, 0, 5}, 0.f},
      {"at the door from inside, left", {-2.5f, 0, 5.2f}, 90.f},
      // The open leaf stands into the house from the doorway's left post (x -2, z 2 to 6);
      // it has no collider, so the walk goes round its end.
      {"behind the open leaf", {-3.f, 0, 4.f}, 90.f},
      {"round the open leaf's end", {-3.f, 0, 1.f}, 90.f},
      {"past the open leaf's end", {-1.f, 0, 1.f}, 270.f},
      {"between the open leaf and the doorway", {-1.f, 0, 4.f}, 270.f},
      {"at the door from inside, right", {2.5f, 0, 5.2f}, 270.f},
      {"in the doorway", {0, 0, 6}, 180.f},
      {"outside, left of the door", {-5, 0, 7.2f}, 90.f},
      {"at the door from the left", {-1.5f, 0, 7}, 90.f},
      {"outside, right of the door", {5, 0, 7.2f}, 270.f},
      {"at the door from the right", {1.5f, 0, 7}, 270.f},
  };
  for (const Leg& leg : legs) {
    w.tpc->_cameraTargetYaw = w.home->transform().eulerAngles().y + leg.yaw;
    w.tpc->_cameraTargetPitch = 10.f;
    ASSERT_TRUE(w.WalkTo(leg.local, leg.where)) << leg.where << ": stuck at " << w.in.Position();
    w.LookAround(leg.where);
  }
  EXPECT_GT(w.frames, 500);
  EXPECT_GT(w.faded, 0) << "somewhere the walls brought the camera up to the player";
}

// The door shut: from inside and outside the camera stays in front of the leaf, and while it
// swings too.
TEST(CameraView, AtTheShutDoorTheCameraStaysInFrontOfTheLeaf) {
  GameplayFixture f(0);
  CameraWatch w(f);
  ASSERT_TRUE(w.rig && w.tpc && w.cc && w.home && w.leaf);
  const auto shut = [&](bool close, const std::string& where) {
    if (close)
      f.hub->LockPlayerHouse();
    else
      f.hub->UnlockPlayerHouse();
    for (int i = 0; i < 50; ++i) {  // a second: the swing takes half of it
      f.t.Step(1);
      w.Check(where);
    }
  };
  // The leaf sweeps a quarter circle of 4 m round its hinge (x -2, z 6): the player waits
  // outside it while it swings.
  w.tpc->_cameraTargetYaw = w.home->transform().eulerAngles().y;
  ASSERT_TRUE(w.WalkTo({2.5f, 0, 3.5f}, "inside"));
  shut(true, "closing from inside");
  w.LookAround("inside at the shut door");
  ASSERT_TRUE(w.WalkTo({-1.5f, 0, 5.2f}, "to the shut door from inside, left"));
  w.LookAround("at the shut door from inside, left");
  ASSERT_TRUE(w.WalkTo({2.5f, 0, 3.5f}, "back from the shut door"));
  shut(false, "opening from inside");
  w.tpc->_cameraTargetYaw = w.home->transform().eulerAngles().y + 180.f;
  ASSERT_TRUE(w.WalkTo({0, 0, 9}, "out of the door"));
  shut(true, "closing from outside");
  ASSERT_TRUE(w.WalkTo({1.5f, 0, 7}, "to the shut door from outside, right"));
  w.LookAround("at the shut door from outside, right");
  ASSERT_TRUE(w.WalkTo({-1.5f, 0, 6.9f}, "along the shut door outside"));
  w.LookAround("at the shut door from outside, left");
  EXPECT_GT(w.frames, 300);
}

// Moving bodies pass through the view: a guard or a brainrot between the player and the
// camera does not pull it in; a wall does.
TEST(CameraView, OnlyStaticGeometryPullsTheCameraIn) {
  GameplayFixture f(0);
  CameraWatch w(f);
  w.tpc->_cameraTargetYaw = 0.f;
  w.tpc->_cameraTargetPitch = 0.f;
  f.t.Step(2);
  const float free = Vector3::Distance(w.rig->transform().position(), w.rig->target->position());
  const Vector3 behind =
      w.rig->target->position() + (w.rig->transform().position() - w.rig->target->position()) * 0.5f;
  // A body the size of a guard, with a Rigidbody, halfway along the way.
  GameObject* guard = f.t->CreateGameObject("Mover");
  guard->transform().SetPosition(behind);
  guard->AddComponent<SphereCollider>(0.5f);
  guard->AddComponent<Rigidbody>()->SetIsKinematic(true);
  f.t.Step(2);
  EXPECT_NEAR(Vector3::Distance(w.rig->transform().position(), w.rig->target->position()), free, 0.05f);
  f.t->Destroy(guard);
  GameObject* wall = f.t->CreateGameObject("Wall");
  wall->transform().SetPosition(behind);
  wall->AddComponent<SphereCollider>(0.5f);
  f.t.Step(2);
  EXPECT_LT(Vector3::Distance(w.rig->transform().position(), w.rig->target->position()), free * 0.5f);
}

// A drawn box with no collider stops the camera only when it is one of the rig's view
// blockers, where it is drawn now (its scale counted), and not while it is switched off.
TEST(CameraView, ViewBlockersStopTheCameraWhereTheyAreDrawn) {
  GameplayFixture f(0);
  CameraWatch w(f);
  w.rig->viewBlockers.clear();
  w.tpc->_cameraTargetYaw = 0.f;
  w.tpc->_cameraTargetPitch = 0.f;
  f.t.Step(2);
  const Vector3 from = w.rig->target->position();
  const float free = Vector3::Distance(w.rig->transform().position(), from);
  GameObject* board = f.t->CreateGameObject("Board");
  board->transform().SetPosition(from + (w.rig->transform().position() - from) * 0.5f);
  board->transform().SetLocalScale({4.f, 4.f, 1.f});
  auto* shape = board->AddComponent<ShapeRenderer>();
  shape->size = {0.5f, 0.5f, 0.1f};  // 2 m square once scaled
  const auto distance = [&] {
    f.t.Step(1);
    return Vector3::Distance(w.rig->transform().position(), from);
  };
  EXPECT_NEAR(distance(), free, 0.05f) << "a shape the rig was not given";
  w.rig->viewBlockers.push_back(shape);
  EXPECT_LT(distance(), free * 0.5f);
  // Moved aside by 0.8 m it still covers the way at full scale, not at size alone.
  board->transform().SetPosition(board->transform().position() + w.rig->transform().right() * 0.8f);
  EXPECT_LT(distance(), free * 0.5f);
  shape->SetEnabled(false);
  EXPECT_NEAR(distance(), free, 0.05f) << "a switched-off shape";
}
