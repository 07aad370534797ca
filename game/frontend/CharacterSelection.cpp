/*
 * Steps through the weapons, sells or unlocks the one under ModleNum, and stores it as the current
 * weapon when the player confirms. OnEnable grants weapon 0 before it reads the stored choice,
 * then shows that weapon. Buying and the video reward both end in Grant followed by CarCheck,
 * while browsing leaves the stored choice untouched.
 */
#include "game/frontend/CharacterSelection.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/ads/Ads_Manager.h"
#include "game/ads/RemoteConfigurationSetting.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/MenuInterstitialSite.h"
#include "game/gameplay/Constants.h"

engine::MethodList CharacterSelection::Methods() const {
  static constexpr const engine::MethodRef* list[] = {
      &kNextModleBtn, &kPreviousModleBtn, &kBuy, &kOnPress_UnlockShovel, &kCarSelect, &kUnlock_Car};
  return list;
}

void CharacterSelection::OnEnable() {
  AllOff(false, true);
  if (engine::GameObject* go = characterObject.Get()) go->SetActive(true);
  Grant(0);
  ModleNum = ReadChoice(Constants::CurrentWeapon);
  WriteMyCash();
  ActiveCar();
  CarCheck();
}

void CharacterSelection::OnDisable() {
  if (engine::GameObject* go = characterObject.Get()) go->SetActive(false);
}

void CharacterSelection::NextModleBtn() {
  Click();
  NextCar();
}

void CharacterSelection::PreviousModleBtn() {
  Click();
  PreviousCar();
}

void CharacterSelection::Buy() {
  // A refused payment ends here, so nothing is granted unless TryPay succeeds.
  if (!TryPay()) return;
  Grant(ModleNum);
  CarCheck();
}

void CharacterSelection::OnPress_UnlockShovel() {
  Click();
  AskVideo(kUnlock_Car);
}

void CharacterSelection::Unlock_Car() {
  Grant(ModleNum);
  CarCheck();
}

void CharacterSelection::CarSelect() {
  // Stored before On_NextScene, so whatever that call starts already finds the new weapon.
  Constants::SetPref(Constants::CurrentWeapon, ModleNum);
  if (MainMenuHandler* menu = Menu("On_NextScene")) menu->On_NextScene();
  ShowInterstitialSite();
}

void CharacterSelection::ShowInterstitialSite() {
  MenuInterstitialSite::Show(mediation.Get(), RemoteConfigurationSetting::MainMenuAds_four,
                             RemoteConfigurationSetting::IsShowAdMobMenuAds_four);
}
