/*
 * Starts two ad networks and carries rewarded videos from request to grant. InitializeMaxlovin
 * opens the gate that MediationNet and SecondNet check; the networks' ready reports then start the
 * loads. A shown video parks its callback in NotifyReward: the reward report takes it out and runs
 * it, a display failure drops it, and a close starts a limited wait for a late report. Network
 * callbacks hold a handle to the layer, so a report that comes after its destruction does nothing.
 */
#include "game/ads/Ads_Manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/AdSettings.h"
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/MediationSdk.h"
#include "engine/services/SecondNetworkBannerView.h"
#include "engine/services/SecondNetworkFullScreenAd.h"
#include "engine/services/SecondNetworkSdk.h"
#include "game/ads/RemoteConfigurationSetting.h"

using engine::Log;
using engine::MediationAdFormat;
using engine::MediationEvent;
using engine::MediationEventKind;

namespace {
// The attribution SDK's code for the mediation network the layer uses.
constexpr int kMediationKind = 3;
}  // namespace

// Static, so there is one pending reward callback for the whole game, not one per layer object.
// Empty means that no video is owed a reward.
Ads_Manager::RewardUserDelegate Ads_Manager::NotifyReward;

bool Ads_Manager::Online() {
  return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable;
}

namespace {
// A function-local static is built on first use, so a clock can be set during the start-up of
// other statics.
Ads_Manager::Clock& ClockSlot() {
  static Ads_Manager::Clock clock;
  return clock;
}
}  // namespace

void Ads_Manager::SetClock(Clock clock) { ClockSlot() = std::move(clock); }

std::chrono::system_clock::time_point Ads_Manager::UtcNow() {
  const Clock& clock = ClockSlot();
  // An empty clock means system time, so SetClock({}) restores it.
  return clock ? clock() : std::chrono::system_clock::now();
}

// Returns whether a callback ran. The target is resolved first, so a destroyed one gives false;
// bound takes precedence over method when both are set.
bool Ads_Manager::RewardUserDelegate::operator()() const {
  engine::Behaviour* b = target.Get();
  if (!b) return false;
  if (bound) {
    bound(*b);
    return true;
  }
  if (!method) return false;
  // The method reference carries no target type of its own, so accepts must approve the object
  // before call uses it.
  if (method->accepts && !method->accepts(*b)) {
    Log::Error("Reward callback '" + std::string(method->name) + "' does not belong to its target; skipped");
    return false;
  }
  method->call(*b);
  return true;
}

// The ids are copied at construction; settings loaded afterwards don't reach a layer that already
// exists.
Ads_Manager::Ads_Manager() {
  const engine::AdSettings& s = engine::AdSettings::Current();
  MaxSdkKey = s.maxSdkKey;
  LovinBanner = s.lovinBanner;
  LovinBanner2 = s.lovinBanner2;
  LovinMRec = s.lovinMRec;
  LovinInterstitial = s.lovinInterstitial;
  LovinRewarded = s.lovinRewarded;
  LovinAppOpen = s.lovinAppOpen;
  ADMOB_ID = {s.admobAppId, s.admobBannerId, s.admobInterstitialId, s.admobAppOpenId};
}

engine::MethodList Ads_Manager::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kLoadRewardedVideo, &kDisanleNoAd, &kLoadInterstitial};
  return list;
}

// --- lifetime ------------------------------------------------------------------------------

void Ads_Manager::Awake() {
  engine::Device::SetSleepTimeout(engine::Device::NeverSleep);
  Ads_Manager* existing = instance.Get();
  if (existing && existing != this) {
    // A second layer removes its own object and leaves instance pointing at the first. There is no
    // return here, so the rest of Awake still runs for it.
    world().Destroy(&gameObject());
  } else {
    instance = this;
    world().DontDestroyOnLoad(&gameObject());
  }

  if (engine::Device::SystemMemoryMB() > 1024) {
    Log::Info("TQ >> System Memory is greater than 1024, Showing Ads");
    adsStatus = AdType::Ads;
  } else {
    Log::Info("TQ >> System Memory is less than or equal to 1024, Not Showing Ads");
    adsStatus = AdType::NoAds;
  }

  // There is no default case: a value outside the enumerators leaves bannerSize as it was.
  switch (_AdmobBannerSize) {
    case BannerSize::Small:
      bannerSize = engine::SecondNetworkAdSize::Banner;
      break;
    case BannerSize::Smart:
      bannerSize = engine::SecondNetworkAdSize::SmartBanner;
      break;
    case BannerSize::LeaderBoard:
      bannerSize = engine::SecondNetworkAdSize::Leaderboard;
      break;
    case BannerSize::Adaptive:
      bannerSize = engine::SecondNetworkAdSize::AnchoredAdaptive;
      break;
  }
  // By name: the two SDKs list their positions in different orders.
  switch (_AdmobBannerPos) {
    case BannerPos::Top:
      AdmobBannerPos = engine::SecondNetworkAdPosition::Top;
      break;
    case BannerPos::TopLeft:
      AdmobBannerPos = engine::SecondNetworkAdPosition::TopLeft;
      break;
    case BannerPos::TopRight:
      AdmobBannerPos = engine::SecondNetworkAdPosition::TopRight;
      break;
    case BannerPos::Bottom:
      AdmobBannerPos = engine::SecondNetworkAdPosition::Bottom;
      break;
    case BannerPos::BottomLeft:
      AdmobBannerPos = engine::SecondNetworkAdPosition::BottomLeft;
      break;
    case BannerPos::BottomRight:
      AdmobBannerPos = engine::SecondNetworkAdPosition::BottomRight;
      break;
  }
}

