#pragma once
// The ad identifiers (account values of whoever runs the game) and the stand-in networks'
// simulation settings. Built-in values below; a JSON file may replace any of them:
//   {"maxSdkKey": "...", "lovinRewarded": "...", ..., "fillRate": 0.9, "latencySeconds": 0.5}
#include <optional>
#include <string>

namespace engine {

struct AdSettings {
  // Mediation network.
  std::string maxSdkKey = "sim-mediation-sdk-key-0001";
  std::string lovinBanner = "sim-banner-1";
  std::string lovinBanner2 = "sim-banner-2";
  std::string lovinMRec = "sim-mrec-1";
  std::string lovinInterstitial = "sim-interstitial-1";
  std::string lovinRewarded = "sim-rewarded-1";
  std::string lovinAppOpen = "sim-appopen-1";
  // Second network.
  std::string admobAppId = "sim-second-app-0001";
  std::string admobBannerId = "sim-second-banner-1";
  std::string admobInterstitialId = "sim-second-interstitial-1";
  std::string admobAppOpenId = "sim-second-appopen-1";
  // Stand-ins: share of loads that fill (0..1) and seconds (real time) from a call to its report.
  double fillRate = 1.0;
  double latencySeconds = 0.5;

  // The built-in values with the file's entries over them. A missing file gives none; a path
  // that is not a readable regular file (a folder, a FIFO, a device, a read error), a file
  // larger than 16 MiB or nested deeper than 64 levels gives the built-in values with an
  // error line; a malformed file or entry is skipped with a log line (an entry of the wrong
  // type, a fill rate outside 0..1, a negative, non-finite or too large latency; a number too
  // large for a double is out of range like any other).
  static std::optional<AdSettings> LoadFile(const std::string& path);
  // Process-wide settings that the ad layer and the stand-ins read.
  static const AdSettings& Current();
  static void SetCurrent(const AdSettings& settings);
};

}  // namespace engine
