/*
 * Holds the panel handles, the handlers that move between them and a bound method constant for
 * each handler without a parameter. The only state that outlives a menu object is in the two
 * statics and in the stored prefs: FirstPlay, the selected mode and the cash. The counters are a
 * copy of the stored cash, not its source, so code that changes the cash has to call UpdateCoins
 * afterwards.
 */
#pragma once
// The main menu's hub: shows the intro story (first launch) or the menu, the two coin
// counters, the panel chain from the mode choice to gameplay, free coins after a video,
// settings, login reward, exit and web pages. The carousels, the story and the login reward
// call it through MainMenuHandler::Instance.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
// Forward declarations are enough, because the class holds these types only through Handle.
class GameObject;
class Text;
}  // namespace engine
class Ads_Manager;

class MainMenuHandler : public engine::Behaviour {
 public:
  using ObjectRef = engine::Handle<engine::GameObject>;

  // The latest menu created.
  static inline engine::Handle<MainMenuHandler> Instance;
  // False at launch; true once the player came back from gameplay. Never reset.
  static inline bool gameplayback = false;

  // Opened by OnPress_DailyRward without hiding the panel below it.
  ObjectRef DailyReward;
  ObjectRef MainMenu;
  // The intro story, which Start shows in place of MainMenu while FirstPlay is zero.
  ObjectRef DialoguePanel;
  // Switched on together with MainMenu by ShowMainMenuPanel.
  ObjectRef RoyalPassPanel;
  // From here to weaponSelection the fields follow the order of the chain. Each step turns one
  // panel off and its neighbour on, so a single panel stays visible only if the scene starts with
  // the others off.
  ObjectRef ModeSelection;
  ObjectRef EnvSelection;
  ObjectRef heroSelection;
  ObjectRef ShovelSelection;
  ObjectRef weaponSelection;
  ObjectRef Exit;
  // Stays on from On_NextScene until the delayed scene load.
  ObjectRef Loading;
  ObjectRef settingPanel;
  ObjectRef coinParticle;
  // Both counters show the same amount, as "$" and the formatted price text.
  engine::Handle<engine::Text> cashText;
  engine::Handle<engine::Text> cashText2;
  // Shares its index with modePop: entry i of each belongs to mode card i, so keep the two lists
  // in the same order and of equal length.
  std::vector<ObjectRef> Hover;
  std::vector<engine::Handle<engine::Behaviour>> modePop;
  // Switched on in Awake, before Start chooses between the story and the menu.
  ObjectRef Enviroment;
  // Found in Awake and may stay empty, so code that uses it has to allow for a missing ad layer.
  engine::Handle<Ads_Manager> mediation;

  // Settings: web pages.
  std::string moreGamesUrl;
  std::string rateUsUrl;

  // The panel chain.
  void OnPress_Play();
  void OnPress_ModeSelect(int modeNum);
  // The argument has no effect; any value leads to the hero panel.
  void OnPress_EnvSelect(int modeNum);
  void OnHeroSelect();
  void OnPress_AccessorySelect();
  // The entry to gameplay that shows the Loading panel first; calling NextScene directly skips
  // both the panel and the wait.
  void On_NextScene();
  void NextScene();
  void OnPress_ModeBack();
  void OnPress_EnvBack();
  void OnHeroSelectionBack();
  void OnPress_SelectionBack();
  void OnPress_ShovelSelectionBack();
  void OnPress_WeaponSelectionBack();

  void OnPress_Exit();
  void OnPress_ExitNo();
  void OnPress_ExitYes();
  void OnPress_Setting();
  void OnPress_DailyRward();
  void OnPress_MoreGame();
  void OnPress_RateUs();
  // The press has no effect, though the name is bound like the others.
  void OnPress_GullwickGame() {}
  void OnPress_FreeCoins();
  // Meant to run as the video's reward: a direct call pays the 100 coins without one.
  void AddCoins();
  void UpdateCoins();
  // Also the way into the menu after the story, since Start leaves MainMenu off in that case.
  void ShowMainMenuPanel();
  void SelectedModeHover(int mode);
  void ShowInters();

