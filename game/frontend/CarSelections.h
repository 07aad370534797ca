#pragma once
// The accessory and skin carousel: items 0 to 13 are accessory models on the preview
// character, items 14 to 17 are skin textures put on the character's material.
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/frontend/SelectionCarousel.h"

class CarSelections : public SelectionCarousel {
 public:
  static constexpr int kFirstSkin = 14;
  static constexpr int kSkinCount = 4;

  CarSelections() : SelectionCarousel("AccessoryUnlocked") {}
  engine::Handle<engine::GameObject> playerModel;
  engine::Handle<engine::GameObject> DailyReward;  // optional
  engine::MaterialRef kidMat;
  std::vector<std::string> kidTextures;                  // the four skins
  engine::Handle<engine::GameObject> accessoriesObject;  // optional

  void NextModleBtn();
  void PreviousModleBtn();
  void Buy();
  void OnPress_UnlockShovel();
  void CarSelect();
  void OnPress_SelectAccessory(int currentAccessory);
  void OnPress_UnlockAccessory(int currentAccessory);
  void Unlock_Car();
  void ActiveCar();

  static constexpr engine::Method<CarSelections> kNextModleBtn =
      engine::Bind<&CarSelections::NextModleBtn>("NextModleBtn");
  static constexpr engine::Method<CarSelections> kPreviousModleBtn =
      engine::Bind<&CarSelections::PreviousModleBtn>("PreviousModleBtn");
  static constexpr engine::Method<CarSelections> kBuy = engine::Bind<&CarSelections::Buy>("Buy");
  static constexpr engine::Method<CarSelections> kOnPress_UnlockShovel =
      engine::Bind<&CarSelections::OnPress_UnlockShovel>("OnPress_UnlockShovel");
  static constexpr engine::Method<CarSelections> kCarSelect =
      engine::Bind<&CarSelections::CarSelect>("CarSelect");
  static constexpr engine::Method<CarSelections> kUnlock_Car =
      engine::Bind<&CarSelections::Unlock_Car>("Unlock_Car");
  engine::MethodList Methods() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Skin texture of a skin item; with `orDefault`, skin 0 for any other item.
  void ApplySkin(int item, bool orDefault);
  void NextCar() override { Move(+1); }
  void PreviousCar() override { Move(-1); }
  void Move(int delta);
  bool IsItem(int index) const;
};
