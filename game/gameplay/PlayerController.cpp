/*
 * Turns the trigger zones the player walks through into targets and buttons on the hub, and drives
 * his equipment, skins, attack swing and carry pose. OnTriggerEnter stores what he touched in
 * GameManagerSteal and shows the matching button; OnTriggerExit takes both back. The two share
 * zonesInside_, which OnDisable empties by running the exits itself. Start has to run first,
 * because it resolves the hub and the animation layers; without a hub, zones are recorded but have
 * no other effect.
 */
#include "game/gameplay/PlayerController.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/BrainrotSteal.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/EnvRide.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/PlayerBrainrot.h"
#include "game/gameplay/PlayerRideHandler.h"
#include "game/gameplay/RidingReward.h"
#include "game/gameplay/Trailhead/ThirdPersonController.h"
#include "game/gameplay/WeaponCollider.h"
#include "game/gameplay/WeaponTrigger.h"

using engine::Log;

namespace {

// The sign is tested before the cast, because a negative int would become a huge size_t.
bool InRange(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// A stored choice that names no item falls back to item 0, logged.
int StoredIndex(std::string_view key, size_t limit) {
  // With a limit of 0 the result is still 0, so a caller has to rule out an empty list before
  // using it as an index.
  const int value = Constants::Getprefs(key);
  if (InRange(value, limit)) return value;
  Log::Warning(std::string(key) + " " + std::to_string(value) + " names no item; using 0");
  return 0;
}

const char* kNoSlotMessage =
    "There is no slot Available in your House\r\n\r\nSell some Brainrots to free up slots";

}  // namespace

engine::MethodList PlayerController::Methods() const {
  // The array is static, so it outlives the call even if the returned list only refers to it.
  static constexpr const engine::MethodRef* list[] = {&kAttack, &kEnableWeaponCollider,
                                                      &kDisableWeaponCollider};
  return list;
}

void PlayerController::Start() {
  hasBrainlet = false;
  // Without an animator both layer indices keep their default of -1.
  if (engine::Animator* a = animator.Get()) {
    attackLayerIndex = a->GetLayerIndex("Upper Layer");
    pickLayerIndex = a->GetLayerIndex("Pick Layer");
  }
  gameManager = GameManagerSteal::instance;
  // Switches on the stored weapon only; unlike ChangeWeapon it leaves the other weapons as they
  // are.
  if (!Weapons.empty())
    SetActive(Weapons[static_cast<size_t>(StoredIndex(Constants::CurrentWeapon, Weapons.size()))], true);
  mediation = world().FindObjectOfType<Ads_Manager>();
  ChangePlayerCharacter(0);
  // Accessories 0 to 13 are objects, 14 to 17 skins; a stored value naming neither is item 0.
  int accessory = Constants::Getprefs(Constants::CurrentAccessory);
  // Both the number range and the list size must agree. With ten accessories, 12 lies in the
  // object range but names nothing, so it becomes 0; 15 is a skin only if kidTextures has at least
  // two entries.
  const bool isObject = accessory >= 0 && accessory < 14 && InRange(accessory, playerAccessories.size());
  const bool isSkin = accessory >= 14 && accessory <= 17 && InRange(accessory - 14, kidTextures.size());
  if (!isObject && !isSkin) {
    Log::Warning("CurrentAccessory " + std::to_string(accessory) + " names no item; using 0");
    accessory = 0;
  }
  SelectAccessories(accessory);
}

void PlayerController::SelectAccessories(int index) {
  // Index 16 picks kidTextures[2]. The branch returns even when no skin could be applied, so a
  // skin number never reaches the object list, however long that is.
  if (index >= 14 && index <= 17) {
    const int skin = index - 14;
    if (playerMat && InRange(skin, kidTextures.size()))
      playerMat->mainTexture = kidTextures[static_cast<size_t>(skin)];
    return;
  }
  if (!InRange(index, playerAccessories.size())) {
    Log::Error("SelectAccessories: no accessory " + std::to_string(index));
    return;
  }
  SetActive(playerAccessories[static_cast<size_t>(index)], true);
}

void PlayerController::ChangeWeapon(int weaponId) {
  // The check comes before anything is hidden, so a refused id leaves the current weapon in hand.
  if (!InRange(weaponId, Weapons.size())) {
    Log::Error("ChangeWeapon: no weapon " + std::to_string(weaponId));
    return;
  }
  for (auto& w : Weapons) SetActive(w, false);
  SetActive(Weapons[static_cast<size_t>(weaponId)], true);
}

void PlayerController::ChangePlayerCharacter(int index) {
  if (!InRange(index, playerModels.size())) {
    Log::Error("ChangePlayerCharacter: no character model " + std::to_string(index));
    return;
  }
  for (auto& m : playerModels) SetActive(m, false);
  SetActive(playerModels[static_cast<size_t>(index)], true);
  // playerAvatars and playerHands run parallel to playerModels but may be shorter. A missing entry
  // keeps the current avatar, or leaves the weapon on its current parent, while the model still
  // changes.
  if (engine::Animator* a = animator.Get(); a && InRange(index, playerAvatars.size()))
    a->SetAvatar(playerAvatars[static_cast<size_t>(index)]);
  engine::GameObject* parent = weaponParent.Get();
  if (parent && InRange(index, playerHands.size()))
    if (engine::Transform* hand = playerHands[static_cast<size_t>(index)].Get())
      parent->transform().SetParent(hand, false);
}

void PlayerController::ChangePlayerTextureWithCharacter(int index) {
  // Skins go with model 0, so that model is put on first. The index here counts textures directly:
  // 2 gives the same texture that SelectAccessories gives for 16.
  ChangePlayerCharacter(0);
  if (playerMat && InRange(index, kidTextures.size()))
    playerMat->mainTexture = kidTextures[static_cast<size_t>(index)];
}

void PlayerController::OnPress_HeroItem(int index) {
  Ads_Manager* ads = mediation.Get();
  // Without an ad manager the press does nothing, and the skin is not granted.
  if (!ads) return;
  // The callback keeps this press's skin.
  ads->ShowRewardedVideo(
      Ads_Manager::RewardUserDelegate::WithArgument<&PlayerController::ChangePlayerTextureWithCharacter>(
          this, index));
}

void PlayerController::Attack() {
  if (!gameObject().activeInHierarchy()) return;  // no swing while knocked down
  // A reset still pending from the last swing must be stopped first, or it would switch the layer
  // off during the new one. With a 1 s clip and presses at 0 s and 0.6 s, the old reset would fire
  // at 1.0 s although the second swing lasts until 1.6 s.
  if (attackRoutine.valid()) {
    StopRoutine(attackRoutine);
    attackRoutine = {};
  }
  if (engine::Animator* a = animator.Get()) {
    a->SetLayerWeight(attackLayerIndex, 1.f);
    a->SetTrigger("AttackTrigger");
  }
  attackRoutine = StartRoutine(ResetAttackLayer());
}

engine::Routine PlayerController::ResetAttackLayer() {
  // The attack layer stays on for the length of the clip; with no clip set the wait is 0 s.
  co_await engine::WaitForSeconds{attackClip ? attackClip->length : 0.f};
  if (engine::Animator* a = animator.Get()) a->SetLayerWeight(attackLayerIndex, 0.f);
  // An empty handle tells Attack and OnDisable that no swing is pending.
  attackRoutine = {};
}

void PlayerController::EnableWeaponCollider() {
  if (WeaponCollider* w = weaponCollider.Get()) w->EnableCollider();
}

void PlayerController::DisableWeaponCollider() {
  if (WeaponCollider* w = weaponCollider.Get()) w->DisableCollider();
}

// Keeps the weapon, the IsPicked flag and the pick layer in step: while carrying, the weapon is
// hidden and the layer has full weight, and dropping reverses all three. It does not change
// hasBrainlet, which the zone handlers go by.
void PlayerController::PickPose(bool carrying) {
  SetActive(weaponParent, !carrying);
  if (engine::Animator* a = animator.Get()) {
    a->SetBool("IsPicked", carrying);
    a->SetLayerWeight(pickLayerIndex, carrying ? 1.f : 0.f);
  }
}

void PlayerController::PickBrainRot() { PickPose(true); }
void PlayerController::DropBrainRot() { PickPose(false); }

// --- the zone handler ----------------------------------------------------------------------

void PlayerController::OnDisable() {
  // A swing cut short must not leave the attack layer on.
  if (attackRoutine.valid()) {
    // With the handle cleared, the next Attack does not try to stop this swing's routine.
    attackRoutine = {};
    if (engine::Animator* a = animator.Get()) a->SetLayerWeight(attackLayerIndex, 0.f);
  }
  LeaveAllZones();
}

// Leaves each zone he stood in as its exit would; a carried brainrot keeps its targets (the
// capture of a knock-down needs them).
void PlayerController::LeaveAllZones() {
  // The list is swapped out before the loop because OnTriggerExit erases from zonesInside_, which
  // would invalidate the iteration. Zones that no longer exist are skipped.
  std::vector<engine::Handle<engine::Collider>> zones;
  zones.swap(zonesInside_);
  for (const auto& zone : zones)
    if (engine::Collider* c = zone.Get()) OnTriggerExit(*c);
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
  // The zone is recorded before any early return, so its exit also runs for an entry that showed
  // no button. The search keeps each collider in the list once; a duplicate would make
  // LeaveAllZones run its exit twice.
  if (std::find_if(zonesInside_.begin(), zonesInside_.end(), [&](const auto& z) { return z.Get() == &other; }) ==
      zonesInside_.end())
    zonesInside_.push_back(&other);
  GameManagerSteal* gm = gameManager.Get();
  if (!gm) return;
  engine::GameObject& zone = other.gameObject();
  House* home = gm->playerHouse.Get();
  // A missing house counts as a full one.
  const bool roomAtHome = home && home->HasFreeSlot();
  auto noSlot = [gm] {
    gm->ShowMessage(kNoSlotMessage);
    Log::Info(" No free slot available!");
  };

  if (zone.CompareTag("BuyBrainrot")) {
    // Carrying blocks the offer, but room at home is not looked at here; the watch and drop zones
    // do check it.
    if (hasBrainlet) return;
    auto* shop = zone.GetComponent<BrainletForPurchase>();
    if (!shop) return;
    SetActive(gm->purchaseBrairotButton, true);
    gm->currentBrainlet = shop;
    gm->currenttriggeredBrainrot = shop->brainletId;
  } else if (zone.CompareTag("WatchBrainrot")) {
    if (hasBrainlet) return;
    if (!roomAtHome) {
      // Clears whatever target and button another zone may have left, so a full house shows the
      // message with nothing on offer.
      gm->currenttriggeredBrainrot = -1;
      SetActive(gm->rewardButton, false);
      gm->currentBrainlet.Reset();
      noSlot();
      return;
    }
    auto* shop = zone.GetComponent<BrainletForPurchase>();
    if (!shop) return;
    gm->currentBrainlet = shop;
    gm->currenttriggeredBrainrot = shop->brainletId;
    SetActive(gm->rewardButton, true);
  } else if (zone.CompareTag("SellBrainrot")) {
    // Unlike buying or stealing, selling and collecting stay open to a player who is carrying a
    // brainrot.
    auto* standing = zone.GetComponent<PlayerBrainrot>();
    if (!standing) return;
    SetActive(gm->sellBrairotButton, true);
    SetActive(gm->collectBrairotCashButton, true);
    gm->playerBrainlet = standing;
    gm->currentTriggeredPlayerBrainrot = standing->brainletId;
  } else if (zone.CompareTag("StealBrainrot")) {
    auto* stealable = zone.GetComponent<BrainrotSteal>();
    // While he carries one, a second stealable is ignored, so the stored target is not replaced by
    // it.
    if (hasBrainlet || !stealable) return;
    gm->stealBrainlet = stealable;
    gm->currentTriggeredStealBrainrot = stealable->brainletId;
    // Exactly one of the two buttons is shown: take for a brainrot in the environment, steal for
    // one anywhere else.
    const bool street = stealable->location == BrainrotSteal::BrainrotLocation::Environment;
    SetActive(gm->takeBrainrotButton, street);
    SetActive(gm->stealBrairotButton, !street);
  } else if (zone.CompareTag("DropBrainrot")) {
    if (!hasBrainlet) return;
    // With no free slot he goes on carrying, and the steal target stays set.
    if (!roomAtHome) {
      noSlot();
      return;
    }
    // The steal target is cleared here only after DropBrainrot returns, so this handler leaves it
    // in place during the call.
    gm->DropBrainrot();
    gm->stealBrainlet.Reset();
    gm->currentTriggeredStealBrainrot = -1;
  } else if (zone.CompareTag("Weapon")) {
    SetActive(gm->weaponPanel, true);
    // The panel opens even for a zone without a WeaponTrigger; the weapon id then keeps its
    // previous value.
    if (auto* w = zone.GetComponent<WeaponTrigger>()) gm->currentTriggeredWeapon = w->weaponId;
  } else if (zone.CompareTag("Girl")) {
    SetActive(gm->girlRewardButton, true);
  } else if (zone.CompareTag("SpeedBooster")) {
    SetActive(gm->speedBoosterButton, true);
  } else if (zone.CompareTag("PlayerRide")) {
    // No second ride is offered during a ride; StartRide would refuse it as well.
    if (PlayerRideHandler* rides = PlayerRideHandler::Instance.Get(); rides && rides->IsRiding()) return;
    SetActive(gm->playerRideButton, true);
    RidingReward* reward = RidingReward::Instance.Get();
    // The ride index is passed on only when both the zone's EnvRide and the reward object exist,
    // while the button above is shown either way.
    if (auto* ride = zone.GetComponent<EnvRide>(); ride && reward) {
      reward->currentRideIndex = ride->rideIndex;
      if (engine::GameObject* img = reward->Img.Get()) img->SetActive(true);
    }
  } else if (zone.CompareTag("CloseHouse")) {
    // A missing house is treated as locked. Each branch hides one button before showing the other,
    // so the two are not left on together.
    if (home && home->isUnlocked) {
      SetActive(gm->unlockHouseButton, false);
      Log::Info("House is unlocked, showing lock button.");
      SetActive(gm->lockHouseButton, true);
    } else {
      SetActive(gm->lockHouseButton, false);
      SetActive(gm->unlockHouseButton, true);
      Log::Info("House is locked, showing unlock button.");
    }
  } else if (zone.CompareTag("Stairs")) {
    if (Trailhead::ThirdPersonController* c = thirdPersonController.Get()) {
      c->isOnStairTrigger = true;
      // Takes the player's height at the moment he enters the stairs.
      c->climbHoldY = transform().position().y;
      if (c->_hasAnimator)
        if (engine::Animator* a = animator.Get()) a->SetBool("IsStairClimbing", true);
    }
  }
}

void PlayerController::OnTriggerExit(engine::Collider& other) {
  // Also drops zones whose collider is gone. It runs before the hub check, so the list stays
  // correct without a hub.
  std::erase_if(zonesInside_, [&](const auto& z) { return !z.Get() || z.Get() == &other; });
  GameManagerSteal* gm = gameManager.Get();
  if (!gm) return;
  engine::GameObject& zone = other.gameObject();
  if (zone.CompareTag("BuyBrainrot")) {
    SetActive(gm->purchaseBrairotButton, false);
    gm->currentBrainlet.Reset();
    gm->currenttriggeredBrainrot = -1;
  } else if (zone.CompareTag("WatchBrainrot")) {
    gm->currenttriggeredBrainrot = -1;
    SetActive(gm->rewardButton, false);
    gm->currentBrainlet.Reset();
  } else if (zone.CompareTag("SellBrainrot")) {
    SetActive(gm->sellBrairotButton, false);
    SetActive(gm->collectBrairotCashButton, false);
    gm->playerBrainlet.Reset();
    gm->currentTriggeredPlayerBrainrot = -1;
  } else if (zone.CompareTag("StealBrainrot")) {
    SetActive(gm->stealBrairotButton, false);
    SetActive(gm->takeBrainrotButton, false);
    // A carried brainrot stays the target after he leaves its zone; the drop zone clears it later.
    if (!hasBrainlet) {
      gm->stealBrainlet.Reset();
      gm->currentTriggeredStealBrainrot = -1;
    }
  } else if (zone.CompareTag("Weapon")) {
    SetActive(gm->weaponPanel, false);
    // The weapon id goes back to 0, whereas the brainrot ids go back to -1.
    gm->currentTriggeredWeapon = 0;
  } else if (zone.CompareTag("Girl")) {
    SetActive(gm->girlRewardButton, false);
  } else if (zone.CompareTag("SpeedBooster")) {
    SetActive(gm->speedBoosterButton, false);
  } else if (zone.CompareTag("PlayerRide")) {
    SetActive(gm->playerRideButton, false);
  } else if (zone.CompareTag("CloseHouse")) {
    SetActive(gm->lockHouseButton, false);
    SetActive(gm->unlockHouseButton, false);
  } else if (zone.CompareTag("Stairs")) {
    if (Trailhead::ThirdPersonController* c = thirdPersonController.Get()) {
      // Entering sets only isOnStairTrigger, but leaving clears isClimbingStairs too, so a climb
      // under way does not outlast the zone.
      c->isOnStairTrigger = false;
      c->isClimbingStairs = false;
      if (c->_hasAnimator)
        if (engine::Animator* a = animator.Get()) a->SetBool("IsStairClimbing", false);
    }
  }
}
