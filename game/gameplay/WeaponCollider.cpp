/*
 * Runs the weapon's hit-box: Start leaves it a disabled trigger, outside calls switch it on and
 * off, and contact with an enemy switches it off and passes the damage to EnemyHealth.
 */
#include "game/gameplay/WeaponCollider.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/SoundsManager.h"
#include "game/opponents/EnemyHealth.h"

void WeaponCollider::Start() {
  player = &transform().root();
  col = GetComponent<engine::Collider>();
  if (engine::Collider* c = col.Get()) {
    c->SetIsTrigger(true);
    c->SetEnabled(false);
  }
}

void WeaponCollider::EnableCollider() {
  engine::Log::Info("Weapon Collider Enabled");
  if (engine::Collider* c = col.Get()) c->SetEnabled(true);
}

void WeaponCollider::DisableCollider() {
  engine::Log::Info("Weapon Collider Disabled");
  if (engine::Collider* c = col.Get()) c->SetEnabled(false);
}

void WeaponCollider::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Enemy")) return;
  engine::Log::Info("Hit Enemy with Weapon!");
  auto* enemy = other.gameObject().GetComponent<EnemyHealth>();
  // Comes before the null check, so a tagged object without EnemyHealth uses up the swing too.
  DisableCollider();
  if (!enemy) return;
  if (SoundsManager* sounds = SoundsManager::instance.Get()) {
    sounds->PlaySound(sounds->attack);
    sounds->PlaySound(sounds->hit);
  }
  engine::Transform* root = player.Get();
  // EnemyHealth pushes the guard away from this position, so the wielder's root is preferred to
  // the weapon's own place.
  enemy->TakeDamage(static_cast<float>(damage), root ? root->position() : transform().position());
}
