/*
 * Drives the menu by switching panels on and off, one step at a time. Awake publishes the instance
 * and finds the ad layer; Start then picks the story or the menu and fills the coin counters. The
 * forward path runs from MainMenu through ModeSelection, EnvSelection, heroSelection,
 * ShovelSelection and weaponSelection to Loading and the Gameplay scene, and the back handlers
 * undo one step each. Free coins go through a rewarded video, whose callback changes the stored
 * cash that UpdateCoins reads.
 */
#include "game/frontend/MainMenuHandler.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Manager.h"
#include "game/ads/RemoteConfigurationSetting.h"
#include "game/frontend/MenuInterstitialSite.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/PriceFormat.h"
#include "game/gameplay/SoundsManager.h"

namespace {

// Any state other than NotReachable counts as online.
bool Online() { return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable; }

}  // namespace

engine::MethodList MainMenuHandler::Methods() const {
  // The array is static, so it outlives the call. Besides the button handlers it holds NextScene,
  // which Invoke runs, and AddCoins, which the ad reward runs. The handlers that take an int have
  // no entry.
  static constexpr const engine::MethodRef* list[] = {&kOnPress_Play,
                                                      &kOnHeroSelect,
                                                      &kOnPress_AccessorySelect,
                                                      &kOn_NextScene,
                                                      &kNextScene,
                                                      &kOnPress_ModeBack,
                                                      &kOnPress_EnvBack,
                                                      &kOnHeroSelectionBack,
                                                      &kOnPress_SelectionBack,
                                                      &kOnPress_ShovelSelectionBack,
                                                      &kOnPress_WeaponSelectionBack,
                                                      &kOnPress_Exit,
                                                      &kOnPress_ExitNo,
                                                      &kOnPress_ExitYes,
                                                      &kOnPress_Setting,
                                                      &kOnPress_DailyRward,
                                                      &kOnPress_MoreGame,
                                                      &kOnPress_RateUs,
                                                      &kOnPress_GullwickGame,
                                                      &kOnPress_FreeCoins,
                                                      &kAddCoins,
                                                      &kUpdateCoins,
                                                      &kShowMainMenuPanel,
                                                      &kShowInters};
  return list;
}

void MainMenuHandler::Awake() {
  // Set in Awake so that other objects can reach the menu before its Start has run; a newer menu
  // replaces an older one here.
  Instance = this;
  mediation = world().FindObjectOfType<Ads_Manager>();
  engine::Device::SetSleepTimeout(engine::Device::NeverSleep);
  SetActive(Enviroment, true);
}

void MainMenuHandler::Start() {
  // A stored zero means that the story has not been shown yet. That branch leaves the menu off
  // until ShowMainMenuPanel is called.
  if (Constants::Getprefs("FirstPlay") != 0) {
    SetActive(DialoguePanel, false);
    ShowMainMenuPanel();
  } else {
    SetActive(MainMenu, false);
    SetActive(DialoguePanel, true);
    // Stored as soon as the story opens, so leaving it halfway does not bring it back at the next
    // Start.
    Constants::SetPref("FirstPlay", 1);
  }
  UpdateCoins();
  // The time scale belongs to the world, not to this menu, so it is set to normal whatever value
  // was in force before.
  world().SetTimeScale(1.f);
  if (mediation) HideMenuMediumBanner();
  if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->PlayMusic_Menu();
}

void MainMenuHandler::HideMenuMediumBanner() {
  if (Ads_Manager* ads = mediation.Get()) ads->HideMediumBanner();
}

void MainMenuHandler::Click() {
  if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->PlaySound(sounds->buttonPress);
}

// Hides first and shows second, so a step never has both panels switched on by its own doing.
void MainMenuHandler::Switch(const ObjectRef& off, const ObjectRef& on) {
  SetActive(off, false);
  SetActive(on, true);
}

void MainMenuHandler::OnPress_Play() {
  Click();
  Switch(MainMenu, ModeSelection);
  engine::Analytics::LogEvent("On_Press_Play");
}

void MainMenuHandler::OnPress_ModeSelect(int modeNum) {
  Constants::SetPref(Constants::SelectedMode, modeNum);
  Switch(ModeSelection, EnvSelection);
  // The mode is stored and the panel changed before the ad is asked for. The result is ignored, so
  // the flow goes on whether or not a request was made.
  MenuInterstitialSite::Show(mediation.Get(), RemoteConfigurationSetting::MainMenuAds_Two,
                             RemoteConfigurationSetting::IsShowAdMobMenuAds_Two);
}

// No part of the game keeps an environment choice.
void MainMenuHandler::OnPress_EnvSelect(int) { Switch(EnvSelection, heroSelection); }

// HeroSelection::CarSelect calls this after storing the hero, so the panel moves on with the
// choice already kept.
void MainMenuHandler::OnHeroSelect() { Switch(heroSelection, ShovelSelection); }

