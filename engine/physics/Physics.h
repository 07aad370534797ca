/*
 * Declares a static-only entry point to physics, so callers need no PhysicsWorld of their own.
 * Queries share the same trailing filters, a layer mask and a trigger setting, which by default
 * admit every layer and defer to the global trigger choice.
 */
#pragma once
// Scene queries on the current world's physics (World::Current()). With no current world
// every query finds nothing and logs an error.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// A forward declaration is enough, as only pointers to it appear here.
class Collider;

class Physics {
 public:
  static constexpr uint32_t kAllLayers = ~0u;
  // Layer 3 gives 8; -1 or 32 gives an empty mask, since shifting by such amounts is undefined.
  // Combine layers with |.
  static constexpr uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << static_cast<uint32_t>(layer)) : 0u;
  }

  static bool CheckSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(
      Vector3 center, float radius, uint32_t layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      uint32_t layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The third argument is a distance: a layer mask put there would silently convert to float, so
  // give the distance first.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      uint32_t layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static Vector3 gravity();
  static void SetGravity(Vector3 g);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  Physics() = delete;
};

}  // namespace engine