// Clears the flag that a click on a rewarded video or its close sets.
void Ads_Manager::Start() { OppenApp_Not_Shown = false; }

// The load state is reset with the view, so the surviving layer's next banner request loads
// afresh.
void Ads_Manager::OnDisable() {
  DestroyBannerAd();
  smallBannerStatus = AdLoadingStatus::NotLoaded;
  isSmallBannerLoaded = false;
}

// --- start of the networks -------------------------------------------------------------------

std::shared_ptr<engine::MediationSdk> Ads_Manager::MediationNet() const {
  // Null until InitializeMaxlovin has run, even with a network installed. Callers test for null,
  // so an early load or registration does nothing.
  return started_ ? engine::AdNetworks::Mediation() : nullptr;
}

std::shared_ptr<engine::SecondNetworkSdk> Ads_Manager::SecondNet() const {
  return started_ ? engine::AdNetworks::SecondNetwork() : nullptr;
}

void Ads_Manager::InitializeMaxlovin() {
  // At least 1: a remote value of 0 or below becomes 1.
  TempCounte = std::max(1, RemoteConfigurationSetting::AppOnenAdCounter);
  // Must come before MediationNet, which returns null while this is false.
  started_ = true;
  auto sdk = MediationNet();
  if (sdk) sdk->SetHasUserConsent(true);
  Log::Info("Initial Max AppLovin");
  if (sdk) {
    sdk->SetInvokeEventsOnMainThread(true);
    engine::Handle<Ads_Manager> self(this);
    // Added before InitializeSdk, so a ready report can't arrive without a handler.
    sdk->AddInitializedHandler([self] {
      if (Ads_Manager* layer = self.Get()) layer->MediationReady();
    });
    sdk->SetSdkKey(MaxSdkKey);
    sdk->InitializeSdk();
  } else {
    Log::Warning("Ads: no mediation network installed; its ads stay off");
  }
  // Runs even when no mediation network is installed; the second network doesn't depend on it.
  InitializeAdmob();
}

void Ads_Manager::InitializeAdmob() {
  auto sdk = SecondNet();
  if (!sdk) {
    Log::Warning("TQ >> no second network installed; its ads stay off");
    return;
  }
  sdk->SetInvokeEventsOnMainThread(true);
  engine::Handle<Ads_Manager> self(this);
  sdk->Initialize([self](const engine::InitializationStatus& status) {
    if (Ads_Manager* layer = self.Get()) layer->SecondNetworkReady(status);
  });
}

