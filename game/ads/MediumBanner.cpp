/*
 * Shows the medium rectangle on enable and decides at disable whether it stays, using the layer
 * found at the last enable.
 */
#include "game/ads/MediumBanner.h"

#include "engine/core/World.h"
#include "game/ads/Ads_Manager.h"

void MediumBanner::OnEnable() {
  mediation = world().FindObjectOfType<Ads_Manager>();
  if (Ads_Manager* m = mediation.Get()) m->ShowMediumBanner();
}

void MediumBanner::OnDisable() {
  Ads_Manager* m = mediation.Get();
  if (!m) return;
  if (showOnDisable)
    m->ShowMediumBanner();
  else
    m->HideMediumBanner();
  // Runs after the choice above, so with both settings on the rectangle ends up hidden. Both are
  // then cleared, and the next switch-off hides it.
  if (hideOnDisable) HideSmallBanner();
  showOnDisable = false;
  hideOnDisable = false;
}

void MediumBanner::HideSmallBanner() {
  if (Ads_Manager* m = mediation.Get()) m->HideMediumBanner();
}

engine::MethodList MediumBanner::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kHideSmallBanner};
  return list;
}
