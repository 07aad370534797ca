#pragma once
// The persistent ad layer over the two ad networks: the first one made is kept for the whole
// run, a later copy removes itself. Components look it up by type and test it before each use.
// Every network report is handled on the main thread (the SDKs' main-thread option is switched
// on before each is started). A reward callback names a grant method of a component by its
// method constant and holds the component weakly, so a callback outliving its scene calls
// nothing.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Method.h"
#include "engine/services/AdTypes.h"

namespace engine {
class GameObject;
class MediationSdk;
class SecondNetworkSdk;
// The second network's ad objects, held by the banner, interstitial and app-open formats.
class SecondNetworkBannerView;
class SecondNetworkFullScreenAd;
}  // namespace engine

class Ads_Manager : public engine::Behaviour {
 public:
  enum class AdType { NoAds = 0, Ads = 1 };
  enum class AdLoadingStatus { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
  enum class BannerSize { Small = 0, Smart = 1, LeaderBoard = 2, Adaptive = 3 };
  enum class BannerPos { Top = 0, TopLeft = 1, TopRight = 2, Bottom = 3, BottomLeft = 4, BottomRight = 5 };

  // The second network's identifiers.
  struct AdmobId {
    std::string ADMOB_APP_ID;
    std::string ADMOB_BANNER_AD_ID;
    std::string ADMOB_INTERTITIAL_AD_ID;
    std::string ADMOB_AppOpen_AD_ID;
  };

  struct RewardUserDelegate {
    RewardUserDelegate() = default;
    RewardUserDelegate(engine::Handle<engine::Behaviour> grantTarget, const engine::MethodRef* grantMethod)
        : target(grantTarget), method(grantMethod) {}
    engine::Handle<engine::Behaviour> target;
    const engine::MethodRef* method = nullptr;
    // A grant that takes what its own press chose (the pressed item's id); runs in place of
    // `method`. Made by WithArgument.
    std::function<void(engine::Behaviour&)> bound;
    // Calls the grant when its component still exists; false otherwise.
    bool operator()() const;
    explicit operator bool() const { return target && (method || bound); }

    // A callback that calls `grant(argument)` on `target`, with the argument of this press.
    template <auto Grant, class T, class A>
    static RewardUserDelegate WithArgument(T* target, A argument) {
      RewardUserDelegate d;
      d.target = target;
      d.bound = [argument](engine::Behaviour& b) { (static_cast<T&>(b).*Grant)(argument); };
      return d;
    }
  };

  // Settings (scene data). Unit identifiers and the key come from engine::AdSettings.
  Ads_Manager();
  bool isShowBanner = false;
  bool isDoubleBannerBanner = false;
  std::string MaxSdkKey;
  std::string LovinBanner, LovinBanner2, LovinMRec, LovinInterstitial, LovinRewarded, LovinAppOpen;
  engine::MediationBannerPosition _BannerPosition = engine::MediationBannerPosition::TopCenter;
  engine::MediationBannerPosition _BannerPosition2 = engine::MediationBannerPosition::TopCenter;
  engine::MediationBannerPosition _MRecPosition = engine::MediationBannerPosition::BottomLeft;
  engine::Handle<engine::GameObject> NoAdLoaded;
  bool isAdmobBanner = false;
  bool isAdmobAppOpen = false;
  BannerPos _AdmobBannerPos = BannerPos::Top;
  BannerSize _AdmobBannerSize = BannerSize::Small;
  AdmobId ADMOB_ID;

  // Statics.
  static inline engine::Handle<Ads_Manager> instance;
  static inline bool OppenApp_Not_Shown = false;
  static RewardUserDelegate NotifyReward;
  // A network may report the reward just after the video's close; a report later than this
  // (seconds of real time after the close) is stray and grants nothing.
  static constexpr double kRewardAfterCloseSeconds = 5.0;
  // Real time of the close of the video whose callback is pending; negative while none closed.
  static inline double rewardClosedAt = -1;
  // Far in the past, so the first app-open pacing check of a run passes.
  static inline std::chrono::system_clock::time_point TimeForAppOpenAds{};
  static inline bool firstOpen = true;
  static inline AdType adsStatus = AdType::NoAds;
  static inline AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
  static inline bool isSmallBannerLoaded = false;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  // App-open pacing on regaining focus.
  void OnApplicationFocus(bool focus) override;
  engine::MethodList Methods() const override;

  // The UTC clock of the app-open pacing; tests put their own in (empty: the system clock).
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  static void SetClock(Clock clock);
  static std::chrono::system_clock::time_point UtcNow();

  // Start-up.
  void InitializeMaxlovin();
  void InitializeAdmob();
  void MediationAdapterConsent(const std::string& AdapterClassname);
  engine::AdRequest CreateAdRequest() const { return {}; }

  // Rewarded video.
  void ShowRewardedVideo(RewardUserDelegate _delegate);
  void LoadRewardedVideo();
  void InitializeRewardedAds();
  void EnableNoAdLoaded();
  void DisanleNoAd();
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const engine::MediationErrorInfo& errorInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                        const engine::MediationErrorInfo& errorInfo,
                                        const engine::MediationAdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::MediationReward& reward,
                                       const engine::MediationAdInfo& adInfo);

