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

namespace {
// A record as a piece of the string, without its ";" (as the log lines name it).
std::string PieceText(const SaveRecord& r) { return std::to_string(r.id) + ":" + std::to_string(r.slot); }
}  // namespace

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
    // The brainrot cannot stand anywhere: give its slot back rather than leave it reserved,
    // and cut a record saved ahead, which a later brainrot in that slot would be shadowed by.
    if (house) house->FreePoint(assignedSlot);
    if (alreadyRecorded) RemoveBrainrotData(brainrotId, assignedSlot);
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

std::vector<SaveRecord> GameManagerSteal::CleanSaveString(House& house) {
  const std::string key = HouseSaveString::Key(CurrentMode);
  const std::string value = Constants::Getprefstring(key);
  auto has = [](const std::vector<engine::TemplateRef>& list, int id) {
    return static_cast<size_t>(id) < list.size() && list[static_cast<size_t>(id)];
  };
  // Checked before the one-record-per-slot rule: a record that cannot stand must not keep a
  // later good record of its slot out.
  HouseSaveString::Parsed parsed = HouseSaveString::Parse(value, [&](const SaveRecord& r) -> const char* {
    if (!house.SlotPoint(r.slot)) return "no such slot";
    if (!has(playerPurchasedBrainlet, r.id) || !has(playerBrainlets, r.id)) return "unknown brainrot";
    return nullptr;
  });
  for (const auto& d : parsed.dropped)
    Log::Warning("House save string: dropped record '" + d.piece + "': " + d.reason);
  // A string the house shows as it is stays byte for byte; anything else is rewritten to
  // what the house shows, so a sale always finds its record and nothing stale comes back.
  if (parsed.text != value) {
    Constants::SetPrefstring(key, parsed.text);
    engine::Prefs::Save();
  }
  return parsed.records;
}

void GameManagerSteal::HoldSavedSlots() {
  House* house = playerHouse.Get();
  if (!house || !house->HasSlotTable()) return;
  for (int slot : heldSlots_)
    if (House* before = heldHouse_.Get()) before->FreePoint(slot);
  heldSlots_.clear();
  heldHouse_ = house;
  for (const SaveRecord& r : CleanSaveString(*house)) {
    if (house->occupied[static_cast<size_t>(r.slot)]) continue;
    house->occupied[static_cast<size_t>(r.slot)] = true;
    heldSlots_.push_back(r.slot);
  }
}

void GameManagerSteal::LoadBrainrots() {
  Log::Error("LOAD Brainrots : ");
  House* house = playerHouse.Get();
  // Slots held for this restore; held on another house (the scene changed its house) they
  // are given back there.
  std::vector<int> held;
  if (heldHouse_.Get() == house) {
    held.swap(heldSlots_);
  } else if (House* before = heldHouse_.Get()) {
    for (int slot : heldSlots_) before->FreePoint(slot);
  }
  heldSlots_.clear();
  heldHouse_.Reset();
  auto release = [&] {
    for (int slot : held) house->FreePoint(slot);
  };
  const std::string value = Constants::Getprefstring(HouseSaveString::Key(CurrentMode));
  if (value.empty()) {
    if (house) release();
    return;
  }
  if (!house || !house->HasSlotTable()) {
    // Nothing to check the records against: the string stays as it is for the next start.
    Log::Error(house ? "LoadBrainrots: the player's house has no slot table yet"
                     : "LoadBrainrots: the scene has no player house");
    return;
  }
  for (const SaveRecord& r : CleanSaveString(*house)) {
    const std::string piece = PieceText(r);
    Log::Info(piece);
    const bool heldForIt = std::erase(held, r.slot) > 0;
    if (!heldForIt && house->occupied[static_cast<size_t>(r.slot)]) {
      Log::Warning("LoadBrainrots: skipped record '" + piece + "': slot already taken");
      continue;
    }
    engine::Transform* point = house->SlotPoint(r.slot);
    engine::GameObject* copy = world().Instantiate(playerPurchasedBrainlet[static_cast<size_t>(r.id)],
                                                   point->position(), point->rotation());
    if (!copy) {
      house->FreePoint(r.slot);
      continue;
    }
    house->occupied[static_cast<size_t>(r.slot)] = true;
    if (auto* agent = copy->GetComponent<engine::NavMeshAgent>()) agent->Warp(point->position());
    if (auto* walker = copy->GetComponent<PurchasedBrainrot>()) {
      walker->assignedSlot = r.slot;
      walker->recorded = true;
    }
  }
  release();  // held for records that have left the string since
}
