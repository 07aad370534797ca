/*
 * Works the reverse of the other banner panels, hiding on enable and showing on disable, with the
 * ad layer looked up at each enable.
 */
#include "game/ads/HideBanner.h"

#include "engine/core/World.h"
#include "game/ads/Ads_Manager.h"

void HideBanner::OnEnable() {
  mediation = world().FindObjectOfType<Ads_Manager>();
  Ads_Manager* m = mediation.Get();
  if (!m) return;
  m->HideSmallBanner();
  m->HideSmallBanner2();
  m->HideAdmobSmallBanner();
  if (hideMedium) m->HideMediumBanner();
}

// Shows banners 1 and 2 without regard to whether they were up before.
void HideBanner::OnDisable() {
  Ads_Manager* m = mediation.Get();
  if (!m) return;
  m->ShowSmallBanner();
  m->ShowSmallBanner2();
  if (m->isAdmobBanner) m->ShowAdmobSmallBanner();
  if (showMedium) m->ShowMediumBanner();
}
