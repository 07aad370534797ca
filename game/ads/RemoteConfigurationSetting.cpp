#include "game/ads/RemoteConfigurationSetting.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/Constants.h"

void RemoteConfigurationSetting::Awake() { ads_Manager = GetComponent<Ads_Manager>(); }

void RemoteConfigurationSetting::Start() { StartRoutine(StartHandOff()); }

bool RemoteConfigurationSetting::ConsentGiven() { return Constants::Getprefs("gdprok") != 0; }

// With consent given it runs to its end inside Start; a failure ends it with an error line and
// the game goes on.
engine::Routine RemoteConfigurationSetting::StartHandOff() {
  if (!ConsentGiven()) co_await engine::WaitUntil{[] { return ConsentGiven(); }};
  Ads_Manager* layer = ads_Manager.Get();
  if (!layer) throw std::runtime_error("RemoteConfigurationSetting: no Ads_Manager on its object");
  layer->isAdmobAppOpen = IsShow_AdmobAppOpenAds;
  layer->isAdmobBanner = AdmobBanner;
  layer->InitializeMaxlovin();
  co_return;
}
