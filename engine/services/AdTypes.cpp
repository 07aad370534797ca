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

}  // namespace engine
