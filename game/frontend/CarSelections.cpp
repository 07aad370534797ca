/*
 * Previews one accessory or skin at a time: a change hides the others, dresses the character,
 * shows the new model and runs CarCheck. ModleNum is the cursor that stepping, buying and
 * unlocking share. Stepping alone stores nothing; CarSelect and OnPress_SelectAccessory write
 * "CurrentAccessory", which OnEnable reads back. A video unlock comes back through Unlock_Car,
 * which takes no item and grants the one ModleNum holds by then.
 */
#include "game/frontend/CarSelections.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "game/ads/Ads_Manager.h"
#include "game/frontend/MainMenuHandler.h"

namespace {
void SetObject(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.Get()) go->SetActive(on);
}
}  // namespace

engine::MethodList CarSelections::Methods() const {
  static constexpr const engine::MethodRef* list[] = {
      &kNextModleBtn, &kPreviousModleBtn, &kBuy, &kOnPress_UnlockShovel, &kCarSelect, &kUnlock_Car};
  return list;
}

bool CarSelections::IsItem(int index) const {
  if (index >= 0 && index < itemCount()) return true;
  engine::Log::Warning("CarSelections: no accessory " + std::to_string(index));
  return false;
}

void CarSelections::ApplySkin(int item, bool orDefault) {
  // Item 15 gives texture 1. Item 13 is no skin, so it leaves the material alone unless
  // `orDefault` asks for texture 0.
  const bool skin = item >= kFirstSkin && item < kFirstSkin + kSkinCount;
  if (!kidMat || (!skin && !orDefault)) return;
  const size_t texture = skin ? static_cast<size_t>(item - kFirstSkin) : 0;
  // The texture list can be shorter than kSkinCount, so the index is checked against its real
  // size.
  if (texture >= kidTextures.size()) {
    engine::Log::Warning("CarSelections: no skin texture " + std::to_string(texture));
    return;
  }
  kidMat->mainTexture = kidTextures[texture];
}

void CarSelections::OnEnable() {
  AllOff(true, true);
  Grant(0);
  SetObject(accessoriesObject, true);
  ModleNum = ReadChoice("CurrentAccessory");
  WriteMyCash();
  SetObject(DailyReward, false);
  ActiveCar();
  CarCheck();
}

void CarSelections::OnDisable() { SetObject(accessoriesObject, false); }

void CarSelections::ActiveCar() {
  AllOff(true, false);
  ApplySkin(ModleNum, false);
  CarCheck();
  SetObject(playerModel, true);
  SetModel(ModleNum, true);
  SetParticle(ModleNum, true);
  PlayAnimation();
}

void CarSelections::Move(int delta) {
  const int next = Step(delta);
  // A negative result means there is no item to step to, and the preview stays as it is.
  if (next < 0) return;
  // Must run before ModleNum changes, while it still names the item being left.
  HideForStep(delta, next);
  ModleNum = next;
  AllOff(true, false);
  // Passing true clears a worn skin: stepping back from item 14 to 13 puts texture 0 on again.
  ApplySkin(ModleNum, true);
  SetObject(playerModel, true);
  SetModel(ModleNum, true);
  SetParticle(ModleNum, true);
  PlayAnimation();
  CarCheck();
}

void CarSelections::NextModleBtn() {
  Click();
  NextCar();
}

void CarSelections::PreviousModleBtn() {
  Click();
  PreviousCar();
}

void CarSelections::Buy() {
  if (!TryPay()) return;
  if (MainMenuHandler* menu = Menu("UpdateCoins")) menu->UpdateCoins();
  Grant(ModleNum);
  CarCheck();
}

void CarSelections::OnPress_UnlockShovel() {
  Click();
  AskVideo(kUnlock_Car);
}

void CarSelections::Unlock_Car() {
  Grant(ModleNum);
  OnPress_SelectAccessory(ModleNum);
  CarCheck();
}

void CarSelections::CarSelect() {
  engine::Prefs::SetInt("CurrentAccessory", ModleNum);
  if (MainMenuHandler* menu = Menu("OnPress_AccessorySelect")) menu->OnPress_AccessorySelect();
}

void CarSelections::OnPress_SelectAccessory(int currentAccessory) {
  if (!IsItem(currentAccessory)) return;
  ModleNum = currentAccessory;
  engine::Prefs::SetInt("CurrentAccessory", currentAccessory);
  Click();
  AllOff(true, false);
  ApplySkin(ModleNum, false);
  SetObject(playerModel, true);
  CarCheck();
  SetModel(ModleNum, true);
}

void CarSelections::OnPress_UnlockAccessory(int currentAccessory) {
  if (!IsItem(currentAccessory)) return;
  Ads_Manager* ads = mediation.Get();
  if (!ads || engine::Device::InternetReachability() == engine::Device::Reachability::NotReachable) return;
  // Set only once an ad can be asked for, so an offline press leaves the shown item alone.
  ModleNum = currentAccessory;
  AskVideo(kUnlock_Car);
}
