// The item selection view's brainrot and car buttons: one watched video walks that
// brainrot from the player to a free slot of his house.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/PurchasedBrainrot.h"

using engine::Log;

void GameManagerSteal::On_GetBrainrot(int objNum) {
  House* home = playerHouse.Get();
  Ads_Manager* ads = mediation.Get();
  if (!home || !home->HasFreeSlot() || !ads) return;
  // No video for a brainrot that could not be granted.
  if (!GrantableWalker(objNum)) return;
  // The callback keeps this press's id: a later press cannot change what this video grants.
  ads->ShowRewardedVideo(
      Ads_Manager::RewardUserDelegate::WithArgument<&GameManagerSteal::UnlockObject>(this, objNum));
}

void GameManagerSteal::On_GetCar(int objNum) {
  House* home = playerHouse.Get();
  Ads_Manager* ads = mediation.Get();
  if (!home || !home->HasFreeSlot() || !ads) return;
  // No video for a brainrot that could not be granted.
  if (!GrantableWalker(objNum)) return;
  ads->ShowRewardedVideo(
      Ads_Manager::RewardUserDelegate::WithArgument<&GameManagerSteal::UnlockCar>(this, objNum));
}

engine::TemplateRef GameManagerSteal::GrantableWalker(int objNum) const {
  engine::TemplateRef walker = TemplateFor(playerPurchasedBrainlet, objNum, "walking");
  return walker && TemplateFor(playerBrainlets, objNum, "standing") ? walker : nullptr;
}

void GameManagerSteal::UnlockObject(int objectNum) { UnlockWithLook(objectNum, 0); }
void GameManagerSteal::UnlockCar(int objectNum) { UnlockWithLook(objectNum, 1); }

void GameManagerSteal::UnlockWithLook(int objectNum, int look) {
  House* home = playerHouse.Get();
  engine::GameObject* from = player.Get();
  // Checked before a slot is taken: the record is saved with the grant, so a brainrot that
  // could not stand on arrival would leave it behind.
  engine::TemplateRef walkerTemplate = GrantableWalker(objectNum);
  if (!home || !from || !walkerTemplate) {
    if (!home || !from) Log::Error("UnlockObject: the scene has no player house or player");
    return;
  }
  const int slot = home->GetFreePointIndex();
  engine::Transform* point = home->SlotPoint(slot);
  if (slot == -1 || !point) {
    if (slot != -1) home->FreePoint(slot);
    ShowMessage("There is no slot Available in your House\r\n\r\nSell some Brainrots to free up slots");
    Log::Info(" No free slot available!");
  } else {
    engine::GameObject* copy =
        world().Instantiate(walkerTemplate, from->transform().position(), from->transform().rotation());
    if (copy) {
      if (auto* looks = copy->GetComponent<BrainrotSelectorActivator>()) looks->ObjectActivator(look);
      if (auto* agent = copy->GetComponent<engine::NavMeshAgent>()) agent->SetDestination(point->position());
      if (auto* walker = copy->GetComponent<PurchasedBrainrot>()) {
        walker->assignedSlot = slot;
        walker->recorded = true;
      }
    }
    // Saved with the grant, as a purchase is saved with its payment.
    SaveBrainrotData(objectNum, slot);
    OnPress_SaveSelection();
  }
  Log::Info(gameObject().name() + " unlocked!");
}
