// Banners 1 and 2 and the medium rectangle of the mediation network, and the second network's
// banner that stands beside banner 1. The loaded flags mean loaded, not on screen.
#include <string>

#include "engine/core/Log.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/MediationSdk.h"
#include "engine/services/SecondNetworkBannerView.h"
#include "engine/services/SecondNetworkSdk.h"
#include "game/ads/Ads_Manager.h"

using engine::Log;
using engine::MediationAdFormat;
using engine::MediationEvent;
using engine::MediationEventKind;

namespace {
// Returns a std::string so that the handlers can join it to their log literals with +.
std::string CodeName(const engine::MediationErrorInfo& e) {
  return std::string(engine::MediationErrorCodeName(e.code));
}
}  // namespace

// The banner events serve every banner unit; no handler compares the unit, so a report about
// either banner reaches both banners' handlers.
void Ads_Manager::InitializeSmallBanner() {
  using K = MediationEventKind;
  const auto f = MediationAdFormat::Banner;
  // The handlers are registered before LoadSmallBanner creates the banner, so its first report
  // finds them.
  Register(f, K::Loaded,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnBannerAdLoadedEvent(e.adUnitId, e.adInfo); });
  Register(f, K::LoadFailed,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnBannerAdFailedEvent(e.adUnitId, e.error); });
  Register(f, K::Clicked,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnBannerAdClickedEvent(e.adUnitId, e.adInfo); });
  RegisterRevenue(f);  // banner 2's revenue comes through here too
  LoadSmallBanner();
}

void Ads_Manager::LoadSmallBanner() {
  Log::Info("Initialized Banner");
  auto sdk = MediationNet();
  if (!sdk) return;
  // The banner is created first because the two settings below address it by its unit identifier.
  // No separate load call follows; the outcome arrives at OnBannerAdLoadedEvent or
  // OnBannerAdFailedEvent.
  sdk->CreateBanner(LovinBanner, _BannerPosition);
  // Adaptive sizing is switched off, and the next call sets a fixed width instead. The SDK takes
  // the value as text, not as a bool.
  sdk->SetBannerExtraParameter(LovinBanner, "adaptive_banner", "false");
  sdk->SetBannerWidth(LovinBanner, 300.0f);
}

// Registers no revenue handler of its own: the one from InitializeSmallBanner serves the whole
// format, and a second would handle each payment twice. Banner 2's revenue therefore depends on
// InitializeSmallBanner having run.
void Ads_Manager::InitializeSmallBanner2() {
  using K = MediationEventKind;
  const auto f = MediationAdFormat::Banner;
  Register(f, K::Loaded,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnBannerAdLoadedEvent2(e.adUnitId, e.adInfo); });
  Register(f, K::LoadFailed,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnBannerAdFailedEvent2(e.adUnitId, e.error); });
  Register(f, K::Clicked,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnBannerAdClickedEvent2(e.adUnitId, e.adInfo); });
  LoadSmallBanner2();
}

void Ads_Manager::LoadSmallBanner2() {
  Log::Info("Initialized Banner2");
  auto sdk = MediationNet();
  if (!sdk) return;
  sdk->CreateBanner(LovinBanner2, _BannerPosition2);
  sdk->SetBannerExtraParameter(LovinBanner2, "adaptive_banner", "false");
  sdk->SetBannerWidth(LovinBanner2, 300.0f);
}

void Ads_Manager::OnBannerAdLoadedEvent(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("Banner ad loaded");
  // Set before the show, because ShowSmallBanner tests this flag and would otherwise skip the
  // banner that has just loaded.
  isBannerShowing = true;
  if (isShowBanner) ShowSmallBanner();
}

void Ads_Manager::OnBannerAdFailedEvent(const std::string&, const engine::MediationErrorInfo& errorInfo) {
  Log::Info("Banner ad failed to load with error code: " + CodeName(errorInfo));
  // From here ShowSmallBanner leaves out the mediation banner but still brings up the second
  // network's when isAdmobBanner is on.
  isBannerShowing = false;
}

void Ads_Manager::OnBannerAdClickedEvent(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("Banner ad clicked");
  // A click usually takes the player out of the app. The flag makes OnApplicationFocus skip the
  // return, so the player does not come back from one ad straight into an app-open ad.
  OppenApp_Not_Shown = true;
}

void Ads_Manager::OnBannerAdLoadedEvent2(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("Banner ad loaded");
  isBanner2Showing = true;
  if (isShowBanner) ShowSmallBanner2();
}

