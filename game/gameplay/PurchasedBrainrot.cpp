/*
 * Labels the walking brainrot, checks each frame whether it has arrived, then marks its slot
 * occupied, has the hub add it to the house and destroys itself.
 */
#include "game/gameplay/PurchasedBrainrot.h"

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainrotData.h"
#include "game/gameplay/BrainrotLabels.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/PathArrival.h"

void PurchasedBrainrot::Start() {
  agent = GetComponent<engine::NavMeshAgent>();
  brainrotData = BrainrotData::Find(brainrotId);
  if (!brainrotData) return;
  BrainrotLabels::Apply(*brainrotData, GetComponent<BrainrotSelectorActivator>(),
                        BrainrotLabels::PriceKind::Sell, brainletName, brainletPrice, brainletEarning,
                        nameText, priceText, earningText);
}

bool PurchasedBrainrot::HasArrived() const {
  const engine::NavMeshAgent* a = agent.Get();
  return !a || HasArrivedOnPath(*a);  // without an agent it stands where it is
}

void PurchasedBrainrot::Update() {
  if (!arrivedOnce_ && HasArrived()) OnReachedDestination();
}

void PurchasedBrainrot::OnReachedDestination() {
  GameManagerSteal* hub = GameManagerSteal::instance.Get();
  // Returning before arrivedOnce_ is set means a missing hub or house only delays the handover:
  // Update tries again next frame.
  if (!hub) return;
  House* house = hub->playerHouse.Get();
  if (!house || !house->playerHouse) return;
  if (house->IsSlot(assignedSlot)) house->occupied[static_cast<size_t>(assignedSlot)] = true;
  // Set before the handover, so that another Update before the object is gone cannot add the
  // brainrot twice.
  arrivedOnce_ = true;
  hub->AddBrainrotInHouse(assignedSlot, brainrotId, recorded);
  world().Destroy(&gameObject());
}
