/*
 * Ties banners 1 and 2 to the panel's state through an ad layer looked up once in Awake; with no
 * layer found, both handlers do nothing.
 */
#include "game/ads/BannerAdz.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/ads/Ads_Manager.h"

namespace {
bool Online() { return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable; }
}  // namespace

void BannerAdz::Awake() { mediation = world().FindObjectOfType<Ads_Manager>(); }

void BannerAdz::OnEnable() {
  Ads_Manager* m = mediation.Get();
  if (!m || !Online()) return;
  m->ShowSmallBanner();
  m->ShowSmallBanner2();
}

// No online check here, so banners shown earlier are still hidden after the connection drops.
void BannerAdz::OnDisable() {
  Ads_Manager* m = mediation.Get();
  if (!m) return;
  m->HideSmallBanner();
  m->HideSmallBanner2();
}
