/*
 * Sets up physics scenes piece by piece: each helper creates an object, places its transform and
 * adds the collider, body or controller it needs. AddSphereBody alone adds a Rigidbody, and the
 * ramp is a rotated box made through AddBox.
 */
#include "engine/testing/PhysicsFixture.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

GameObject* AddGround(World& world, float size, Vector3 top) {
  GameObject* go = world.CreateGameObject("Ground");
  // The slab is 1 thick, so its centre lies half a unit below the wanted top: top.y = 0 gives
  // -0.5.
  go->transform().SetPosition({top.x, top.y - 0.5f, top.z});
  go->AddComponent<BoxCollider>(Vector3{size, 1.f, size});
  return go;
}

GameObject* AddBox(World& world, Vector3 center, Vector3 size, bool isTrigger, std::string tag,
                   Quaternion rotation) {
  GameObject* go = world.CreateGameObject(isTrigger ? "Zone" : "Box");
  if (!tag.empty()) go->SetTag(std::move(tag));
  go->transform().SetPositionAndRotation(center, rotation);
  go->AddComponent<BoxCollider>(size)->SetIsTrigger(isTrigger);
  return go;
}

GameObject* AddSphereBody(World& world, Vector3 center, float radius, float mass, bool kinematic) {
  GameObject* go = world.CreateGameObject("Ball");
  go->transform().SetPosition(center);
  go->AddComponent<SphereCollider>(radius);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetMass(mass);
  rb->SetIsKinematic(kinematic);
  return go;
}

CharacterController* AddController(World& world, Vector3 feet, std::string name) {
  GameObject* go = world.CreateGameObject(std::move(name));
  go->transform().SetPosition(feet);
  auto* cc = go->AddComponent<CharacterController>();
  cc->SetCenter({0, 1, 0});
  return cc;
}

GameObject* AddRamp(World& world, float startX, float degrees, float length, float width) {
  const float thickness = 0.2f;
  const float a = degrees * Mathf::Deg2Rad;
  // Roll turns +x toward +y, so the slab's top face rises along +x.
  const Quaternion rot = Quaternion::Euler(0, 0, degrees);
  const Vector3 along{std::cos(a), std::sin(a), 0};
  const Vector3 normal{-std::sin(a), std::cos(a), 0};
  // Starts at the low edge of the top face, goes half the thickness down against the normal and
  // half the length up the slope. At 30 degrees with length 6 and startX 0 the centre is about
  // (2.65, 1.41, 0).
  const Vector3 center = Vector3{startX, 0, 0} - normal * (thickness * 0.5f) + along * (length * 0.5f);
  GameObject* go = AddBox(world, center, {length, thickness, width}, false, "", rot);
  go->SetName("Ramp");
  return go;
}

}  // namespace engine::testing
