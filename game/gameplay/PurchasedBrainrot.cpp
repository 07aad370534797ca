#include "game/gameplay/PurchasedBrainrot.h"

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainrotData.h"
#include "game/gameplay/BrainrotLabels.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"

void PurchasedBrainrot::Start() {
  agent = GetComponent<engine::NavMeshAgent>();
  brainrotData = BrainrotData::Find(brainrotId);
  if (!brainrotData) return;
  brainletName = brainrotData->NameAt(BrainrotData::NameIndexFor(GetComponent<BrainrotSelectorActivator>()));
  brainletPrice = brainrotData->brainletSellPrice;
  brainletEarning = brainrotData->brainletEarning;
  BrainrotLabels::Fill(nameText, priceText, earningText, brainletName, "Sell: ", brainletPrice,
                       brainletEarning);
}

bool PurchasedBrainrot::HasArrived() const {
  const engine::NavMeshAgent* a = agent.Get();
  if (!a) return true;  // nothing to walk with: it stands where it is
  const engine::Vector3 v = a->velocity();
  return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance() &&
         (!a->hasPath() || v.x * v.x + v.y * v.y + v.z * v.z == 0.f);
}

void PurchasedBrainrot::Update() {
  if (!arrivedOnce_ && HasArrived()) OnReachedDestination();
}

void PurchasedBrainrot::OnReachedDestination() {
  GameManagerSteal* hub = GameManagerSteal::instance.Get();
  if (!hub) return;
  House* house = hub->playerHouse.Get();
  if (!house || !house->playerHouse) return;
  if (house->IsSlot(assignedSlot)) house->occupied[static_cast<size_t>(assignedSlot)] = true;
  arrivedOnce_ = true;
  hub->AddBrainrotInHouse(assignedSlot, brainrotId, recorded);
  world().Destroy(&gameObject());
}