void MainMenuHandler::OnPress_AccessorySelect() {
  Click();
  Switch(ShovelSelection, weaponSelection);
}

void MainMenuHandler::On_NextScene() {
  Click();
  SetActive(Loading, true);
  // The delay keeps the Loading panel on screen for 2 seconds before the scene load begins.
  // weaponSelection is not switched off, so Loading has to cover it.
  Invoke(kNextScene, 2.0f);
}

void MainMenuHandler::NextScene() { world().LoadScene("Gameplay"); }

void MainMenuHandler::OnPress_ModeBack() {
  Click();
  Switch(ModeSelection, MainMenu);
}

void MainMenuHandler::OnPress_EnvBack() {
  Click();
  Switch(EnvSelection, ModeSelection);
}

void MainMenuHandler::OnHeroSelectionBack() { Switch(heroSelection, EnvSelection); }

void MainMenuHandler::OnPress_SelectionBack() {
  Click();
  Switch(ShovelSelection, heroSelection);
}

void MainMenuHandler::OnPress_ShovelSelectionBack() { OnPress_SelectionBack(); }

void MainMenuHandler::OnPress_WeaponSelectionBack() {
  Click();
  Switch(weaponSelection, ShovelSelection);
}

void MainMenuHandler::OnPress_Exit() {
  Click();
  Switch(MainMenu, Exit);
}

void MainMenuHandler::OnPress_ExitNo() {
  Click();
  Switch(Exit, MainMenu);
}

void MainMenuHandler::OnPress_ExitYes() {
  Click();
  engine::Device::Quit();
}

void MainMenuHandler::OnPress_Setting() {
  Click();
  // Opens on top of the current panel, which stays on, unlike the steps that use Switch.
  SetActive(settingPanel, true);
}

void MainMenuHandler::OnPress_DailyRward() { SetActive(DailyReward, true); }

void MainMenuHandler::OnPress_MoreGame() {
  Click();
  engine::Device::OpenURL(moreGamesUrl);
}

void MainMenuHandler::OnPress_RateUs() {
  Click();
  engine::Device::OpenURL(rateUsUrl);
}

void MainMenuHandler::OnPress_FreeCoins() {
  Click();
  // Without an ad layer or a network the press does nothing beyond the click. No coins are added
  // here; they come only when the reward runs AddCoins.
  if (Ads_Manager* ads = mediation.Get(); ads && Online())
    ads->ShowRewardedVideo(
        Ads_Manager::RewardUserDelegate{engine::Handle<engine::Behaviour>(this), &kAddCoins});
}

void MainMenuHandler::AddCoins() {
  // Added in 64 bits and then capped, because the stored value is an int. Cash of 2147483600 plus
  // 100 would pass the limit, so 2147483647 is stored.
  const long long sum = static_cast<long long>(Constants::Getprefs(Constants::Cash)) + 100;
  Constants::SetPref(Constants::Cash, sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                            : static_cast<int>(sum));
  // Switching the effect off first makes the next call a real change of state, so it starts again
  // even if the last reward left it on.
  SetActive(coinParticle, false);
  SetActive(coinParticle, true);
  UpdateCoins();
}

void MainMenuHandler::UpdateCoins() {
  const std::string text = "$" + FormatPriceText(Constants::Getprefs(Constants::Cash));
  // Either counter may be absent; the other is still updated.
  if (engine::Text* t = cashText.Get()) t->SetText(text);
  if (engine::Text* t = cashText2.Get()) t->SetText(text);
}

void MainMenuHandler::ShowMainMenuPanel() {
  SetActive(MainMenu, true);
  SetActive(RoyalPassPanel, true);
}

void MainMenuHandler::SelectedModeHover(int mode) {
  // Everything is cleared before the index is tested, so a mode out of range, such as -1, leaves
  // no card highlighted.
  for (const ObjectRef& h : Hover) SetActive(h, false);
  for (const auto& pop : modePop)
    if (engine::Behaviour* b = pop.Get()) b->SetEnabled(false);
  // The two lists may differ in length, so the index must fit both: with 3 Hover entries and 2
  // modePop entries, mode 2 is refused.
  if (mode < 0 || static_cast<size_t>(mode) >= Hover.size() || static_cast<size_t>(mode) >= modePop.size()) {
    engine::Log::Warning("SelectedModeHover: no mode card " + std::to_string(mode));
    return;
  }
  SetActive(Hover[static_cast<size_t>(mode)], true);
  if (engine::Behaviour* b = modePop[static_cast<size_t>(mode)].Get()) b->SetEnabled(true);
}

void MainMenuHandler::ShowInters() {
  // This site has its own pair of switches, so it can be on while the one in OnPress_ModeSelect is
  // off.
  MenuInterstitialSite::Show(mediation.Get(), RemoteConfigurationSetting::MainMenuAds_three,
                             RemoteConfigurationSetting::IsShowAdMobMenuAds_Three);
}