void Ads_Manager::OnBannerAdFailedEvent2(const std::string&, const engine::MediationErrorInfo& errorInfo) {
  Log::Info("Banner ad failed to load with error code: " + CodeName(errorInfo));
  isBanner2Showing = false;
}

void Ads_Manager::OnBannerAdClickedEvent2(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("Banner ad clicked");
  // A flag and not a count: one click runs both banners' handlers, and still just one focus gain
  // is skipped.
  OppenApp_Not_Shown = true;
}

// The two networks are handled independently. The loaded flag guards the mediation banner alone,
// so the second network's banner can stand in while the first has not loaded. Offline, neither is
// touched.
void Ads_Manager::ShowSmallBanner() {
  if (!Online()) return;
  if (isBannerShowing) {
    if (auto sdk = MediationNet()) sdk->ShowBanner(LovinBanner);
    Log::Info("Show Banner");
  }
  if (isAdmobBanner) ShowAdmobSmallBanner();
}

// Acts on the mediation banner alone; a second-network banner raised by ShowSmallBanner is taken
// down with HideAdmobSmallBanner. isBannerShowing stays set, so the banner can be shown again
// without a new load.
void Ads_Manager::HideSmallBanner() {
  if (auto sdk = MediationNet()) sdk->HideBanner(LovinBanner);
  Log::Info("Hide Banner");
}

void Ads_Manager::ShowSmallBanner2() {
  if (!Online() || !isBanner2Showing) return;
  if (auto sdk = MediationNet()) sdk->ShowBanner(LovinBanner2);
  Log::Info("Show Banner2");
}

void Ads_Manager::HideSmallBanner2() {
  if (auto sdk = MediationNet()) sdk->HideBanner(LovinBanner2);
  Log::Info("Hide Banner2");
}

// --- medium rectangle ------------------------------------------------------------------------

void Ads_Manager::InitializeMediumBanner() {
  using K = MediationEventKind;
  const auto f = MediationAdFormat::MRec;
  Register(f, K::Loaded,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnMRecAdLoadedEvent(e.adUnitId, e.adInfo); });
  Register(f, K::LoadFailed,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnMRecAdFailedEvent(e.adUnitId, e.error); });
  Register(f, K::Clicked,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnMRecAdClickedEvent(e.adUnitId, e.adInfo); });
  RegisterRevenue(f);
  LoadMediumBanner();
}

void Ads_Manager::LoadMediumBanner() {
  Log::Info("Initial MRec AppLovin");
  if (auto sdk = MediationNet()) sdk->CreateMRec(LovinMRec, _MRecPosition);
}

// Unlike the two banners, the rectangle is not shown on loading, whatever isShowBanner says; it
// waits for a ShowMediumBanner call.
void Ads_Manager::OnMRecAdLoadedEvent(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("MRec ad loaded");
  isMRecShowing = true;
}

void Ads_Manager::OnMRecAdFailedEvent(const std::string&, const engine::MediationErrorInfo& errorInfo) {
  Log::Info("MRec ad failed to load with error code: " + CodeName(errorInfo));
  isMRecShowing = false;
}

void Ads_Manager::OnMRecAdClickedEvent(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("MRec ad clicked");
  OppenApp_Not_Shown = true;
}

void Ads_Manager::ShowMediumBanner() {
  if (!Online() || !isMRecShowing) return;
  Log::Info("Show MRec AppLovin");
  // Going through the reset puts the rectangle back at its configured place, even if an earlier
  // ResetMediumBannerPos call had moved it.
  ResetMediumBannerPos(_MRecPosition);
}

// Moves the rectangle while it is hidden and then shows it, so a call on a hidden rectangle also
// makes it visible. It tests neither the connection nor isMRecShowing; ShowMediumBanner does that
// first. The position is not stored: after a reset to TopCenter, the next ShowMediumBanner returns
// to _MRecPosition, BottomLeft by default.
void Ads_Manager::ResetMediumBannerPos(engine::MediationBannerPosition pos) {
  if (auto sdk = MediationNet()) {
    sdk->HideMRec(LovinMRec);
    sdk->UpdateMRecPosition(LovinMRec, pos);
    sdk->ShowMRec(LovinMRec);
  }
  Log::Info("Show MRec on New Position");
}

void Ads_Manager::HideMediumBanner() {
  Log::Info("Hide MRec AppLovin");
  if (auto sdk = MediationNet()) sdk->HideMRec(LovinMRec);
}

// --- the second network's banner -----------------------------------------------------------