  // Each constant ties a handler to the name it is bound under. A handler added in the same way
  // needs its constant here and that constant's address in the list in Methods().
  static constexpr engine::Method<MainMenuHandler> kOnPress_Play =
      engine::Bind<&MainMenuHandler::OnPress_Play>("OnPress_Play");
  static constexpr engine::Method<MainMenuHandler> kOnHeroSelect =
      engine::Bind<&MainMenuHandler::OnHeroSelect>("OnHeroSelect");
  static constexpr engine::Method<MainMenuHandler> kOnPress_AccessorySelect =
      engine::Bind<&MainMenuHandler::OnPress_AccessorySelect>("OnPress_AccessorySelect");
  static constexpr engine::Method<MainMenuHandler> kOn_NextScene =
      engine::Bind<&MainMenuHandler::On_NextScene>("On_NextScene");
  // Passed to Invoke as the delayed call.
  static constexpr engine::Method<MainMenuHandler> kNextScene =
      engine::Bind<&MainMenuHandler::NextScene>("NextScene");
  static constexpr engine::Method<MainMenuHandler> kOnPress_ModeBack =
      engine::Bind<&MainMenuHandler::OnPress_ModeBack>("OnPress_ModeBack");
  static constexpr engine::Method<MainMenuHandler> kOnPress_EnvBack =
      engine::Bind<&MainMenuHandler::OnPress_EnvBack>("OnPress_EnvBack");
  static constexpr engine::Method<MainMenuHandler> kOnHeroSelectionBack =
      engine::Bind<&MainMenuHandler::OnHeroSelectionBack>("OnHeroSelectionBack");
  static constexpr engine::Method<MainMenuHandler> kOnPress_SelectionBack =
      engine::Bind<&MainMenuHandler::OnPress_SelectionBack>("OnPress_SelectionBack");
  static constexpr engine::Method<MainMenuHandler> kOnPress_ShovelSelectionBack =
      engine::Bind<&MainMenuHandler::OnPress_ShovelSelectionBack>("OnPress_ShovelSelectionBack");
  static constexpr engine::Method<MainMenuHandler> kOnPress_WeaponSelectionBack =
      engine::Bind<&MainMenuHandler::OnPress_WeaponSelectionBack>("OnPress_WeaponSelectionBack");
  static constexpr engine::Method<MainMenuHandler> kOnPress_Exit =
      engine::Bind<&MainMenuHandler::OnPress_Exit>("OnPress_Exit");
  static constexpr engine::Method<MainMenuHandler> kOnPress_ExitNo =
      engine::Bind<&MainMenuHandler::OnPress_ExitNo>("OnPress_ExitNo");
  static constexpr engine::Method<MainMenuHandler> kOnPress_ExitYes =
      engine::Bind<&MainMenuHandler::OnPress_ExitYes>("OnPress_ExitYes");
  static constexpr engine::Method<MainMenuHandler> kOnPress_Setting =
      engine::Bind<&MainMenuHandler::OnPress_Setting>("OnPress_Setting");
  static constexpr engine::Method<MainMenuHandler> kOnPress_DailyRward =
      engine::Bind<&MainMenuHandler::OnPress_DailyRward>("OnPress_DailyRward");
  static constexpr engine::Method<MainMenuHandler> kOnPress_MoreGame =
      engine::Bind<&MainMenuHandler::OnPress_MoreGame>("OnPress_MoreGame");
  static constexpr engine::Method<MainMenuHandler> kOnPress_RateUs =
      engine::Bind<&MainMenuHandler::OnPress_RateUs>("OnPress_RateUs");
  static constexpr engine::Method<MainMenuHandler> kOnPress_GullwickGame =
      engine::Bind<&MainMenuHandler::OnPress_GullwickGame>("OnPress_GullwickGame");
  static constexpr engine::Method<MainMenuHandler> kOnPress_FreeCoins =
      engine::Bind<&MainMenuHandler::OnPress_FreeCoins>("OnPress_FreeCoins");
  // The reward delegate takes its address, so it must stay a static object rather than a local
  // one.
  static constexpr engine::Method<MainMenuHandler> kAddCoins =
      engine::Bind<&MainMenuHandler::AddCoins>("AddCoins");
  static constexpr engine::Method<MainMenuHandler> kUpdateCoins =
      engine::Bind<&MainMenuHandler::UpdateCoins>("UpdateCoins");
  static constexpr engine::Method<MainMenuHandler> kShowMainMenuPanel =
      engine::Bind<&MainMenuHandler::ShowMainMenuPanel>("ShowMainMenuPanel");
  static constexpr engine::Method<MainMenuHandler> kShowInters =
      engine::Bind<&MainMenuHandler::ShowInters>("ShowInters");
  engine::MethodList Methods() const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Click();
  void Switch(const ObjectRef& off, const ObjectRef& on);
  // The layer's medium banner call goes here until that format is in Ads_Manager.
  void HideMenuMediumBanner();
};
