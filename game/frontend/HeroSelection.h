/*
 * Adds a texture per hero to the shared carousel and exposes its button handlers as bound methods.
 * The base class does the stepping, payment and button states; its drawing steps call BeforePlay,
 * where this class changes the texture before the animation plays.
 */
#pragma once
// The hero carousel: its heroes are the main textures of the player material. It shares the
// "WeaponUnlocked" table and "CurrentWeapon" with the weapon carousel, and plays no clicks.
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/frontend/SelectionCarousel.h"

class HeroSelection : public SelectionCarousel {
 public:
  HeroSelection() : SelectionCarousel("WeaponUnlocked") {}
  engine::Handle<engine::GameObject> characterObject;
  engine::MaterialRef playerMat;
  // Indexed by hero number, so its order must match the order of the carousel's items.
  std::vector<std::string> playerTexture;

  void NextModleBtn() { NextCar(); }
  void PreviousModleBtn() { PreviousCar(); }
  void Buy();
  void OnPress_UnlockShovel();
  void CarSelect();
  void Unlock_Car();
  // Redraws the current hero without changing the buttons, so OnEnable follows it with CarCheck.
  void ActiveCar() { ActiveCarSteps(); }

  static constexpr engine::Method<HeroSelection> kNextModleBtn =
      engine::Bind<&HeroSelection::NextModleBtn>("NextModleBtn");
  static constexpr engine::Method<HeroSelection> kPreviousModleBtn =
      engine::Bind<&HeroSelection::PreviousModleBtn>("PreviousModleBtn");
  static constexpr engine::Method<HeroSelection> kBuy = engine::Bind<&HeroSelection::Buy>("Buy");
  static constexpr engine::Method<HeroSelection> kOnPress_UnlockShovel =
      engine::Bind<&HeroSelection::OnPress_UnlockShovel>("OnPress_UnlockShovel");
  static constexpr engine::Method<HeroSelection> kCarSelect =
      engine::Bind<&HeroSelection::CarSelect>("CarSelect");
  // Given to AskVideo as the reward, which passes on its address; a static member stays valid
  // however long the video runs.
  static constexpr engine::Method<HeroSelection> kUnlock_Car =
      engine::Bind<&HeroSelection::Unlock_Car>("Unlock_Car");
  engine::MethodList Methods() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void BeforePlay() override;
};
