/*
 * Turns the first touch by a collider tagged Player into one ragdoll request to the hub, passing
 * the zone's own position along.
 */
#include "game/opponents/TsunamiDamage.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManagerSteal.h"

void TsunamiDamage::OnTriggerEnter(engine::Collider& other) {
  if (hasHit || !other.CompareTag("Player")) return;
  // Set before the hub is called, so a further contact raised meanwhile stops at the check above.
  hasHit = true;
  // Without a hub the contact still spends the zone.
  if (GameManagerSteal* hub = GameManagerSteal::instance.Get())
    hub->SpawnPlayerRagdoll(&other.gameObject(), dummyTemplate, explosionForce, explosionRadius, upwardForce,
                            transform().position());
}