// Banners and app-open ads have a flag that gives them to the second network; those formats are
// skipped here and loaded from MediationAdapterConsent instead. The medium banner, interstitials
// and rewarded videos start here regardless of the flags.
void Ads_Manager::MediationReady() {
  Log::Info("InitSuccess");
  InitializeSmallBanner();
  if (!isAdmobBanner && isDoubleBannerBanner) InitializeSmallBanner2();
  if (!isAdmobAppOpen) InitializeAppOppen();
  InitializeMediumBanner();
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

// The report alone loads nothing: loads start only for an adapter that is ready and whose name
// MediationAdapterConsent accepts.
void Ads_Manager::SecondNetworkReady(const engine::InitializationStatus& status) {
  Log::Info("TQ >> Admob:Initialized");
  for (const engine::AdapterStatus& adapter : status) {
    if (adapter.state != engine::AdapterState::Ready) {
      Log::Info("TQ >> Adapter: " + adapter.description + " not ready.Name=" + adapter.name);
    } else {
      Log::Info("TQ >> Adapter: " + adapter.name + " is initialized.");
      MediationAdapterConsent(adapter.name);
    }
  }
}

void Ads_Manager::MediationAdapterConsent(const std::string& AdapterClassname) {
  // A substring match, so any prefix or suffix around "MobileAds" is accepted; every other adapter
  // returns before the flags are set.
  if (AdapterClassname.find("MobileAds") == std::string::npos) return;
  Log::Info("TQ >> Admob consent is send");
  isAdmobInitialized = true;
  isAdmobBannerInitialized = true;
  if (isAdmobBanner) LoadAdmobSmallBanner();
  if (isAdmobAppOpen) LoadAdmobAppOpenAd();
  LoadAdmobInterstitial();
}

// The handler is a plain function pointer, so it can't capture the layer; it gets the layer as an
// argument once the handle resolves. Each call adds a handler, so a format should be set up once.
void Ads_Manager::Register(MediationAdFormat format, MediationEventKind kind,
                           void (*handler)(Ads_Manager&, const MediationEvent&)) {
  auto sdk = MediationNet();
  if (!sdk) return;
  engine::Handle<Ads_Manager> self(this);
  sdk->AddHandler(format, kind, [self, handler](const MediationEvent& e) {
    if (Ads_Manager* layer = self.Get()) handler(*layer, e);
  });
}

void Ads_Manager::RegisterRevenue(MediationAdFormat format) {
  Register(format, MediationEventKind::RevenuePaid,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnAdRevenuePaidEvent(e.adUnitId, e.adInfo); });
}

// --- rewarded video --------------------------------------------------------------------------

void Ads_Manager::InitializeRewardedAds() {
  Log::Info("Initial Reward AppLovin");
  using K = MediationEventKind;
  const auto f = MediationAdFormat::Rewarded;
  Register(f, K::Loaded,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnRewardedAdLoadedEvent(e.adUnitId, e.adInfo); });
  Register(f, K::LoadFailed,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnRewardedAdFailedEvent(e.adUnitId, e.error); });
  Register(f, K::DisplayFailed, [](Ads_Manager& a, const MediationEvent& e) {
    a.OnRewardedAdFailedToDisplayEvent(e.adUnitId, e.error, e.adInfo);
  });
  Register(f, K::Clicked,
           [](Ads_Manager& a, const MediationEvent& e) { a.OnRewardedAdClickedEvent(e.adUnitId, e.adInfo); });
  Register(f, K::Hidden, [](Ads_Manager& a, const MediationEvent& e) {
    a.OnRewardedAdDismissedEvent(e.adUnitId, e.adInfo);
  });
  Register(f, K::ReceivedReward, [](Ads_Manager& a, const MediationEvent& e) {
    a.OnRewardedAdReceivedRewardEvent(e.adUnitId, e.reward, e.adInfo);
  });
  RegisterRevenue(f);
  // Loaded after the handlers are in place, so the outcome of this first load is seen.
  LoadRewardedVideo();
}

void Ads_Manager::LoadRewardedVideo() {
  // Offline, nothing is loaded and no retry is scheduled here. A later online ShowRewardedVideo
  // that finds no ready video loads again.
  if (!Online()) return;
  Log::Info("Load Reward AppLovin");
  if (auto sdk = MediationNet()) sdk->LoadAd(MediationAdFormat::Rewarded, LovinRewarded);
}

void Ads_Manager::ShowRewardedVideo(RewardUserDelegate _delegate) {
  // Kept for refused requests too, unlike NotifyReward, which is set only when a video is about to
  // show.
  lastRequest_ = _delegate;
  // A closed video's reward may still come, but not past the next request. (A video still on
  // screen keeps its callback: the game is paused under it, and its report decides.)
  if (rewardClosedAt >= 0) {
    NotifyReward = {};
    rewardClosedAt = -1;
  }
  if (!Online()) {
    EnableNoAdLoaded();
    return;
  }
  Log::Info("Reward AppLovin Show Call");
  auto sdk = MediationNet();
  if (sdk && sdk->IsAdReady(MediationAdFormat::Rewarded, LovinRewarded)) {
    Log::Info("Reward AppLovin Will Display");
    // Stored before ShowAd, so a report raised during that call already finds its callback.
    NotifyReward = _delegate;
    rewardClosedAt = -1;
    sdk->ShowAd(MediationAdFormat::Rewarded, LovinRewarded);
  } else {
    Log::Info("Reward AppLovin Not Loaded");
    EnableNoAdLoaded();
    // Nothing is shown for this request even if the load succeeds; the video serves a later one.
    LoadRewardedVideo();
  }
}

void Ads_Manager::OnRewardedAdLoadedEvent(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("Rewarded ad loaded");
  // The next failure starts again from the shortest delay.
  rewardedRetryAttempt = 0;
}