  // Revenue of every mediation format.
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::MediationAdInfo& impressionData);

  static constexpr engine::Method<Ads_Manager> kLoadRewardedVideo =
      engine::Bind<&Ads_Manager::LoadRewardedVideo>("LoadRewardedVideo");
  static constexpr engine::Method<Ads_Manager> kDisanleNoAd =
      engine::Bind<&Ads_Manager::DisanleNoAd>("DisanleNoAd");

  // Interstitials: the mediation network's and the second network's.
  void ShowInterstitial();
  void LoadInterstitial();
  void InitializeInterstitialAds();
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const engine::MediationErrorInfo& errorInfo);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId,
                                        const engine::MediationErrorInfo& errorInfo,
                                        const engine::MediationAdInfo& adInfo);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void OnInterstitialAdClickedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void ShowAdmobInterstitial();
  void LoadAdmobInterstitial();
  void LoadInterAd(const std::string& ID);
  void DestroyInterstitialAd();
  static constexpr engine::Method<Ads_Manager> kLoadInterstitial =
      engine::Bind<&Ads_Manager::LoadInterstitial>("LoadInterstitial");

  // Banners and the medium rectangle.
  void InitializeSmallBanner();
  void LoadSmallBanner();
  void ShowSmallBanner();
  void HideSmallBanner();
  void InitializeSmallBanner2();
  void LoadSmallBanner2();
  void ShowSmallBanner2();
  void HideSmallBanner2();
  void InitializeMediumBanner();
  void LoadMediumBanner();
  void ShowMediumBanner();
  void ResetMediumBannerPos(engine::MediationBannerPosition pos);
  void HideMediumBanner();
  void LoadAdmobSmallBanner();
  void LoadAdmobBannerAd(const std::string& ID);
  void ShowAdmobSmallBanner();
  void HideAdmobSmallBanner();
  void DestroyBannerAd();
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void OnBannerAdFailedEvent(const std::string& adUnitId, const engine::MediationErrorInfo& errorInfo);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void OnBannerAdLoadedEvent2(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void OnBannerAdFailedEvent2(const std::string& adUnitId, const engine::MediationErrorInfo& errorInfo);
  void OnBannerAdClickedEvent2(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void OnMRecAdLoadedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void OnMRecAdFailedEvent(const std::string& adUnitId, const engine::MediationErrorInfo& errorInfo);
  void OnMRecAdClickedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);

  // App-open ads.
  bool isDealayCompleteForAppOpenAds();
  void setTime1ForAds();
  void InitializeAppOppen();
  void LoadAppOpen();
  void ShowAppOpen();
  void OnAppOpenLoadedEvent(const std::string& LovinAppOpen, const engine::MediationAdInfo& adInfo);
  void OnAppOpenDismissedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void OnAppOpenClickedEvent(const std::string& adUnitId, const engine::MediationAdInfo& adInfo);
  void LoadAdmobAppOpenAd();
  void LoadAdmobOpenAd(const std::string& ID);
  void DestroyAppOpenAd(int Counter);
  bool IsAppOpenAdAvailable(int Counter) const;
  void ShowAdmobAppOpenAd();

  // Read-outs for the other formats and for tests.
  bool admobInitialized() const { return isAdmobInitialized; }
  bool admobBannerInitialized() const { return isAdmobBannerInitialized; }
  int appOpenPoolSize() const { return TempCounte; }
  int rewardedRetries() const { return rewardedRetryAttempt; }
  int interstitialRetries() const { return interstitialRetryAttempt; }
  bool bannerLoaded() const { return isBannerShowing; }
  bool banner2Loaded() const { return isBanner2Showing; }
  bool mrecLoaded() const { return isMRecShowing; }
  bool hasAdmobBannerView() const { return banner != nullptr; }
  const std::shared_ptr<engine::SecondNetworkFullScreenAd>& admobInterstitial() const {
    return interstitialAd;
  }
  const std::vector<std::shared_ptr<engine::SecondNetworkFullScreenAd>>& appOpenPool() const {
    return appOpenAd;
  }
  engine::SecondNetworkAdPosition admobBannerPosition() const { return AdmobBannerPos; }
  std::optional<engine::SecondNetworkAdSize> admobBannerSize() const { return bannerSize; }
  // The callback of the latest request, shown or not (the reward buttons' tests read it).
  const RewardUserDelegate& pendingReward() const { return lastRequest_; }

 private:
  // Both networks' online tests select the same states: carrier data or a local network.
  static bool Online();
  // The networks, once InitializeMaxlovin has started them (it runs only after the player's
  // consent); none before, so nothing reaches a network earlier.
  std::shared_ptr<engine::MediationSdk> MediationNet() const;
  std::shared_ptr<engine::SecondNetworkSdk> SecondNet() const;
  bool started_ = false;
  void MediationReady();
  void SecondNetworkReady(const engine::InitializationStatus& status);
  void Register(engine::MediationAdFormat format, engine::MediationEventKind kind,
                void (*handler)(Ads_Manager&, const engine::MediationEvent&));
  void RegisterRevenue(engine::MediationAdFormat format);
  void OnAdmobInterstitialLoaded(std::shared_ptr<engine::SecondNetworkFullScreenAd> ad,
                                 const std::optional<std::string>& error);
  void OnAdmobAppOpenLoaded(std::shared_ptr<engine::SecondNetworkFullScreenAd> ad,
                            const std::optional<std::string>& error);
  void OnAdmobAppOpenClosed();

  bool isBannerShowing = false, isBanner2Showing = false, isMRecShowing = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  engine::SecondNetworkAdPosition AdmobBannerPos = engine::SecondNetworkAdPosition::Top;
  std::optional<engine::SecondNetworkAdSize> bannerSize;
  bool isAdmobInitialized = false, isAdmobBannerInitialized = false;
  std::shared_ptr<engine::SecondNetworkBannerView> banner;
  std::shared_ptr<engine::SecondNetworkFullScreenAd> interstitialAd;
  std::vector<std::shared_ptr<engine::SecondNetworkFullScreenAd>> appOpenAd;
  int TempCounte = 0;

  RewardUserDelegate lastRequest_;
};
