#pragma once
// The weapon's hit-box: on only during a swing; its first guard contact deals the damage.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class WeaponCollider : public engine::Behaviour {
 public:
  int damage = 10;
  engine::Handle<engine::Transform> player;
  engine::Handle<engine::Collider> col;

  void EnableCollider();
  void DisableCollider();
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Start() override;
};
