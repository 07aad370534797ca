/*
 * Drives banners 1 and 2 through an ad layer looked up once in Awake; DontHide affects switch-off
 * only.
 */
#include "game/ads/ShowBanner2.h"

#include "engine/core/World.h"
#include "game/ads/Ads_Manager.h"

void ShowBanner2::Awake() { mediation = world().FindObjectOfType<Ads_Manager>(); }

void ShowBanner2::OnEnable() {
  Ads_Manager* m = mediation.Get();
  if (!m) return;
  m->ShowSmallBanner();
  m->ShowSmallBanner2();
}

void ShowBanner2::OnDisable() {
  Ads_Manager* m = mediation.Get();
  if (!m || DontHide) return;
  m->HideSmallBanner();
  m->HideSmallBanner2();
}
