/*
 * Shows one hero at a time by number and swaps the player material's texture to match. Enabling
 * the panel loads the stored hero and draws it; buying, the video reward and selecting then work
 * on ModleNum, the hero on show. Moving to another hero stores nothing: the choice is kept only
 * once CarSelect writes it.
 */
#include "game/frontend/HeroSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/MainMenuHandler.h"

engine::MethodList HeroSelection::Methods() const {
  static constexpr const engine::MethodRef* list[] = {
      &kNextModleBtn, &kPreviousModleBtn, &kBuy, &kOnPress_UnlockShovel, &kCarSelect, &kUnlock_Car};
  return list;
}

void HeroSelection::OnEnable() {
  // Only the particles are cleared here, because ActiveCar clears the models itself but not the
  // particles.
  AllOff(false, true);
  if (engine::GameObject* go = characterObject.Get()) go->SetActive(true);
  // Item 0 is granted before the choice is read, so ReadChoice's fallback to 0 lands on an owned
  // hero.
  Grant(0);
  ModleNum = ReadChoice("CurrentWeapon");
  WriteMyCash();
  ActiveCar();
  CarCheck();
}

void HeroSelection::OnDisable() {
  if (engine::GameObject* go = characterObject.Get()) go->SetActive(false);
}

void HeroSelection::BeforePlay() {
  if (!playerMat) return;
  // The texture list can be shorter than the item list; a hero without an entry keeps the texture
  // already on the material.
  if (ModleNum < 0 || ModleNum >= static_cast<int>(playerTexture.size())) {
    engine::Log::Warning("HeroSelection: no texture for hero " + std::to_string(ModleNum));
    return;
  }
  playerMat->mainTexture = playerTexture[static_cast<size_t>(ModleNum)];
}

void HeroSelection::Buy() {
  if (!TryPay()) return;
  Grant(ModleNum);
  CarCheck();
}

void HeroSelection::OnPress_UnlockShovel() { AskVideo(kUnlock_Car); }

void HeroSelection::Unlock_Car() {
  Grant(ModleNum);
  CarCheck();
}

void HeroSelection::CarSelect() {
  engine::Prefs::SetInt("CurrentWeapon", ModleNum);
  if (MainMenuHandler* menu = Menu("OnHeroSelect")) menu->OnHeroSelect();
}
