// The hub's house operations: doors, the way home and the house save string.
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/Prefs.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/HouseSaveString.h"
#include "game/gameplay/PlayerBrainrot.h"
#include "game/gameplay/PurchasedBrainrot.h"
#include "game/gameplay/SoundsManager.h"

using engine::Log;

void GameManagerSteal::OnPress_UnlockHouse() {
  Click();
  if (Ads_Manager* ads = mediation.Get()) ads->ShowRewardedVideo({this, &kUnlockHouse});
}

void GameManagerSteal::UnlockHouse() {
  SetActive(unlockHouseButton, false);
  if (currenttriggeredHouse < 0 || currenttriggeredHouse >= static_cast<int>(Houses.size())) return;
  if (House* house = Houses[static_cast<size_t>(currenttriggeredHouse)].Get()) house->TryUnlockHouse();
}

void GameManagerSteal::LockPlayerHouse() {
  Click();
  SetActive(lockHouseButton, false);
  if (House* house = playerHouse.Get()) {
    house->isUnlocked = false;
    if (auto* door = house->doorAnimator.Get()) door->SetTrigger("Close");
  }
}

void GameManagerSteal::UnlockPlayerHouse() {
  Click();
  SetActive(unlockHouseButton, false);
  if (House* house = playerHouse.Get()) {
    house->isUnlocked = true;
    if (auto* door = house->doorAnimator.Get()) door->SetTrigger("Open");
  }
}

void GameManagerSteal::OnPress_BackHouse() {
  Click();
  engine::GameObject* p = player.Get();
  engine::Transform* spawn = playerSpawnPos.Get();
  if (!p || !spawn) {
    Log::Error("OnPress_BackHouse: the player or his spawn point is missing");
    return;
  }
  p->SetActive(false);
  p->transform().SetPositionAndRotation(spawn->position(), spawn->rotation());
  p->SetActive(true);
}

void GameManagerSteal::AddBrainrotInHouse(int assignedSlot, int brainrotId, bool alreadyRecorded) {
  House* house = playerHouse.Get();
  engine::Transform* point = house ? house->SlotPoint(assignedSlot) : nullptr;
  engine::TemplateRef tmpl = TemplateFor(playerBrainlets, brainrotId, "standing");
  if (!point || !tmpl) {
    if (!point)
      Log::Error("AddBrainrotInHouse: the player's house has no slot " + std::to_string(assignedSlot));
    // The brainrot cannot stand anywhere: give its slot back rather than leave it reserved.
    if (house) house->FreePoint(assignedSlot);
    return;
  }
  if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->PlaySound(sounds->yayy);
  engine::GameObject* copy = world().Instantiate(tmpl, point->position(), point->rotation(), point);
  if (!copy) return;
  if (Constants::Getprefs(Constants::SelectedMode) == 2) {
    if (auto* selector = copy->GetComponent<BrainrotSelectorActivator>()) {
      for (const auto& source : {currentPurchasedBrainlet, currentAiBrainlet})
        if (PurchasedBrainrot* walker = source.Get())
          if (auto* from = walker->GetComponent<BrainrotSelectorActivator>())
            selector->ObjectActivator(from->currentActiveObject);
    }
  }
  if (auto* standing = copy->GetComponent<PlayerBrainrot>()) standing->assignedSlot = assignedSlot;
  if (!alreadyRecorded) SaveBrainrotData(brainrotId, assignedSlot);
}

void GameManagerSteal::SaveBrainrotData(int id, int slotIndex) {
  const std::string key = HouseSaveString::Key(CurrentMode);
  Constants::SetPrefstring(key, Constants::Getprefstring(key) + HouseSaveString::RecordText(id, slotIndex));
  engine::Prefs::Save();
}

void GameManagerSteal::RemoveBrainrotData(int id, int slotIndex) {
  const std::string key = HouseSaveString::Key(CurrentMode);
  const std::string value = Constants::Getprefstring(key);
  if (value.empty()) return;
  Constants::SetPrefstring(key, HouseSaveString::Remove(value, id, slotIndex));
  engine::Prefs::Save();
}

void GameManagerSteal::LoadBrainrots() {
  Log::Error("LOAD Brainrots : ");
  const std::string value = Constants::Getprefstring(HouseSaveString::Key(CurrentMode));
  if (value.empty()) return;
  House* house = playerHouse.Get();
  if (!house) {
    Log::Error("LoadBrainrots: the scene has no player house");
    return;
  }
  // The string is outside input: a bad record is skipped and logged, the rest still loads.
  for (const std::string& piece : HouseSaveString::Pieces(value)) {
    Log::Info(piece);
    SaveRecord r;
    if (!HouseSaveString::ParsePiece(piece, r)) {
      Log::Warning("LoadBrainrots: skipped malformed record '" + piece + "'");
      continue;
    }
    engine::Transform* point = house->SlotPoint(r.slot);
    if (!point || !house->IsSlot(r.slot)) {
      Log::Warning("LoadBrainrots: skipped record '" + piece + "': no such slot");
      continue;
    }
    if (house->occupied[static_cast<size_t>(r.slot)]) {
      Log::Warning("LoadBrainrots: skipped record '" + piece + "': slot already taken");
      continue;
    }
    engine::TemplateRef walkerTemplate = TemplateFor(playerPurchasedBrainlet, r.id, "walking");
    if (!walkerTemplate || !TemplateFor(playerBrainlets, r.id, "standing")) {
      Log::Warning("LoadBrainrots: skipped record '" + piece + "': unknown brainrot");
      continue;
    }
    engine::GameObject* copy = world().Instantiate(walkerTemplate, point->position(), point->rotation());
    if (!copy) continue;
    house->occupied[static_cast<size_t>(r.slot)] = true;
    if (auto* agent = copy->GetComponent<engine::NavMeshAgent>()) agent->Warp(point->position());
    if (auto* walker = copy->GetComponent<PurchasedBrainrot>()) {
      walker->assignedSlot = r.slot;
      walker->recorded = true;
    }
  }
}
