// Interstitials of both networks. Neither show paces itself: every call shows one when ready.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/MediationSdk.h"
#include "engine/services/SecondNetworkFullScreenAd.h"
#include "engine/services/SecondNetworkSdk.h"
#include "game/ads/Ads_Manager.h"

using engine::Log;
using engine::MediationAdFormat;
using engine::MediationEvent;
using engine::MediationEventKind;

// --- mediation network -----------------------------------------------------------------------

void Ads_Manager::InitializeInterstitialAds() {
  Log::Info("Initial Inters AppLovin");
  using K = MediationEventKind;
  const auto f = MediationAdFormat::Interstitial;
  Register(f, K::Loaded, [](Ads_Manager& a, const MediationEvent& e) {
    a.OnInterstitialLoadedEvent(e.adUnitId, e.adInfo);
  });
  Register(f, K::LoadFailed,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnInterstitialFailedEvent(e.adUnitId, e.error); });
  Register(f, K::DisplayFailed, [](Ads_Manager& a, const MediationEvent& e) {
    a.InterstitialFailedToDisplayEvent(e.adUnitId, e.error, e.adInfo);
  });
  Register(f, K::Hidden, [](Ads_Manager& a, const MediationEvent& e) {
    a.OnInterstitialDismissedEvent(e.adUnitId, e.adInfo);
  });
  RegisterRevenue(f);
  Register(f, K::Clicked, [](Ads_Manager& a, const MediationEvent& e) {
    a.OnInterstitialAdClickedEvent(e.adUnitId, e.adInfo);
  });
  // The first request goes out after the handlers above are registered, so its result finds them
  // in place. From then on the load-failed, display-failed and hidden handlers lead to the next
  // request.
  LoadInterstitial();
}

// Offline this returns without a request and schedules nothing. Loading starts again with a later
// call, such as an online ShowInterstitial that finds no ad ready.
void Ads_Manager::LoadInterstitial() {
  if (!Online()) return;
  Log::Info("Load Inters AppLovin");
  if (auto sdk = MediationNet())
    sdk->LoadAd(MediationAdFormat::Interstitial, LovinInterstitial);
}

// With no ad ready this call shows nothing: it only requests one, and the loaded handler does not
// display it on arrival, so the caller has to ask again.
void Ads_Manager::ShowInterstitial() {
  if (!Online()) return;
  Log::Info("Inters AppLovin Show Call");
  auto sdk = MediationNet();
  if (sdk && sdk->IsAdReady(MediationAdFormat::Interstitial, LovinInterstitial)) {
    Log::Info("Inters AppLovin Will Display");
    sdk->ShowAd(MediationAdFormat::Interstitial, LovinInterstitial);
  } else {
    Log::Info("Inters AppLovin Not Loaded");
    LoadInterstitial();
  }
}

void Ads_Manager::OnInterstitialLoadedEvent(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("Interstitial loaded");
  // A success restarts the backoff, so the next failure waits 2 again instead of the longest
  // delay.
  interstitialRetryAttempt = 0;
}

// Retries with a doubling delay: the first failure raises the counter to 1 and waits 1 << 1 = 2,
// then 4, 8, 16, 32, and 64 from the sixth failure on.
void Ads_Manager::OnInterstitialFailedEvent(const std::string&, const engine::MediationErrorInfo& errorInfo) {
  if (interstitialRetryAttempt < 1000) ++interstitialRetryAttempt;  // the delay is capped long before
  // The cap is applied to the exponent before the shift; shifting an int by the raw counter would
  // overflow once it grew past 30.
  const float delay = static_cast<float>(1 << std::min(6, interstitialRetryAttempt));
  Log::Info("Interstitial failed to load with error code: " +
            std::string(engine::MediationErrorCodeName(errorInfo.code)));
  Invoke(kLoadInterstitial, delay);
}

void Ads_Manager::InterstitialFailedToDisplayEvent(const std::string&,
                                                   const engine::MediationErrorInfo& errorInfo,
                                                   const engine::MediationAdInfo&) {
  Log::Info("Interstitial failed to display with error code: " +
            std::string(engine::MediationErrorCodeName(errorInfo.code)));
  // Asks for a replacement at once, without the backoff, because this is a failure to display and
  // the retry counter tracks failed loads only.
  LoadInterstitial();
}

void Ads_Manager::OnInterstitialDismissedEvent(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("Interstitial dismissed");
  // Sets normal speed outright, not the speed from before the ad. A pause that must outlast the ad
  // has to be set again after this.
  world().SetTimeScale(1.f);
  LoadInterstitial();
  OppenApp_Not_Shown = true;
}

void Ads_Manager::OnInterstitialAdClickedEvent(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("Interstitial Ad is Clicked");
  OppenApp_Not_Shown = true;
}

// --- second network ----------------------------------------------------------------------------

