// The hub's shop and owned-brainrot handlers.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/PathDraw.h"
#include "game/gameplay/PlayerBrainrot.h"
#include "game/gameplay/PurchasedBrainrot.h"

using engine::Log;

// Checks everything that can refuse the purchase, then reserves a slot, takes the payment, sends a
// walking copy to the house and saves its record. The early returns keep currentBrainlet, so the
// player can press again; a full house clears it.
void GameManagerSteal::OnPress_BuyBrainrot() {
  Click();
  BrainletForPurchase* shop = currentBrainlet.IsAlive() ? currentBrainlet.Get() : nullptr;
  if (!shop) return;
  if (Constants::Getprefs(Constants::Cash) < shop->brainletPrice) {
    ShowMessage("Not enough cash to buy brainrot!");
    Log::Info("Not enough cash to buy brainrot!");
    return;
  }
  House* house = playerHouse.Get();
  // Checked before a slot is taken or anything paid.
  engine::TemplateRef walkerTemplate = GrantableWalker(shop->brainletId);
  if (!house || !walkerTemplate) {
    if (!house) Log::Error("OnPress_BuyBrainrot: the scene has no player house");
    return;
  }
  // GetFreePointIndex reserves the slot it returns, or gives -1 when the house is full. A slot
  // without a point is therefore freed again below.
  const int slot = house->GetFreePointIndex();
  engine::Transform* point = house->SlotPoint(slot);
  if (slot == -1 || !point) {
    if (slot != -1) house->FreePoint(slot);
    ShowMessage("There is no slot Available in your House\r\n\r\nSell some Brainrots to free up slots");
    Log::Info(" No free slot available!");
  } else {
    // This only sets the preference; the save inside SaveBrainrotData below writes the payment and
    // the record out together.
    SubtractCoins(shop->brainletPrice);
    // Hidden rather than destroyed, because its position, look and id are still read below.
    shop->gameObject().SetActive(false);
    SetActive(purchaseBrairotButton, false);
    engine::GameObject* copy =
        world().Instantiate(walkerTemplate, shop->transform().position(), shop->transform().rotation());
    // In mode 2 the copy takes over the look that is active on the shop's brainrot.
    if (copy && Constants::Getprefs(Constants::SelectedMode) == 2) {
      auto* to = copy->GetComponent<BrainrotSelectorActivator>();
      auto* from = shop->GetComponent<BrainrotSelectorActivator>();
      if (to && from) to->ObjectActivator(from->currentActiveObject);
    }
    if (copy) {
      if (auto* agent = copy->GetComponent<engine::NavMeshAgent>()) agent->SetDestination(point->position());
      if (auto* walker = copy->GetComponent<PurchasedBrainrot>()) {
        walker->assignedSlot = slot;
        // Marks the record as saved already, so that the arrival need not append a second one for
        // the same slot.
        walker->recorded = true;
      }
    }
    // The record is saved with the payment, so a brainrot paid for is in the house at the
    // next start even when this scene ends before it arrives.
    SaveBrainrotData(shop->brainletId, slot);
    if (PathDraw* line = pathDraw.Get()) line->RemoveTarget();
  }
  currentBrainlet.Reset();
  currenttriggeredBrainrot = -1;
}

// Pays the price, removes the record, frees the slot and destroys the copy last, as the steps
// before it read its fields.
void GameManagerSteal::SellBrainrot() {
  Click();
  // A standing copy already sold (and waiting for removal) is not sold again.
  PlayerBrainrot* standing = playerBrainlet.IsAlive() ? playerBrainlet.Get() : nullptr;
  if (!standing) return;
  AddCoins(standing->brainletPrice);
  // Id and slot together identify the record, so another brainrot with the same id in a different
  // slot keeps its own.
  RemoveBrainrotData(standing->brainletId, standing->assignedSlot);
  if (House* house = playerHouse.Get()) house->FreePoint(standing->assignedSlot);
  SetActive(sellBrairotButton, false);
  SetActive(collectBrairotCashButton, false);
  world().Destroy(&standing->gameObject());
}

// Works on the same standing copy as a sale, but leaves it and its record in place; the copy gets
// the hub to pay into.
void GameManagerSteal::CollectCash() {
  Click();
  SetActive(collectBrairotCashButton, false);
  if (PlayerBrainrot* standing = playerBrainlet.IsAlive() ? playerBrainlet.Get() : nullptr)
    standing->CollectEarnings(*this);
}
