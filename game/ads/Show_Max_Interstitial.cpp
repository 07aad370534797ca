/*
 * Passes each enable on to ShowInterstitial, reading Ads_Manager::instance at that moment; when no
 * ad is ready, that call only requests one.
 */
#include "game/ads/Show_Max_Interstitial.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/ads/Ads_Manager.h"

namespace {
bool Online() { return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable; }
}  // namespace

void Show_Max_Interstitial::OnEnable() {
  Ads_Manager* m = Ads_Manager::instance.Get();
  if (m && Online()) m->ShowInterstitial();
}
