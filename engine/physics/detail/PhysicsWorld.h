#pragma once
// The physics of one world: steps rigid bodies on each fixed step, then computes trigger
// and collision events from the overlap sets and delivers them (docs/physics.md).
// Obtained with world.GetOrAddSystem<PhysicsWorld>(); colliders and bodies add it on use.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsScene;

class PhysicsWorld final : public WorldSystem {
 public:
  static constexpr uint32_t kAllLayers = ~0u;

  PhysicsWorld();
  ~PhysicsWorld() override;

  void OnFixedStep(World& world, float dt) override;

  Vector3 gravity() const;
  void SetGravity(Vector3 g);  // default (0, -9.81, 0)
  // What UseGlobal means for queries; true (report triggers) unless changed.
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  // Physics steps run so far.
  uint64_t stepCount() const;

  // Layer mask bit i stands for layer i. Non-finite input finds nothing.
  bool CheckSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching the sphere, in the order they were switched on.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest hit within maxDistance; a zero direction finds nothing. A ray that starts
  // inside a shape does not hit that shape.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
               uint32_t layerMask = kAllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Engine side (colliders, bodies, controllers).
  PhysicsScene& scene() { return *scene_; }

 private:
  std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace engine