void Ads_Manager::LoadAdmobInterstitial() {
  if (!isAdmobInitialized) return;
  // This guard and the next keep repeated calls from starting a second request: an ad that can
  // still show is kept, and a load in progress is left to finish.
  if (interstitialAd && interstitialAd->CanShowAd()) return;
  if (iAdStatus == AdLoadingStatus::Loading) return;
  if (adsStatus != AdType::Ads) return;
  if (!Online()) return;
  Log::Info("TQ >> Admob: inter ad :LoadRequest");
  // Set before the request goes out, so that a result delivered during the call would not be
  // overwritten by Loading.
  iAdStatus = AdLoadingStatus::Loading;
  LoadInterAd(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID);
}

// Only one ad is held at a time, so the previous one is destroyed before its successor is
// requested.
void Ads_Manager::LoadInterAd(const std::string& ID) {
  if (interstitialAd) DestroyInterstitialAd();
  auto sdk = SecondNet();
  if (!sdk) return;
  // The callback may run after this object is gone. It holds a handle instead of a raw pointer,
  // and a result that finds the handle empty is dropped.
  engine::Handle<Ads_Manager> self(this);
  sdk->LoadInterstitial(
      ID, CreateAdRequest(),
      [self](std::shared_ptr<engine::SecondNetworkFullScreenAd> ad, std::optional<std::string> error) {
        if (Ads_Manager* layer = self.Get()) layer->OnAdmobInterstitialLoaded(std::move(ad), error);
      });
}

// Takes the result of LoadInterAd. An error and a missing ad both end as NoInventory, which is not
// Loading, so a later LoadAdmobInterstitial may ask again. Unlike the mediation side, no retry is
// scheduled here.
void Ads_Manager::OnAdmobInterstitialLoaded(std::shared_ptr<engine::SecondNetworkFullScreenAd> ad,
                                            const std::optional<std::string>& error) {
  if (error) {
    iAdStatus = AdLoadingStatus::NoInventory;
    Log::Info("TQ >> Admob:Interstitial Ad failed to load with error: " + *error);
    return;
  }
  if (!ad) {
    iAdStatus = AdLoadingStatus::NoInventory;
    Log::Info("TQ >> Admob:Interstitial Ad failed to load.");
    return;
  }
  iAdStatus = AdLoadingStatus::Loaded;
  Log::Info("TQ >> Admob:Interstitial Ad loaded.");
  interstitialAd = ad;
  // The handlers below belong to this one ad, so each newly loaded ad needs its own set.
  engine::Handle<Ads_Manager> self(this);
  engine::SecondNetworkAdEvents& ev = ad->events;
  // A lambda without captures can reach iAdStatus only because it is not per-object state; the
  // same goes for OppenApp_Not_Shown below. Only the closed handler needs the object itself, for
  // the reload.
  ev.opened = [] {
    iAdStatus = AdLoadingStatus::NotLoaded;
    Log::Info("TQ >> Admob:Interstitial Ad open.");
  };
  ev.closed = [self] {
    iAdStatus = AdLoadingStatus::NotLoaded;
    // Closing an ad leads to the next request. If the used ad can no longer show, it passes the
    // CanShowAd guard and LoadInterAd destroys it first.
    if (Ads_Manager* layer = self.Get()) layer->LoadAdmobInterstitial();
    Log::Info("TQ >> Admob: Interstitial Ad closed.");
    OppenApp_Not_Shown = true;
  };
  ev.impression = [] { Log::Info("TQ >> Admob:Interstitial Ad recorded an impression."); };
  ev.clicked = [] {
    Log::Info("TQ >> Admob:Interstitial Ad recorded a click.");
    OppenApp_Not_Shown = true;
  };
  ev.failedToShow = [](const std::string& message) {
    Log::Info("TQ >> Admob:Interstitial Ad failed to show with error: " + message);
  };
  // The amount is logged in micros, millionths of the currency unit: 1500000 means 1.5.
  ev.paid = [](int64_t valueMicros, const std::string& currencyCode) {
    Log::Info("Interstitial ad received a paid event. (currency: " + currencyCode +
              ", value: " + std::to_string(valueMicros));
  };
}

// Ends the ad and then drops the reference, so later null checks see that there is none. A second
// call does nothing.
void Ads_Manager::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  Log::Info("TQ >> Admob:Interstitial Ad Destroyed.");
  interstitialAd->Destroy();
  interstitialAd.reset();
}

// As with the mediation network, a call that finds no showable ad only starts a load, and the
// loaded ad waits for another call.
void Ads_Manager::ShowAdmobInterstitial() {
  if (!isAdmobInitialized || adsStatus != AdType::Ads) return;
  if (!Online()) {
    Log::Info("TQ >> Admob:iad:ShowCall:Offline");
    return;
  }
  Log::Info("TQ >> Admob:iad:ShowCall");
  if (interstitialAd && interstitialAd->CanShowAd()) {
    Log::Info("TQ >> Admob:iad:WillDisplay");
    interstitialAd->Show();
  } else {
    Log::Info("TQ >> Admob:Interstitial Ad No Inventory.");
    LoadAdmobInterstitial();
  }
}
