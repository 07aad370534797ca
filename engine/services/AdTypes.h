#pragma once
// Records and codes shared by the two ad SDK interfaces, their stand-ins and the test driver.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class MediationAdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };
enum class MediationEventKind {
  Loaded,
  LoadFailed,
  DisplayFailed,
  Hidden,
  Clicked,
  ReceivedReward,
  RevenuePaid
};

// The network's names of its error codes; the ad layer only writes them into log lines.
enum class MediationErrorCode {
  Unspecified,
  NoFill,
  AdLoadFailed,
  NetworkError,
  NetworkTimeout,
  NoNetwork,
  FullscreenAdAlreadyShowing,
  FullscreenAdNotReady,
  InvalidAdUnitId
};

// Positions of the mediation network's banners and ad views.
enum class MediationBannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

std::string_view MediationAdFormatName(MediationAdFormat format);  // "BANNER", "REWARDED", ...
std::string_view MediationEventKindName(MediationEventKind kind);  // "Loaded", ...
std::string_view MediationErrorCodeName(MediationErrorCode code);  // "NoFill", ...

struct MediationAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string networkName;
  double revenue = 0;
};

struct MediationErrorInfo {
  MediationErrorCode code = MediationErrorCode::Unspecified;
  std::string message;
};

struct MediationReward {
  std::string label;
  int amount = 0;
};

// One report of the mediation network; the fields that do not belong to the kind stay empty.
struct MediationEvent {
  std::string adUnitId;
  MediationAdInfo adInfo;
  MediationErrorInfo error;
  MediationReward reward;
};

// The second network.
enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
  std::string name;
  AdapterState state = AdapterState::NotReady;
  std::string description;
};
// Adapter name to state, in the order the network lists them.
using InitializationStatus = std::vector<AdapterStatus>;

// A request with the SDK's defaults: no keywords, no extras.
struct AdRequest {
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, std::string>> extras;
};

enum class SecondNetworkAdSize { Banner, SmartBanner, Leaderboard, AnchoredAdaptive };
// The second network's positions (its own order, not the mediation network's).
enum class SecondNetworkAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Reports of one second-network ad (banner view, interstitial or app-open ad). The layer sets
// the functions it wants; an SDK raises them through its main-thread delivery.
enum class SecondNetworkEvent { Loaded, LoadFailed, Impression, Clicked, Opened, Closed, FailedToShow, Paid };
struct SecondNetworkAdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> loadFailed;
  std::function<void()> impression;
  std::function<void()> clicked;
  std::function<void()> opened;  // full-screen content opened
  std::function<void()> closed;  // full-screen content closed
  std::function<void(const std::string& message)> failedToShow;
  std::function<void(int64_t valueMicros, const std::string& currencyCode)> paid;
};
std::string_view SecondNetworkEventName(SecondNetworkEvent event);
// Calls the function for `event` when it is set; `message` goes to the two error reports.
void Fire(const SecondNetworkAdEvents& events, SecondNetworkEvent event, const std::string& message = {},
          int64_t valueMicros = 0, const std::string& currencyCode = {});

}  // namespace engine
