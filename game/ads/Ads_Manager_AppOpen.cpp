// App-open ads: one at launch, then on regaining focus at most once per 10 s of UTC time and
// not right after another ad (the skip flag). From the second network's pool, or the
// mediation network's single ad.
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/MediationSdk.h"
#include "engine/services/SecondNetworkFullScreenAd.h"
#include "engine/services/SecondNetworkSdk.h"
#include "game/ads/Ads_Manager.h"

using engine::Log;
using engine::MediationAdFormat;
using engine::MediationEvent;
using engine::MediationEventKind;

namespace {
// The comparison in isDealayCompleteForAppOpenAds is strict, so a gap of exactly 10.0 s is still
// refused.
constexpr double kAppOpenPacingSeconds = 10.0;
}

// The order of the tests matters. The pacing check comes last because passing it moves the time
// stamp; run earlier, a focus gain dropped by firstOpen or the skip flag would use up the window.
// The audio is unpaused before any test, so it comes back on every focus gain, with or without an
// ad.
void Ads_Manager::OnApplicationFocus(bool focus) {
  if (!focus) return;
  engine::AudioListener::SetPause(false);
  if (firstOpen) return;  // the launch ad comes from the load path
  // One set flag swallows one focus gain and is cleared by it. The pacing stamp stays as it was,
  // so the next gain is judged by the last check that passed.
  if (OppenApp_Not_Shown) {
    OppenApp_Not_Shown = false;
    return;
  }
  if (!isDealayCompleteForAppOpenAds()) return;
  if (isAdmobAppOpen)
    ShowAdmobAppOpenAd();
  else
    ShowAppOpen();
}

// A test with a side effect: true also starts a new window. With the stamp at 12:00:00, a call at
// 12:00:10 gives 10.0 and is refused, leaving the stamp alone; a call at 12:00:11 passes and moves
// the stamp to 12:00:11. Call it once per decision.
bool Ads_Manager::isDealayCompleteForAppOpenAds() {
  const double seconds = std::chrono::duration<double>(UtcNow() - TimeForAppOpenAds).count();
  if (seconds > kAppOpenPacingSeconds) {
    // The stamp marks the passed check, not an ad on screen, so a focus gain that finds no ad
    // ready takes up the window too.
    setTime1ForAds();
    return true;
  }
  return false;
}

void Ads_Manager::setTime1ForAds() { TimeForAppOpenAds = UtcNow(); }

// --- mediation network -----------------------------------------------------------------------

void Ads_Manager::InitializeAppOppen() {
  Log::Info("Initial AppOpen AppLovin");
  using K = MediationEventKind;
  const auto f = MediationAdFormat::AppOpen;
  Register(f, K::Hidden,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnAppOpenDismissedEvent(e.adUnitId, e.adInfo); });
  Register(f, K::Clicked,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnAppOpenClickedEvent(e.adUnitId, e.adInfo); });
  RegisterRevenue(f);
  Register(f, K::Loaded,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnAppOpenLoadedEvent(e.adUnitId, e.adInfo); });
  // Loading comes after the registrations, because the first Loaded report is what starts the
  // launch ad and needs its handler in place.
  LoadAppOpen();
}

void Ads_Manager::LoadAppOpen() {
  if (!Online()) return;
  Log::Info("Load AppOpen AppLovin");
  if (auto sdk = MediationNet()) sdk->LoadAd(MediationAdFormat::AppOpen, LovinAppOpen);
}

void Ads_Manager::ShowAppOpen() {
  if (!Online()) return;
  Log::Info("AppOpen AppLovin Show Call");
  auto sdk = MediationNet();
  // An ad that is not ready turns this call into a load request. That ad is not shown on arrival
  // once firstOpen is false; it waits for a later focus gain.
  if (sdk && sdk->IsAdReady(MediationAdFormat::AppOpen, LovinAppOpen)) {
    Log::Info("Ready To Show AppOpen AppLovin");
    sdk->ShowAd(MediationAdFormat::AppOpen, LovinAppOpen);
  } else {
    LoadAppOpen();
  }
}

void Ads_Manager::OnAppOpenLoadedEvent(const std::string&, const engine::MediationAdInfo&) {
  if (!firstOpen) return;  // waits for a focus gain that passes the pacing check
  // Cleared before the show, so if ShowAppOpen has to load again, the next Loaded report stops at
  // the test above. The flag is static and shared with the second network's pool: whichever path
  // clears it first has the launch ad.
  firstOpen = false;
  Log::Info("FirstOpen AppOpen Ad");
  ShowAppOpen();
}

void Ads_Manager::OnAppOpenDismissedEvent(const std::string&, const engine::MediationAdInfo&) {
  // Each close requests the successor, so that one can be ready by the next permitted focus gain.
  LoadAppOpen();
}

void Ads_Manager::OnAppOpenClickedEvent(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("AppOpen AD is Clicked");
}

// --- the second network's pool -----------------------------------------------------------------

void Ads_Manager::LoadAdmobAppOpenAd() {
  // A refused call leaves the present pool untouched, since the old ads are destroyed in
  // LoadAdmobOpenAd.
  if (!isAdmobInitialized || adsStatus != AdType::Ads || !Online()) return;
  Log::Info("TQ >> Admob: AppOpen Ad : LoadRequest");
  LoadAdmobOpenAd(ADMOB_ID.ADMOB_AppOpen_AD_ID);
}

