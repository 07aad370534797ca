#pragma once
// The weapon carousel, the menu's last step: its choice is the weapon the gameplay reads.
// Shares the "WeaponUnlocked" table and "CurrentWeapon" with the hero carousel.
#include "game/frontend/SelectionCarousel.h"

class CharacterSelection : public SelectionCarousel {
 public:
  CharacterSelection() : SelectionCarousel("WeaponUnlocked") {}
  engine::Handle<engine::GameObject> characterObject;

  void NextModleBtn();
  void PreviousModleBtn();
  void Buy();
  void OnPress_UnlockShovel();
  void CarSelect();
  void Unlock_Car();
  void ActiveCar() { ActiveCarSteps(); }
  // Menu interstitial site four.
  void ShowInterstitialSite();

  static constexpr engine::Method<CharacterSelection> kNextModleBtn =
      engine::Bind<&CharacterSelection::NextModleBtn>("NextModleBtn");
  static constexpr engine::Method<CharacterSelection> kPreviousModleBtn =
      engine::Bind<&CharacterSelection::PreviousModleBtn>("PreviousModleBtn");
  static constexpr engine::Method<CharacterSelection> kBuy = engine::Bind<&CharacterSelection::Buy>("Buy");
  static constexpr engine::Method<CharacterSelection> kOnPress_UnlockShovel =
      engine::Bind<&CharacterSelection::OnPress_UnlockShovel>("OnPress_UnlockShovel");
  static constexpr engine::Method<CharacterSelection> kCarSelect =
      engine::Bind<&CharacterSelection::CarSelect>("CarSelect");
  static constexpr engine::Method<CharacterSelection> kUnlock_Car =
      engine::Bind<&CharacterSelection::Unlock_Car>("Unlock_Car");
  engine::MethodList Methods() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
