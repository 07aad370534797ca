/*
 * Runs the hub's start-up, wallet, message panel and the pause, scene and selection buttons. Awake
 * publishes the hub and looks up the ad manager; Start then settles the game mode, shows the
 * balance and schedules the two-step restore of the saved house. The wallet has no member of its
 * own: the balance lives in the "Cash" preference, and each change rewrites that and then redraws
 * the text from it. The pause and scene handlers share the world's time scale, which pausing sets
 * to 0.
 */
#include "game/gameplay/GameManagerSteal.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Manager.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/PriceFormat.h"
#include "game/gameplay/SoundsManager.h"

using engine::Log;

namespace {

// Adds in 64 bits, where two ints cannot overflow, then clamps to the int range. With 2147483600 +
// 100 the sum is 2147483700, so 2147483647 is returned.
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

engine::MethodList GameManagerSteal::Methods() const {
  // Static, so the array outlives the call whose returned list is built from it. Handlers that
  // take an argument, such as OnPress_GetSpecificWeapon, are not in it.
  static constexpr const engine::MethodRef* list[] = {&kOnPress_Pause,
                                                      &kOnPress_Resume,
                                                      &kOnPress_Home,
                                                      &kOnPress_Restart,
                                                      &kControlsOn,
                                                      &kOnPress_Selection,
                                                      &kOnPress_SaveSelection,
                                                      &kLoadBrainrots,
                                                      &kHoldSavedSlots,
                                                      &kOnPress_UnlockHouse,
                                                      &kUnlockHouse,
                                                      &kOnPress_BackHouse,
                                                      &kLockPlayerHouse,
                                                      &kUnlockPlayerHouse,
                                                      &kOnPress_BuyBrainrot,
                                                      &kSellBrainrot,
                                                      &kCollectCash,
                                                      &kOnPress_StealBrainrot,
                                                      &kOnPress_GetWeapon,
                                                      &kGetWeapon,
                                                      &kOnPress_GetCoins,
                                                      &kOnPress_GetCoinsRewarded,
                                                      &kOnPress_DoubleReward,
                                                      &kDoubleReward,
                                                      &kGrantCoinsRewarded};
  return list;
}

void GameManagerSteal::Awake() {
  // Set in Awake, before this hub's own Start, and replaced by each hub that wakes, so after a
  // scene load it refers to the new scene's hub.
  instance = this;
  mediation = world().FindObjectOfType<Ads_Manager>();
}

void GameManagerSteal::Start() {
  // A stored number that is no valid mode leaves CurrentMode as the last scene had it. This must
  // precede the restore steps below, because the mode picks the key of the house save string.
  if (auto mode = GameModeFromInt(Constants::Getprefs(Constants::SelectedMode))) CurrentMode = *mode;
  UpdateCoins();
  if (SoundsManager* sounds = SoundsManager::instance.Get(); sounds && !sounds->gameBG.empty())
    sounds->PlayMusic_Game(engine::Random::Range(0, static_cast<int>(sounds->gameBG.size())));
  // The houses build their slot tables in this same pass of first runs; the hold comes after.
  Invoke(kHoldSavedSlots, 0.f);
  // Has to run later than the hold, since the restore takes over the slots the hold has reserved.
  Invoke(kLoadBrainrots, 0.5f);
}

void GameManagerSteal::Click() {
  if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->PlaySound(sounds->buttonPress);
}

void GameManagerSteal::AddCoins(int amount) {
  Constants::SetPref(Constants::Cash, SaturatingAdd(Constants::Getprefs(Constants::Cash), amount));
  if (engine::GameObject* effect = coinAttractPanel.Get()) {
    // Off and then on, so a panel still active from an earlier reward is enabled afresh.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  UpdateCoins();
}

// Takes the amount without checking the balance and does not stop at zero, so callers compare the
// price with the cash first.
void GameManagerSteal::SubtractCoins(int amount) {
  const long long amountNeg = -static_cast<long long>(amount);
  // Negating the lowest int gives 2147483648, one more than an int holds, hence the 64-bit
  // negation and the cap.
  const int delta = amountNeg > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                : static_cast<int>(amountNeg);
  Constants::SetPref(Constants::Cash, SaturatingAdd(Constants::Getprefs(Constants::Cash), delta));
  UpdateCoins();
}

void GameManagerSteal::UpdateCoins() {
  if (engine::Text* text = coinsText.Get())
    text->SetText("$" + FormatPrice(Constants::Getprefs(Constants::Cash)));
}

std::string GameManagerSteal::FormatPrice(int value) { return FormatPriceText(value); }

engine::TemplateRef GameManagerSteal::TemplateFor(const std::vector<engine::TemplateRef>& list, int id,
                                                  const char* what) const {
  // The sign is tested before the cast, as -1 would turn into a huge index. With five entries, ids
  // 0 to 4 pass if their template is set; id 5 is logged and gives null.
  if (id >= 0 && static_cast<size_t>(id) < list.size() && list[static_cast<size_t>(id)])
    return list[static_cast<size_t>(id)];
  Log::Error(std::string("No ") + what + " template for brainrot id " + std::to_string(id));
  return nullptr;
}

void GameManagerSteal::ShowMessage(const std::string& message) {
  SetActive(MessagePanel, true);
  if (engine::Text* text = MessageText.Get()) text->SetText(message);
}

void GameManagerSteal::OnPress_Pause() {
  Click();
  SetActive(pausePanel, true);
  world().SetTimeScale(0.f);
}

void GameManagerSteal::OnPress_Resume() {
  world().SetTimeScale(1.f);
  Click();
  SetActive(pausePanel, false);
}

void GameManagerSteal::OnPress_Home() {
  Click();
  MainMenuHandler::gameplayback = true;
  // The press may come from the pause panel with time stopped, so the scale goes back to 1 before
  // the scene changes.
  world().SetTimeScale(1.f);
  SetActive(loadingPanel, true);
  world().LoadScene("MainMenu");
}

void GameManagerSteal::OnPress_Restart() {
  Click();
  world().SetTimeScale(1.f);
  world().LoadScene("Gameplay");
}

void GameManagerSteal::ControlsOn() { world().LoadScene("Gameplay"); }

void GameManagerSteal::OnPress_Selection() {
  Click();
  SetActive(playerControls, false);
  SetActive(playerCam, false);
  SetActive(selectionCam, true);
  SetActive(itemChangePanel, true);
}

// Undoes OnPress_Selection. GetSpecificWeapon also ends here, so a rewarded weapon closes the
// selection view too.
void GameManagerSteal::OnPress_SaveSelection() {
  Click();
  SetActive(selectionCam, false);
  SetActive(itemChangePanel, false);
  SetActive(playerControls, true);
  SetActive(playerCam, true);
}
