#pragma once
// The damage zone on a moving wave: the player's first contact throws him down as a ragdoll
// through the hub. Spent for good after that one contact, also on later passes of the wave.
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"

class TsunamiDamage : public engine::Behaviour {
 public:
  engine::TemplateRef dummyTemplate;  // the ragdoll handed to the hub
  float explosionForce = 800.f;
  float explosionRadius = 3.f;
  float upwardForce = 1.2f;
  bool hasHit = false;

  void OnTriggerEnter(engine::Collider& other) override;
};
