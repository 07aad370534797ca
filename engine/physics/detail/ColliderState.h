#pragma once
// Engine-private: the Bullet side of one switched-on collider. Physics .cpp files only.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace engine {

class PhysicsScene;
class Rigidbody;

struct ColliderState {
  // How the collider takes part in the dynamics world.
  enum class Role {
    Unassigned,  // decided at the next structure refresh
    Static,      // its own static object
    BodyPart,    // a child of its body's compound shape
    Trigger,     // not in the dynamics world at all
    Controller,  // a kinematic capsule moved by CharacterController::Move
  };
  // btCollisionObject user index of objects whose user pointer is a ColliderState.
  static constexpr int kUserTag = 1;

  Collider* owner = nullptr;
  PhysicsScene* scene = nullptr;  // set while switched on
  uint64_t id = 0;                // switch-on order; a new one at every switch-on
  bool isController = false;
  Role role = Role::Unassigned;
  Handle<Rigidbody> body;  // the body it moves with (any role but Controller)
  int childIndex = -1;     // in the body's compound (BodyPart)

  Collider::ShapeSpec::Kind kind = Collider::ShapeSpec::Kind::Box;
  std::unique_ptr<btCollisionShape> shape;  // null for a mesh without triangles
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  Vector3 builtScale{1, 1, 1};

  std::unique_ptr<btCollisionObject> queryObject;  // query world, every role
  std::unique_ptr<btCollisionObject> solidObject;  // dynamics world: Static, Controller (a btRigidBody)
  uint64_t stamp = 0;                              // transform chain stamp when last placed
  btTransform pose = btTransform::getIdentity();
};

}  // namespace engine
