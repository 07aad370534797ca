/*
 * Forwards static physics calls to the PhysicsWorld of whichever world is current. The system is
 * looked up through Current on every call, so switching worlds takes effect at once. Without a
 * world, setters do nothing and getters return fixed defaults.
 */
#include "engine/physics/Physics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

// Adds the physics system when the world has none, so even a getter can create it. The name passed
// in labels the error, as in "Physics.Raycast: no current world".
PhysicsWorld* Current(const char* what) {
  World* world = World::CurrentOrNull();
  if (!world) {
    Log::Error(std::string("Physics.") + what + ": no current world");
    return nullptr;
  }
  return &world->GetOrAddSystem<PhysicsWorld>();
}

}  // namespace

bool Physics::CheckSphere(Vector3 center, float radius, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
  PhysicsWorld* p = Current("CheckSphere");
  return p && p->CheckSphere(center, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* p = Current("OverlapSphere");
  return p ? p->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* p = Current("Raycast");
  // With no world the && stops early, and hit keeps whatever the caller had in it.
  return p && p->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  // Passing hit third selects the other overload, so this does not call itself; the details are
  // then dropped.
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

Vector3 Physics::gravity() {
  PhysicsWorld* p = Current("gravity");
  return p ? p->gravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(Vector3 g) {
  // With no world the value is lost, not kept for a world made later.
  if (PhysicsWorld* p = Current("SetGravity")) p->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* p = Current("queriesHitTriggers");
  // No world reads as true.
  return !p || p->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* p = Current("SetQueriesHitTriggers")) p->SetQueriesHitTriggers(hit);
}

}  // namespace engine