void Ads_Manager::LoadAdmobSmallBanner() {
  // Lets one request through at a time. Loading and a loaded banner refuse a new one, while
  // NotLoaded and NoInventory allow it, so a failed load can be tried again. The status fields are
  // static and outlive a single component.
  if (!isAdmobInitialized || isSmallBannerLoaded || smallBannerStatus == AdLoadingStatus::Loading ||
      adsStatus == AdType::NoAds) {
    Log::Info("TQ >> Admob:smallBanner: No Request Generated");
    return;
  }
  // Tested before the status changes, so an offline call leaves no trace and can simply be
  // repeated later.
  if (!Online()) return;
  Log::Info("TQ >> Admob:smallBanner:LoadRequest");
  // Set before the request, because the view's events write the outcome into the same field; set
  // afterwards, it could overwrite a report that had already come in and block later requests.
  smallBannerStatus = AdLoadingStatus::Loading;
  LoadAdmobBannerAd(ADMOB_ID.ADMOB_BANNER_AD_ID);
}

void Ads_Manager::LoadAdmobBannerAd(const std::string& ID) {
  // A retry after NoInventory arrives here with the view of the failed attempt still held, so that
  // view is destroyed before the pointer is replaced.
  if (banner) DestroyBannerAd();
  auto sdk = SecondNet();
  if (!sdk) return;
  // An unset bannerSize falls back to the standard Banner size.
  banner =
      sdk->CreateBannerView(ID, bannerSize.value_or(engine::SecondNetworkAdSize::Banner), AdmobBannerPos);
  if (!banner) {
    Log::Warning("TQ >> Admob:smallBanner: the network made no view");
    return;
  }
  engine::SecondNetworkAdEvents& ev = banner->events;
  // The events are attached before LoadAd below, so an early report is not lost. These closures
  // need no handle to the layer, as the state they write is static.
  ev.loaded = [] {
    Log::Info("TQ >> Admob:smallBanner:Loaded.");
    smallBannerStatus = AdLoadingStatus::Loaded;
    isSmallBannerLoaded = true;
  };
  ev.loadFailed = [](const std::string& message) {
    Log::Info("TQ >> Admob:smallBanner:NoInventory :: " + message);
    smallBannerStatus = AdLoadingStatus::NoInventory;
    isSmallBannerLoaded = false;
  };
  ev.impression = [] {
    Log::Info("TQ >> Admob:smallBanner:Displayed");
    Log::Info("TQ >> Admob:smallBanner:Displayed recorded an impression");
  };
  ev.clicked = [] { Log::Info("TQ >> Admob:smallBanner : Click."); };
  ev.opened = [] { Log::Info("TQ >> Admob:smallBanner : Opening."); };
  ev.closed = [] { Log::Info("TQ >> Admob:smallBanner : Closed."); };
  ev.paid = [](int64_t valueMicros, const std::string& currencyCode) {
    Log::Info("Banner ad received a paid event. (currency: " + currencyCode +
              ", value: " + std::to_string(valueMicros));
  };
  banner->LoadAd(CreateAdRequest());
  // With isShowBanner off, the view is loaded hidden and stays so until ShowAdmobSmallBanner is
  // called.
  if (!isShowBanner) banner->Hide();
}

void Ads_Manager::ShowAdmobSmallBanner() {
  if (!isAdmobBannerInitialized || !isAdmobInitialized || adsStatus != AdType::Ads || !Online()) return;
  Log::Info("TQ >> Admob:smallBanner:ShowCall");
  // Tests for a view, not for a finished load: a view still loading takes this branch too and gets
  // no second request.
  if (banner) {
    Log::Info("TQ >> Admob:smallBanner:Hide Previous");
    banner->Hide();
    Log::Info("TQ >> Admob:smallBanner:WillDisplay");
    banner->Show();
    banner->SetPosition(AdmobBannerPos);
  } else {
    Log::Info("TQ >> Admob:smallBanner: No Ad Loaded");
    // Without a view this call just requests one. Whether that view appears by itself depends on
    // isShowBanner: when it is off, LoadAdmobBannerAd hides the view and a further show call is
    // needed.
    LoadAdmobSmallBanner();
  }
}

void Ads_Manager::HideAdmobSmallBanner() {
  if (!banner) return;
  Log::Info("TQ >> Admob:smallBanner:Hide");
  // The view is kept, so ShowAdmobSmallBanner can bring it back without a new request;
  // DestroyBannerAd is what gives it up.
  banner->Hide();
}

void Ads_Manager::DestroyBannerAd() {
  if (!banner) return;
  Log::Info("TQ >> Admob:smallBanner : Destroyed");
  // The network's view is ended explicitly before the pointer is dropped. A second call finds no
  // view and returns at the test above.
  banner->Destroy();
  banner.reset();
}
