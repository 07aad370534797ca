/*
 * Drives banners 1 and 2 from the panel's state, looking the ad layer up at each enable; a medium
 * rectangle hidden on enable is not brought back on disable.
 */
#include "game/ads/ShowBanner.h"

#include "engine/core/World.h"
#include "game/ads/Ads_Manager.h"

void ShowBanner::OnEnable() {
  mediation = world().FindObjectOfType<Ads_Manager>();
  Ads_Manager* m = mediation.Get();
  if (!m) return;
  m->ShowSmallBanner();
  m->ShowSmallBanner2();
  if (Hidemediumbanner) m->HideMediumBanner();
}

void ShowBanner::OnDisable() {
  Ads_Manager* m = mediation.Get();
  if (!m) return;
  m->HideSmallBanner();
  m->HideSmallBanner2();
}
