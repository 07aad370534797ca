/*
 * Turns a panel's enable into calls to ShowInterstitial, on a layer looked up once in Awake.
 */
#include "game/ads/Show_Admob_InterstitialAd.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/ads/Ads_Manager.h"
#include "game/ads/RemoteConfigurationSetting.h"

namespace {
bool Online() { return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable; }
}  // namespace

void Show_Admob_InterstitialAd::Awake() { mediation = world().FindObjectOfType<Ads_Manager>(); }

void Show_Admob_InterstitialAd::OnEnable() {
  // Each setting counts only with its own switch. Pause and Fail both on and allowed give two
  // calls in a row, Complete none.
  const bool sites[] = {Pause && RemoteConfigurationSetting::IsPauesAds,
                        Complete && RemoteConfigurationSetting::IsCompleteAds,
                        Fail && RemoteConfigurationSetting::IsFailAds};
  for (bool site : sites) {
    Ads_Manager* m = mediation.Get();
    if (site && m && Online()) m->ShowInterstitial();
  }
}
