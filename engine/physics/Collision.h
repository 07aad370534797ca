#pragma once
// What a behaviour is told about a contact between two solid colliders
// (OnCollisionEnter / OnCollisionExit). The pointers are valid during the call only.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;        // unit, from the other collider toward this one
  float separation = 0;  // negative while the shapes overlap
};

struct Collision {
  Collider* collider = nullptr;        // the other collider
  Rigidbody* rigidbody = nullptr;      // the other collider's body, if any
  GameObject* gameObject = nullptr;    // the other collider's object
  Collider* thisCollider = nullptr;    // the receiving side's collider
  std::vector<ContactPoint> contacts;  // empty for an exit
};

}  // namespace engine
