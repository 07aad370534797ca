/*
 * Links the medium rectangle to the panel through a layer looked up once in Awake; only showing
 * needs a connection, so hiding still works offline.
 */
#include "game/ads/ShowMediumRectangle.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/ads/Ads_Manager.h"

namespace {
bool Online() { return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable; }
}  // namespace

void ShowMediumRectangle::Awake() { mediation = world().FindObjectOfType<Ads_Manager>(); }

void ShowMediumRectangle::OnEnable() {
  Ads_Manager* m = mediation.Get();
  if (m && Online()) m->ShowMediumBanner();
}

void ShowMediumRectangle::OnDisable() {
  if (Ads_Manager* m = mediation.Get()) m->HideMediumBanner();
}
