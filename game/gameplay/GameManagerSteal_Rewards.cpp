// The hub's reward buttons: weapons and coins for rewarded videos, coins with an interstitial.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/ads/Ads_Manager.h"
#include "game/ads/RemoteConfigurationSetting.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/PlayerController.h"

namespace {
bool Reachable() {
  return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable;
}
}  // namespace

void GameManagerSteal::OnPress_GetWeapon() {
  Ads_Manager* ads = mediation.Get();
  if (!ads || !Reachable()) return;
  ads->ShowRewardedVideo({this, &kGetWeapon});
}

// The weapon of the pick-up the player stands at when the reward arrives.
void GameManagerSteal::GetWeapon() {
  if (PlayerController* pc = playerController.Get()) pc->ChangeWeapon(currentTriggeredWeapon);
  if (engine::GameObject* panel = weaponPanel.Get()) panel->SetActive(false);
}

void GameManagerSteal::OnPress_GetSpecificWeapon(int weaponNum) {
  Ads_Manager* ads = mediation.Get();
  if (!ads || !Reachable()) return;
  PlayerController* pc = playerController.Get();
  // No video for a weapon that could not be equipped.
  if (!pc || weaponNum < 0 || static_cast<size_t>(weaponNum) >= pc->Weapons.size()) {
    engine::Log::Error("OnPress_GetSpecificWeapon: no weapon " + std::to_string(weaponNum));
    return;
  }
  // The callback keeps this press's weapon.
  ads->ShowRewardedVideo(
      Ads_Manager::RewardUserDelegate::WithArgument<&GameManagerSteal::GetSpecificWeapon>(this, weaponNum));
}

void GameManagerSteal::GetSpecificWeapon(int weaponNum) {
  if (PlayerController* pc = playerController.Get()) pc->ChangeWeapon(weaponNum);
  OnPress_SaveSelection();
}

void GameManagerSteal::OnPress_GetCoins() {
  Click();
  if (Ads_Manager* ads = mediation.Get(); ads && RemoteConfigurationSetting::IsGamePlayAds)
    ads->ShowInterstitial();
  AddCoins(100);
}

void GameManagerSteal::OnPress_GetCoinsRewarded() {
  Click();
  if (Ads_Manager* ads = mediation.Get()) ads->ShowRewardedVideo({this, &kGrantCoinsRewarded});
}

void GameManagerSteal::GrantCoinsRewarded() { AddCoins(500); }

void GameManagerSteal::OnPress_DoubleReward() {
  Click();
  if (Ads_Manager* ads = mediation.Get()) ads->ShowRewardedVideo({this, &kDoubleReward});
}

void GameManagerSteal::DoubleReward() { AddCoins(200); }
