/*
 * Runs a reward station from its saved count to the handover. Start restores the count under a key
 * built from the object's name, and On_GetBrainrot checks house, slot, ad layer and template
 * before it asks for a video. The reward comes back through OnRewardedWatched, which saves the new
 * count and calls UnlockObject once the requirement is met. UnlockObject takes a house slot, sends
 * a walking copy towards it and saves the pair.
 */
#include "game/gameplay/RewardedUnlockObject.h"

#include <cstddef>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/WorldText.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/PurchasedBrainrot.h"

using engine::Log;

namespace {
const char* kNoSlotMessage =
    "There is no slot Available in your House\r\n\r\nSell some Brainrots to free up slots";
}

engine::MethodList RewardedUnlockObject::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kOn_GetBrainrot, &kOnRewardedWatched};
  return list;
}

void RewardedUnlockObject::Awake() { mediation = world().FindObjectOfType<Ads_Manager>(); }

void RewardedUnlockObject::Start() {
  gameManagerSteal = GameManagerSteal::instance;
  // The object's name is part of the key, so two stations with the same name would share one
  // count, and renaming a station starts it from 0.
  saveKey = "WatchedAds_" + gameObject().name();
  watchedAdsCount = engine::Prefs::GetInt(saveKey, 0);
  if (watchedAdsCount < 0) {
    Log::Warning(saveKey + " " + std::to_string(watchedAdsCount) + " is negative; counting from 0");
    watchedAdsCount = 0;
  }
  ShowCount();
  // Handed over in an earlier run: the brainrot comes back with the house, not from here.
  if (watchedAdsCount >= requiredAdsToWatch) SwitchOff();
}

void RewardedUnlockObject::ShowCount() {
  if (engine::WorldText* label = currentVideoValue.Get())
    label->SetText(std::to_string(watchedAdsCount) + " / " + std::to_string(requiredAdsToWatch));
}

void RewardedUnlockObject::SwitchOff() {
  gameObject().SetActive(false);
  // The label is switched off through its own object, so it disappears even when it is not a child
  // of the station.
  if (engine::WorldText* label = currentVideoValue.Get()) label->gameObject().SetActive(false);
}

void RewardedUnlockObject::On_GetBrainrot() {
  GameManagerSteal* hub = gameManagerSteal.Get();
  House* home = hub ? hub->playerHouse.Get() : nullptr;
  Ads_Manager* ads = mediation.Get();
  if (!home || !home->HasFreeSlot() || !ads) return;
  // The id comes from scene data, so its range is tested before it indexes the list; the cast is
  // only reached when id is not negative.
  if (id < 0 || static_cast<size_t>(id) >= hub->playerPurchasedBrainlet.size() ||
      !hub->playerPurchasedBrainlet[static_cast<size_t>(id)]) {
    Log::Error(gameObject().name() + ": no walking template for brainrot id " + std::to_string(id));
    return;
  }
  ads->ShowRewardedVideo({this, &kOnRewardedWatched});
}

// Also called directly by ToyGift, so it cannot count on the checks in On_GetBrainrot having run.
// With a requirement of 3, the third call raises the count from 2 to 3 and unlocks.
void RewardedUnlockObject::OnRewardedWatched() {
  // Stops at the largest int, because a signed overflow would be undefined behaviour.
  if (watchedAdsCount < std::numeric_limits<int>::max()) ++watchedAdsCount;
  engine::Prefs::SetInt(saveKey, watchedAdsCount);
  engine::Prefs::Save();
  Log::Info(gameObject().name() + " Ads Watched: " + std::to_string(watchedAdsCount));
  if (watchedAdsCount >= requiredAdsToWatch) UnlockObject();
  ShowCount();
}

void RewardedUnlockObject::UnlockObject() {
  GameManagerSteal* hub = gameManagerSteal.Get();
  House* home = hub ? hub->playerHouse.Get() : nullptr;
  const bool haveTemplate = hub && id >= 0 && static_cast<size_t>(id) < hub->playerPurchasedBrainlet.size() &&
                            hub->playerPurchasedBrainlet[static_cast<size_t>(id)];
  if (!home || !haveTemplate) {
    // Checked before a slot is taken: a station without a template or house grants nothing.
    Log::Error(gameObject().name() + ": no player house or walking template for brainrot id " +
               std::to_string(id));
    return;
  }
  const int slot = home->GetFreePointIndex();
  engine::Transform* point = home->SlotPoint(slot);
  if (slot == -1 || !point) {
    // A slot was taken but has no point to walk to, so it is given back; otherwise it would stay
    // occupied by nothing.
    if (slot != -1) home->FreePoint(slot);
    hub->ShowMessage(kNoSlotMessage);
    Log::Info(" No free slot available!");
  } else {
    // The copy starts at the station's own place and walks from there to the slot.
    engine::GameObject* copy = world().Instantiate(hub->playerPurchasedBrainlet[static_cast<size_t>(id)],
                                                   transform().position(), transform().rotation());
    if (copy) {
      if (auto* agent = copy->GetComponent<engine::NavMeshAgent>()) agent->SetDestination(point->position());
      if (auto* walker = copy->GetComponent<PurchasedBrainrot>()) {
        walker->assignedSlot = slot;
        walker->recorded = true;
      }
    }
    // Saved now, so a brainrot earned by videos is in the house at the next start even when
    // the scene ends before it arrives (the station will not offer it again).
    hub->SaveBrainrotData(id, slot);
    SwitchOff();
  }
  Log::Info(gameObject().name() + " unlocked!");
}
