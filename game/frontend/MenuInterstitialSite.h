#pragma once
// The pattern that the menu's four interstitial sites share: the site's on/off switch, then
// its second-network switch, then the mediation network when the device is online.
class Ads_Manager;

class MenuInterstitialSite {
 public:
  enum class Request { None, SecondNetwork, Mediation };

  // Asks the ad layer (may be null) for an interstitial as the site's two switches say, and
  // returns which network was asked. The second network is asked without a reachability
  // test: the layer tests readiness, memory and network itself.
  static Request Show(Ads_Manager* layer, bool siteOn, bool secondNetworkOn);

 private:
  // The layer's interstitial calls go here, so the sites do not depend on when the
  // interstitial formats land in the layer.
  static void AskSecondNetworkInterstitial(Ads_Manager& layer);
  static void AskMediationInterstitial(Ads_Manager& layer);
};