// Loads still in flight from an earlier refill are not cancelled; their ads join this list.
void Ads_Manager::LoadAdmobOpenAd(const std::string& ID) {
  // DestroyAppOpenAd empties a slot without erasing it, so the size and the indices hold during
  // the loop; clear then drops the empty slots.
  for (int i = 0; i < static_cast<int>(appOpenAd.size()); ++i) DestroyAppOpenAd(i);
  appOpenAd.clear();
  auto sdk = SecondNet();
  if (!sdk) return;
  engine::Handle<Ads_Manager> self(this);
  // Each request brings one ad at most: with TempCounte at 3, three loads go out and each success
  // appends one entry.
  for (int i = 0; i < TempCounte; ++i)
    sdk->LoadAppOpen(
        ID, CreateAdRequest(),
        [self](std::shared_ptr<engine::SecondNetworkFullScreenAd> ad, std::optional<std::string> error) {
          if (Ads_Manager* layer = self.Get()) layer->OnAdmobAppOpenLoaded(std::move(ad), error);
        });
}

void Ads_Manager::DestroyAppOpenAd(int Counter) {
  if (Counter < 0 || Counter >= static_cast<int>(appOpenAd.size())) return;
  auto& entry = appOpenAd[static_cast<size_t>(Counter)];
  if (!entry) return;
  // Destroyed explicitly because the pointer is shared: a running ShowAdmobAppOpenAd may hold its
  // own copy, and resetting the slot would not end the ad then.
  entry->Destroy();
  entry.reset();
}

bool Ads_Manager::IsAppOpenAdAvailable(int Counter) const {
  // An index past the end is an ordinary answer of false, which ShowAdmobAppOpenAd relies on when
  // the list shrinks during its loop.
  if (Counter < 0 || Counter >= static_cast<int>(appOpenAd.size())) return false;
  const auto& entry = appOpenAd[static_cast<size_t>(Counter)];
  return entry && entry->CanShowAd();
}

void Ads_Manager::OnAdmobAppOpenLoaded(std::shared_ptr<engine::SecondNetworkFullScreenAd> ad,
                                       const std::optional<std::string>& error) {
  if (error) {
    Log::Info("TQ >> Admob: AppOpen Ad : failed to load with error: " + *error);
    return;
  }
  if (!ad) {
    Log::Info("TQ >> Admob: AppOpen Ad : failed to load : ");
    return;
  }
  Log::Info("TQ >> Admob: AppOpen Ad : loaded. Please background the app and return.");
  appOpenAd.push_back(ad);
  // The ad owns its event closures, so they hold the layer weakly and do not capture the ad; a
  // captured shared pointer to it would keep the ad alive through itself.
  engine::Handle<Ads_Manager> self(this);
  engine::SecondNetworkAdEvents& ev = ad->events;
  ev.opened = [] { Log::Info("TQ >> Admob: AppOpen Ad : opened : "); };
  ev.closed = [self] {
    if (Ads_Manager* layer = self.Get()) layer->OnAdmobAppOpenClosed();
  };
  ev.impression = [] { Log::Info("TQ >> Admob: App open ad recorded an impression : "); };
  ev.clicked = [] { Log::Info("TQ >> Admob: App open ad recorded a click : "); };
  ev.failedToShow = [](const std::string& message) {
    Log::Info("TQ >> Admob: App open ad failed to show with error: " + message);
  };
  // The value is in millionths of the currency unit and is logged unscaled: 2500 means 0.0025.
  ev.paid = [](int64_t valueMicros, const std::string& currencyCode) {
    Log::Info("App open ad received a paid event. (currency: " + currencyCode +
              ", value: " + std::to_string(valueMicros));
  };
  // The launch ad waits for the full pool. With TempCounte at 3, the first two ads are just stored
  // and the third starts the show.
  if (firstOpen && static_cast<int>(appOpenAd.size()) == TempCounte) {
    firstOpen = false;
    Log::Info("FirstOpen AppOpen Ad");
    ShowAdmobAppOpenAd();
  }
}

// Takes the last entry off, whichever ad closed.
void Ads_Manager::OnAdmobAppOpenClosed() {
  // The guard is needed because pop_back on an empty vector is undefined. A pool of three goes 3,
  // 2, 1, 0 over three closes, and the refill is requested at 0.
  if (!appOpenAd.empty()) appOpenAd.pop_back();
  if (appOpenAd.empty()) {
    appOpenAd = {};
    LoadAdmobAppOpenAd();
  }
  Log::Info("TQ >> Admob: AppOpen Ad : closed : " + std::to_string(appOpenAd.size()));
}

// No online test: loaded ads show offline too. Every showable entry is shown, latest first.
void Ads_Manager::ShowAdmobAppOpenAd() {
  if (!isAdmobInitialized || adsStatus != AdType::Ads) return;
  Log::Info("TQ >> Admob: AppOpen Ad:ShowCall = " + std::to_string(appOpenAd.size()));
  // Counting down suits OnAdmobAppOpenClosed, which removes from the end: if the ad at index 2
  // closes during its Show, the list has two entries and index 1 is still valid.
  for (int i = static_cast<int>(appOpenAd.size()) - 1; i >= 0; --i) {
    if (!IsAppOpenAdAvailable(i)) continue;
    auto ad = appOpenAd[static_cast<size_t>(i)];  // a report during the show may change the list
    ad->Show();
  }
}