void Ads_Manager::OnRewardedAdFailedEvent(const std::string&, const engine::MediationErrorInfo& errorInfo) {
  if (rewardedRetryAttempt < 1000) ++rewardedRetryAttempt;  // the delay is capped long before
  // The counter is raised first, so the waits are 2, 4, 8, 16, 32 and 64 seconds, then 64 for each
  // further failure.
  const float delay = static_cast<float>(1 << std::min(6, rewardedRetryAttempt));
  Log::Info("Rewarded ad failed to load with error code: " +
            std::string(engine::MediationErrorCodeName(errorInfo.code)));
  Invoke(kLoadRewardedVideo, delay);
}

void Ads_Manager::OnRewardedAdFailedToDisplayEvent(const std::string&,
                                                   const engine::MediationErrorInfo& errorInfo,
                                                   const engine::MediationAdInfo&) {
  Log::Info("Rewarded ad failed to display with error code: " +
            std::string(engine::MediationErrorCodeName(errorInfo.code)));
  NotifyReward = {};  // that video never played: a stray reward report for it grants nothing
  // Loads at once; only failed loads go through the growing delay.
  LoadRewardedVideo();
}

void Ads_Manager::OnRewardedAdClickedEvent(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("Rewarded ad clicked");
  OppenApp_Not_Shown = true;
}

void Ads_Manager::OnRewardedAdDismissedEvent(const std::string&, const engine::MediationAdInfo&) {
  Log::Info("Rewarded ad dismissed");
  OppenApp_Not_Shown = true;
  // Marked only while a callback is pending. If the reward came before the close, NotifyReward is
  // already empty and no wait starts. Real time is used because game time may be paused under the
  // video.
  if (NotifyReward.method || NotifyReward.bound) rewardClosedAt = world().time().realtimeSinceStartup;
  LoadRewardedVideo();
}

void Ads_Manager::OnRewardedAdReceivedRewardEvent(const std::string&, const engine::MediationReward&,
                                                  const engine::MediationAdInfo&) {
  Log::Info("Rewarded ad received reward");
  // Reads the close time and clears it in one step, so this report ends the wait whatever follows.
  // -1 means no close was recorded, and the age check is then skipped.
  const double closedAt = std::exchange(rewardClosedAt, -1);
  if (closedAt >= 0 && world().time().realtimeSinceStartup - closedAt > kRewardAfterCloseSeconds) {
    NotifyReward = {};
    Log::Info("Rewarded ad reward came too long after the close; nothing granted");
  }
  // A stray report: nothing is pending, and the game's time scale stays as it is.
  if (!NotifyReward.method && !NotifyReward.bound) return;
  // Set before the callback runs, so a time scale chosen by the callback stays.
  world().SetTimeScale(1.f);
  // Taken before it runs, so one video grants once, whatever further reports arrive.
  const RewardUserDelegate grant = std::exchange(NotifyReward, {});
  // The result is ignored: if the target is gone, the reward is lost, though the time scale has
  // been restored.
  grant();
}

// Asking again while the notice is up restarts its full second. Shown at 0 s and again at 0.6 s,
// it hides at 1.6 s, because the hide pending for 1.0 s is cancelled first.
void Ads_Manager::EnableNoAdLoaded() {
  engine::GameObject* notice = NoAdLoaded.Get();
  if (notice && notice->activeSelf()) {
    CancelInvoke(kDisanleNoAd);
    notice->SetActive(false);
  }
  if (notice) notice->SetActive(true);
  Invoke(kDisanleNoAd, 1.0f);
}

void Ads_Manager::DisanleNoAd() {
  if (engine::GameObject* notice = NoAdLoaded.Get()) notice->SetActive(false);
  // Also drops a pending hide when this is called directly, so it can't cut short a notice shown
  // later.
  CancelInvoke(kDisanleNoAd);
}

// --- revenue -------------------------------------------------------------------------------

void Ads_Manager::OnAdRevenuePaidEvent(const std::string&, const engine::MediationAdInfo& impressionData) {
  // One paid impression is reported twice with the same amount: as an analytics event and as an
  // attribution record. The network name is the source that filled the ad; the mediation layer is
  // named separately in both.
  const double revenue = impressionData.revenue;
  engine::Analytics::LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                {"ad_source", impressionData.networkName},
                                                {"ad_unit_name", impressionData.adUnitIdentifier},
                                                {"ad_format", impressionData.adFormat},
                                                {"value", revenue},
                                                {"currency", std::string("USD")}});
  engine::AdRevenueRecord record;
  record.network = impressionData.networkName;
  record.mediation = kMediationKind;
  record.revenue = revenue;
  record.currency = "USD";
  record.extra = {{"ad_unit", impressionData.adUnitIdentifier}, {"ad_type", impressionData.adFormat}};
  engine::Attribution::LogAdRevenue(record);
}
