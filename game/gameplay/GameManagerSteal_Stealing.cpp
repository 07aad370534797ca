// The hub's stealing, carrying and knock-down operations.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/BrainrotSteal.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SoundsManager.h"
#include "game/opponents/AlarmManager.h"

using engine::Log;

// Shows or hides the copy at the carried index. An index of -1, which the caught path stores, or
// one past the end of the list changes nothing, so callers need no check of their own.
void GameManagerSteal::ShowCarriedCopy(bool show) {
  if (currentTriggeredStealBrainrot < 0 ||
      currentTriggeredStealBrainrot >= static_cast<int>(playerStealBrainlets.size()))
    return;
  if (engine::GameObject* copy =
          playerStealBrainlets[static_cast<size_t>(currentTriggeredStealBrainrot)].Get())
    copy->SetActive(show);
}

void GameManagerSteal::OnPress_StealBrainrot() {
  Click();
  // The press acts only on a brainrot that is still there to take.
  BrainrotSteal* target = stealBrainlet.IsAlive() ? stealBrainlet.Get() : nullptr;
  PlayerController* pc = playerController.Get();
  // hasBrainlet limits the player to one carry at a time. A press while carrying ends here
  // silently; only a missing target is logged.
  if (!target || !pc || pc->hasBrainlet) {
    if (!target) Log::Warning("OnPress_StealBrainrot: no brainrot to take");
    return;
  }
  if (AlarmManager* alarm = AlarmManager::Instance.Get()) {
    // The alarm is raised where the player stands, or at the brainrot when the player handle is
    // empty.
    const engine::GameObject* p = player.Get();
    alarm->TriggerAlarm(p ? p->transform().position() : target->transform().position());
  }
  target->OnStolenByPlayer();
  target->TakeByPlayer();
  SetActive(stealBrairotButton, false);
  SetActive(takeBrainrotButton, false);
  pc->PickBrainRot();
  ShowCarriedCopy(true);
  // This flag marks the carry as running: it refuses further steals and lets a knock-down end the
  // carry, until a drop or a catch clears it.
  pc->hasBrainlet = true;
}

void GameManagerSteal::DropBrainrot() {
  House* house = playerHouse.Get();
  PlayerController* pc = playerController.Get();
  // Finding a slot also reserves it, so each branch below has to fill the slot or give it back.
  const int slot = house ? house->GetFreePointIndex() : -1;
  if (house && house->playerHouse && slot == -1) {
    // A full house: the carry goes on, as at the drop zone, until a slot is free.
    Log::Warning("DropBrainrot: no free slot in the player's house; still carrying");
    return;
  }
  if (house && house->playerHouse) {
    ShowCarriedCopy(false);
    AddBrainrotInHouse(slot, currentTriggeredStealBrainrot);
  } else if (house && slot != -1) {
    house->FreePoint(slot);  // not the player's own house: nothing placed, nothing reserved
  }
  if (pc) {
    pc->hasBrainlet = false;
    pc->DropBrainRot();
  }
}

// Ends a carry by sending the brainrot back. Returns true only when there was a carry to end, and
// otherwise changes nothing.
bool GameManagerSteal::OnPlayerCaughtWhileCarryingStolenBrainrot() {
  PlayerController* pc = playerController.Get();
  if (!pc || !pc->hasBrainlet || currentTriggeredStealBrainrot < 0 ||
      currentTriggeredStealBrainrot >= static_cast<int>(playerStealBrainlets.size()))
    return false;
  // Must run before the index is set to -1 below, because the copy is looked up by that index.
  ShowCarriedCopy(false);
  if (BrainrotSteal* stolen = stealBrainlet.Get()) stolen->ForceReturnToOrigin();
  pc->hasBrainlet = false;
  pc->DropBrainRot();
  currentTriggeredStealBrainrot = -1;
  stealBrainlet.Reset();
  SetActive(stealBrairotButton, false);
  SetActive(takeBrainrotButton, false);
  return true;
}

void GameManagerSteal::SpawnPlayerRagdoll(engine::GameObject* p, const engine::TemplateRef& dummyTemplate,
                                          float explosionForce, float explosionRadius, float upwardForce,
                                          engine::Vector3 explosionOrigin) {
  // Without a live player object or a ragdoll template the player stays visible and no respawn is
  // started.
  if (!p || p->IsPendingDestroy() || !dummyTemplate) return;
  p->SetActive(false);
  engine::GameObject* ragdoll =
      world().Instantiate(dummyTemplate, p->transform().position(), p->transform().rotation());
  BrakeablePlayer = ragdoll;
  if (ragdoll)
    for (engine::Rigidbody* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>()) {
      // A kinematic body ignores forces, so the flag has to be cleared before the impulse.
      body->SetIsKinematic(false);
      body->AddExplosionForce(explosionForce, explosionOrigin, explosionRadius, upwardForce,
                              engine::ForceMode::Impulse);
    }
  // The result is not needed, since the knock-down goes on whether or not something was carried.
  OnPlayerCaughtWhileCarryingStolenBrainrot();
  // Started even when no ragdoll was made, because this routine is also what brings the player
  // back.
  StartRoutine(RespawnAfterKnockDown(ragdoll));
}

engine::Routine GameManagerSteal::RespawnAfterKnockDown(engine::Handle<engine::GameObject> ragdoll) {
  co_await engine::WaitForSeconds{2.5f};
  // Each knock-down removes its own ragdoll, so none is left behind and a later one is not
  // hidden early by an earlier respawn.
  if (engine::GameObject* r = ragdoll.Get()) {
    r->SetActive(false);
    world().Destroy(r);
  }
  OnPress_BackHouse();
}
