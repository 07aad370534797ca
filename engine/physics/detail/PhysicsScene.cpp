// The scene's two Bullet worlds, their teardown, gravity and the physics step with its count.
#include "engine/physics/detail/PhysicsScene.h"

#include "engine/physics/detail/PhysicsSceneShared.h"

namespace engine {

using namespace physics_scene;

PhysicsScene::PhysicsScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get())),
      queryConfig_(std::make_unique<btDefaultCollisionConfiguration>()),
      queryDispatcher_(std::make_unique<btCollisionDispatcher>(queryConfig_.get())),
      queryBroadphase_(std::make_unique<btDbvtBroadphase>()),
      query_(std::make_unique<btCollisionWorld>(queryDispatcher_.get(), queryBroadphase_.get(),
                                                queryConfig_.get())) {
  dynamics_->setGravity(ToBt(gravity_));
}

PhysicsScene::~PhysicsScene() {
  // Components leave when switched off, which happens before the world's systems go;
  // whatever is still here is taken out so Bullet never sees a freed object.
  while (!colliders_.empty()) RemoveCollider(*colliders_.back());
  while (!bodies_.empty()) RemoveBody(*bodies_.back());
}

void PhysicsScene::Step(float dt) {
  ++stepCount_;
  SyncForQueries();
  SyncBodies();
  dynamics_->stepSimulation(dt, 0, dt);
  dynamics_->clearForces();
  WriteBackBodies();
  SyncColliders();
  if (structureDirty_) RefreshStructure();
  tracker_.Update(FindTriggerOverlaps(), FindCollisionContacts());
}

void PhysicsScene::SetGravity(Vector3 g) {
  gravity_ = g;
  dynamics_->setGravity(ToBt(g));
  for (Rigidbody* b : bodies_) b->state_->body->setGravity(b->useGravity_ ? ToBt(g) : btVector3(0, 0, 0));
}

}  // namespace engine
