/*
 * Forwards the public physics calls to the one PhysicsScene this object owns. The sphere and ray
 * queries first turn their trigger setting into a plain bool, while stepping, gravity and the step
 * count go straight to the scene. The global trigger flag lives in the scene as well and is read
 * when a query asks for it, so a change applies from the next query on.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include "engine/physics/detail/PhysicsScene.h"

namespace engine {
namespace {

bool HitTriggers(const PhysicsScene& scene, QueryTriggerInteraction q) {
  switch (q) {
    case QueryTriggerInteraction::Ignore:
      return false;
    case QueryTriggerInteraction::Collide:
      return true;
    case QueryTriggerInteraction::UseGlobal:
      // Leaves the switch for the scene's flag; with that flag false, UseGlobal gives the same
      // answer as Ignore.
      break;
  }
  return scene.queriesHitTriggers;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<PhysicsScene>()) {}

// Defined here because unique_ptr needs the complete PhysicsScene to delete it, and the header
// only forward declares it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(World&, float dt) { scene_->Step(dt); }

Vector3 PhysicsWorld::gravity() const { return scene_->gravity(); }
void PhysicsWorld::SetGravity(Vector3 g) { scene_->SetGravity(g); }
bool PhysicsWorld::queriesHitTriggers() const { return scene_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { scene_->queriesHitTriggers = hit; }
uint64_t PhysicsWorld::stepCount() const { return scene_->stepCount(); }

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, uint32_t layerMask,
                               QueryTriggerInteraction triggers) {
  return !scene_->OverlapSphere(center, radius, layerMask, HitTriggers(*scene_, triggers), true).empty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  return scene_->OverlapSphere(center, radius, layerMask, HitTriggers(*scene_, triggers), false);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  return scene_->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(*scene_, triggers), &hit);
}

}  // namespace engine
