/*
 * Runs a repeating countdown to an interstitial ad, with a warning during the last ten seconds.
 * StartTimer opens each cycle, and the timer's end, the panel buttons and the rewarded ad all lead
 * back to it. Awake must set the duration before Start begins the first cycle.
 */
#include "game/gameplay/RepeatUITimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Manager.h"
#include "game/ads/RemoteConfigurationSetting.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/SoundsManager.h"

using engine::Log;

namespace {
constexpr char kButtonLog[] = "\U0001f4a5 Function Called after 60 sec!";
constexpr float kFallbackInterval = 60.f;
}  // namespace

engine::MethodList RepeatUITimer::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kStartTimer, &kCloseAdPanel, &kGetReward,
                                                      &kDoubleReward, &kDouble};
  return list;
}

void RepeatUITimer::Awake() {
  // Read once, so a later change of the setting does not reach this timer.
  timerDuration = RemoteConfigurationSetting::GamePlayAdTime;
  mediation = world().FindObjectOfType<Ads_Manager>();
}

void RepeatUITimer::Start() {
  if (autoStartFirstTime) StartTimer();
}

void RepeatUITimer::HidePanels() {
  for (auto& panel : completePanel)
    if (engine::GameObject* go = panel.Get()) go->SetActive(false);
}

void RepeatUITimer::Click() {
  if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->PlaySound(sounds->buttonPress);
}

void RepeatUITimer::StartTimer() {
  HidePanels();
  adWarningShown = false;
  if (engine::GameObject* bg = AdTimerBg.Get()) bg->SetActive(false);
  // Stopping the old countdown keeps a single one running when a button restarts the cycle early.
  if (timerRoutine.valid()) StopRoutine(timerRoutine);
  timerRoutine = {};
  // A cycle that ended at once would restart at once, forever.
  if (!std::isfinite(timerDuration) || timerDuration <= 0.f) {
    Log::Warning("RepeatUITimer: interval " + std::to_string(timerDuration) +
                 " s is not above 0; using 60 s");
    // The fallback replaces the field itself, so the warning is not repeated every cycle.
    timerDuration = kFallbackInterval;
  }
  timerRoutine = StartRoutine(Countdown());
}

engine::Routine RepeatUITimer::Countdown() {
  timeLeft_ = timerDuration;
  while (true) {
    if (timeLeft_ <= 0.f) {
      // The handle is cleared first because OnTimerComplete calls StartTimer, which would
      // otherwise try to stop the routine it is being called from.
      timerRoutine = {};
      OnTimerComplete();
      co_return;
    }
    // Stops at 0, so the text shows 00:00 for a frame before the check at the top of the loop ends
    // the cycle.
    timeLeft_ = std::max(0.f, timeLeft_ - engine::Time::deltaTime());
    // Shown once per cycle; an interval of 10 s or less shows it on the first pass.
    if (!adWarningShown && timeLeft_ <= 10.f) {
      adWarningShown = true;
      if (engine::GameObject* bg = AdTimerBg.Get()) bg->SetActive(true);
      Log::Error("TIMERRRR SHOWWW");
    }
    if (engine::Text* text = timerText.Get()) {
      // Both parts round down: 75.5 s left reads 01:15.
      const int minutes = static_cast<int>(std::floor(timeLeft_ / 60.f));
      const int seconds = static_cast<int>(std::floor(std::fmod(timeLeft_, 60.f)));
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
      text->SetText(buffer);
    }
    co_await engine::NextFrame{};
  }
}

void RepeatUITimer::OnTimerComplete() {
  Log::Info("\u23f1 Timer Finished - Calling Function!");
  HidePanels();
  if (engine::GameObject* bg = AdTimerBg.Get()) bg->SetActive(false);
  // The next cycle starts before the ad is requested, so it runs even without an ad manager.
  StartTimer();
  if (Ads_Manager* ads = mediation.Get()) ads->ShowInterstitial();
}

void RepeatUITimer::EndByButton() {
  Log::Info(kButtonLog);
  if (Ads_Manager* ads = mediation.Get(); ads && RemoteConfigurationSetting::IsGamePlayAds) {
    if (engine::GameObject* bg = AdTimerBg.Get()) bg->SetActive(false);
    ads->ShowInterstitial();
  }
  StartTimer();
}

void RepeatUITimer::CloseAdPanel() {
  Click();
  EndByButton();
}

void RepeatUITimer::GetReward() {
  Click();
  // These coins are paid whether or not an ad follows.
  if (GameManagerSteal* hub = GameManagerSteal::instance.Get()) hub->AddCoins(100);
  EndByButton();
}

void RepeatUITimer::DoubleReward() {
  Click();
  Log::Info(kButtonLog);
  Ads_Manager* ads = mediation.Get();
  if (!ads) return;
  if (engine::GameObject* bg = AdTimerBg.Get()) bg->SetActive(false);
  // Coins and the restart wait for Double, the callback; until then the current countdown is left
  // running.
  ads->ShowRewardedVideo({this, &kDouble});
}

void RepeatUITimer::Double() {
  if (GameManagerSteal* hub = GameManagerSteal::instance.Get()) hub->AddCoins(200);
  StartTimer();
}
