/*
 * Runs the theft cycle of one stealable brainrot. Start fills the labels and records the pose to
 * return to; taking the object hides it, and a timed respawn or a forced return brings it back.
 * The isTaken flag bars a second take, and respawnRoutine tells whether a respawn is pending; both
 * ways back clear the two.
 */
#include "game/gameplay/BrainrotSteal.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainrotData.h"
#include "game/gameplay/BrainrotLabels.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/PriceFormat.h"
#include "game/opponents/SleepingBrainrotGuardian.h"

std::string BrainrotSteal::FormatPrice(int value) { return FormatPriceText(value); }

void BrainrotSteal::Start() {
  brainrotData = BrainrotData::Find(brainletId);
  if (!brainrotData) return;
  BrainrotLabels::Apply(*brainrotData, GetComponent<BrainrotSelectorActivator>(),
                        BrainrotLabels::PriceKind::Purchase, brainletName, brainletPrice, brainletEarning,
                        nameText, priceText, earningText);
  startPosition = transform().position();
  startRotation = transform().rotation();
  hasStartPose_ = true;
}

void BrainrotSteal::OnStolenByPlayer() {
  engine::Log::Info(gameObject().name() + ": Stolen by player.");
  if (isGuarded) {
    // The object is hidden here only when a guardian exists to be told, and the guardian is told
    // while it is still active.
    if (SleepingBrainrotGuardian* g = guardian.Get()) {
      g->OnGuardedBrainrotStolen(*this);
      gameObject().SetActive(false);
    }
  }
}

void BrainrotSteal::TakeByPlayer() {
  if (isTaken) return;
  isTaken = true;
  // Only an object in the environment gets a respawn timer; one elsewhere stays hidden until
  // something calls ForceReturnToOrigin.
  if (location == BrainrotLocation::Environment) {
    Invoke(kRespawn, respawnTime);
    respawnRoutine = true;
  }
  gameObject().SetActive(false);
}

void BrainrotSteal::Respawn() {
  isTaken = false;
  ReturnToStart();
  respawnRoutine = false;
}

void BrainrotSteal::ForceReturnToOrigin() {
  if (respawnRoutine) {
    // Left pending, the timer could fire after the object had been taken again and bring it back
    // too early.
    CancelInvoke(kRespawn);
    respawnRoutine = false;
  }
  isTaken = false;
  ReturnToStart();
}

void BrainrotSteal::ReturnToStart() {
  // Without a record there is no start pose: it comes back where it was taken.
  if (hasStartPose_) transform().SetPositionAndRotation(startPosition, startRotation);
  // Activated after the move, so it never shows at the place it was taken to.
  gameObject().SetActive(true);
}
