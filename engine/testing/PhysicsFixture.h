#pragma once
// Physics scenes for tests in one line each. Every helper makes a new object, switched on.
//   AddGround(world);                                  // 100 x 100 slab, top face at y = 0
//   AddBox(world, {3, 1, 0}, {1, 2, 1});               // a solid box, centre and size
//   AddBox(world, {0, 1, 0}, {2, 2, 2}, true, "Zone"); // a trigger zone tagged "Zone"
//   AddSphereBody(world, {0, 5, 0});                   // a dynamic ball
//   AddController(world, {0, 0, 0});                   // a controller standing at its feet
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {
class BoxCollider;
class CharacterController;
class Rigidbody;
}  // namespace engine

namespace engine::testing {

// A solid slab 1 unit thick whose top face is at `top` (x and z give its centre).
GameObject* AddGround(World& world, float size = 100.f, Vector3 top = {});
GameObject* AddBox(World& world, Vector3 center, Vector3 size, bool isTrigger = false, std::string tag = "",
                   Quaternion rotation = Quaternion::Identity());
// A ball with a sphere collider and a rigid body.
GameObject* AddSphereBody(World& world, Vector3 center, float radius = 0.5f, float mass = 1.f,
                          bool kinematic = false);
// A controller whose capsule (radius 0.5, height 2, centre 1 above the object) stands on
// `feet`; pass a position a little above the ground to start clear of it.
CharacterController* AddController(World& world, Vector3 feet, std::string name = "Player");
// A ramp rising along +x at `degrees`, its top face meeting y = 0 at x = startX.
GameObject* AddRamp(World& world, float startX, float degrees, float length = 6.f, float width = 4.f);

}  // namespace engine::testing
