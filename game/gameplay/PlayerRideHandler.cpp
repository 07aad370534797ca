/*
 * Swaps a parked vehicle for the player's own copy and seats his model on it; StopRide reverses
 * the swap. currentIndex links the two calls: it holds the active ride, or -1 when there is none,
 * and StartRide refuses a second ride until StopRide resets it.
 */
#include "game/gameplay/PlayerRideHandler.h"

#include <cstddef>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

// Sits `child` at the origin of `parent`, unrotated.
void SeatAt(engine::GameObject& child, engine::Transform& parent) {
  // The parent is set first, because the local position and rotation are relative to it.
  child.transform().SetParent(&parent, false);
  child.transform().SetLocalPosition({0, 0, 0});
  child.transform().SetLocalRotation(engine::Quaternion());
}

}  // namespace

engine::MethodList PlayerRideHandler::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kStopRide};
  return list;
}

void PlayerRideHandler::Awake() { Instance = this; }

void PlayerRideHandler::StartRide(int index) {
  if (currentIndex != -1) {
    engine::Log::Info("Already riding, pehle StopRide call karo.");
    return;
  }
  // Only playerRides decides whether an index is accepted; where envRides or seatPoints is
  // shorter, that step is skipped.
  if (index < 0 || static_cast<size_t>(index) >= playerRides.size()) return;
  const auto i = static_cast<size_t>(index);
  currentIndex = index;
  if (i < envRides.size()) SetActive(envRides[i], false);
  SetActive(playerRides[i], true);
  if (i < seatPoints.size())
    if (engine::Transform* seat = seatPoints[i].Get())
      if (engine::GameObject* model = playerRoot.Get()) SeatAt(*model, *seat);
  if (engine::Animator* a = playerAnimator.Get()) a->SetBool("isRiding", true);
  SetActive(ExitRideButton, true);
  SetActive(PlayerFootParticles, false);
}

void PlayerRideHandler::StopRide() {
  if (currentIndex < 0) return;
  const auto i = static_cast<size_t>(currentIndex);
  if (i < playerRides.size()) SetActive(playerRides[i], false);
  if (i < envRides.size()) SetActive(envRides[i], true);
  // The model returns to this object's own origin, whatever its parent was before the ride.
  if (engine::GameObject* model = playerRoot.Get()) SeatAt(*model, transform());
  if (engine::Animator* a = playerAnimator.Get()) a->SetBool("isRiding", false);
  currentIndex = -1;
  SetActive(ExitRideButton, false);
  SetActive(PlayerFootParticles, true);
}
