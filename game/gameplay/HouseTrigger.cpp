/*
 * Tells the hub which locked house the player stands at and shows or hides the purchase button.
 * Enter stores houseId in the hub and exit sets it back to -1.
 */
#include "game/gameplay/HouseTrigger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"

void HouseTrigger::Start() { gm = GameManagerSteal::instance; }

void HouseTrigger::OnTriggerEnter(engine::Collider& other) {
  GameManagerSteal* hub = gm.Get();
  if (!hub || !other.CompareTag("Player")) return;
  // houseId is scene data, so it is checked against the hub's list before it is used as an index.
  if (houseId < 0 || houseId >= static_cast<int>(hub->Houses.size()) || !hub->Houses[static_cast<size_t>(houseId)]) {
    engine::Log::Error(gameObject().name() + ": no house " + std::to_string(houseId) + " in the hub's list");
    return;
  }
  // An open house has nothing to offer, so the button stays as it was.
  if (hub->Houses[static_cast<size_t>(houseId)]->isUnlocked) return;
  hub->currenttriggeredHouse = houseId;
  if (auto* b = hub->purchaseHouseButton.Get()) b->SetActive(true);
}

void HouseTrigger::OnTriggerExit(engine::Collider& other) {
  GameManagerSteal* hub = gm.Get();
  if (!hub || !other.CompareTag("Player")) return;
  hub->currenttriggeredHouse = -1;
  if (auto* b = hub->purchaseHouseButton.Get()) b->SetActive(false);
}
