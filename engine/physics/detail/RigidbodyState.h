#pragma once
// Engine-private: the Bullet side of one rigid body. Physics .cpp files only.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Collider;
class PhysicsScene;
class Rigidbody;

struct RigidbodyState {
  // btCollisionObject user index of objects whose user pointer is a RigidbodyState.
  static constexpr int kUserTag = 2;

  Rigidbody* owner = nullptr;
  PhysicsScene* scene = nullptr;               // set while in the world
  std::unique_ptr<btSphereShape> placeholder;  // shape while it has no solid collider
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Handle<Collider>> parts;  // compound child i
  bool partsDirty = true;
  uint64_t stamp = 0;  // transform chain stamp after the last write-back
  btTransform written = btTransform::getIdentity();
  bool hasWritten = false;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  btVector3 movePosition{0, 0, 0};
  btQuaternion moveRotation = btQuaternion::getIdentity();
};

}  // namespace engine
