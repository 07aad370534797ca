#include "engine/services/AdTypes.h"

namespace engine {

std::string_view MediationAdFormatName(MediationAdFormat format) {
  switch (format) {
    case MediationAdFormat::Banner:
      return "BANNER";
    case MediationAdFormat::MRec:
      return "MREC";
    case MediationAdFormat::Interstitial:
      return "INTER";
    case MediationAdFormat::Rewarded:
      return "REWARDED";
    case MediationAdFormat::AppOpen:
      return "APPOPEN";
  }
  return "UNKNOWN";
}

std::string_view MediationEventKindName(MediationEventKind kind) {
  switch (kind) {
    case MediationEventKind::Loaded:
      return "Loaded";
    case MediationEventKind::LoadFailed:
      return "LoadFailed";
    case MediationEventKind::DisplayFailed:
      return "DisplayFailed";
    case MediationEventKind::Hidden:
      return "Hidden";
    case MediationEventKind::Clicked:
      return "Clicked";
    case MediationEventKind::ReceivedReward:
      return "ReceivedReward";
    case MediationEventKind::RevenuePaid:
      return "RevenuePaid";
  }
  return "Unknown";
}

std::string_view MediationErrorCodeName(MediationErrorCode code) {
  switch (code) {
    case MediationErrorCode::Unspecified:
      return "Unspecified";
    case MediationErrorCode::NoFill:
      return "NoFill";
    case MediationErrorCode::AdLoadFailed:
      return "AdLoadFailed";
    case MediationErrorCode::NetworkError:
      return "NetworkError";
    case MediationErrorCode::NetworkTimeout:
      return "NetworkTimeout";
    case MediationErrorCode::NoNetwork:
      return "NoNetwork";
    case MediationErrorCode::FullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
    case MediationErrorCode::FullscreenAdNotReady:
      return "FullscreenAdNotReady";
    case MediationErrorCode::InvalidAdUnitId:
      return "InvalidAdUnitId";
  }
  return "Unspecified";
}

std::string_view SecondNetworkEventName(SecondNetworkEvent event) {
  switch (event) {
    case SecondNetworkEvent::Loaded:
      return "Loaded";
    case SecondNetworkEvent::LoadFailed:
      return "LoadFailed";
    case SecondNetworkEvent::Impression:
      return "Impression";
    case SecondNetworkEvent::Clicked:
      return "Clicked";
    case SecondNetworkEvent::Opened:
      return "Opened";
    case SecondNetworkEvent::Closed:
      return "Closed";
    case SecondNetworkEvent::FailedToShow:
      return "FailedToShow";
    case SecondNetworkEvent::Paid:
      return "Paid";
  }
  return "Unknown";
}

void Fire(const SecondNetworkAdEvents& events, SecondNetworkEvent event, const std::string& message,
          int64_t valueMicros, const std::string& currencyCode) {
  switch (event) {
    case SecondNetworkEvent::Loaded:
      if (events.loaded) events.loaded();
      break;
    case SecondNetworkEvent::LoadFailed:
      if (events.loadFailed) events.loadFailed(message);
      break;
    case SecondNetworkEvent::Impression:
      if (events.impression) events.impression();
      break;
    case SecondNetworkEvent::Clicked:
      if (events.clicked) events.clicked();
      break;
    case SecondNetworkEvent::Opened:
      if (events.opened) events.opened();
      break;
    case SecondNetworkEvent::Closed:
      if (events.closed) events.closed();
      break;
    case SecondNetworkEvent::FailedToShow:
      if (events.failedToShow) events.failedToShow(message);
      break;
    case SecondNetworkEvent::Paid:
      if (events.paid) events.paid(valueMicros, currencyCode);
      break;
  }
}

}  // namespace engine
