/*
 * Picks the network for one interstitial request and reports that choice, not whether an ad
 * appeared. The site switch outranks the rest, and a site set to the second network never falls
 * back to mediation, even when there is no layer.
 */
#include "game/frontend/MenuInterstitialSite.h"

#include "engine/platform/Device.h"
#include "game/ads/Ads_Manager.h"

MenuInterstitialSite::Request MenuInterstitialSite::Show(Ads_Manager* layer, bool siteOn,
                                                         bool secondNetworkOn) {
  if (!siteOn) return Request::None;
  if (secondNetworkOn) {
    if (!layer) return Request::None;
    AskSecondNetworkInterstitial(*layer);
    return Request::SecondNetwork;
  }
  if (!layer || engine::Device::InternetReachability() == engine::Device::Reachability::NotReachable)
    return Request::None;
  AskMediationInterstitial(*layer);
  return Request::Mediation;
}

void MenuInterstitialSite::AskSecondNetworkInterstitial(Ads_Manager& layer) { layer.ShowAdmobInterstitial(); }

void MenuInterstitialSite::AskMediationInterstitial(Ads_Manager& layer) { layer.ShowInterstitial(); }
