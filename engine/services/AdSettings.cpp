#include "engine/services/AdSettings.h"

#include <cmath>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex gMutex;
AdSettings& Stored() {
  static AdSettings settings;
  return settings;
}

void ReadString(const nlohmann::json& j, const char* key, std::string& out, const std::string& path) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_string()) {
    Log::Warning("Ad settings " + path + ": '" + key + "' is not a string; kept the built-in value");
    return;
  }
  out = it->get<std::string>();
}

void ReadNumber(const nlohmann::json& j, const char* key, double& out, double min, double max,
                const std::string& path) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < min ||
      it->get<double>() > max) {
    Log::Warning("Ad settings " + path + ": '" + key + "' is not a number in range; kept the built-in value");
    return;
  }
  out = it->get<double>();
}
}  // namespace

std::optional<AdSettings> AdSettings::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  AdSettings s;
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("Ad settings " + path + " is not a JSON object; using the built-in values");
    return s;
  }
  ReadString(j, "maxSdkKey", s.maxSdkKey, path);
  ReadString(j, "lovinBanner", s.lovinBanner, path);
  ReadString(j, "lovinBanner2", s.lovinBanner2, path);
  ReadString(j, "lovinMRec", s.lovinMRec, path);
  ReadString(j, "lovinInterstitial", s.lovinInterstitial, path);
  ReadString(j, "lovinRewarded", s.lovinRewarded, path);
  ReadString(j, "lovinAppOpen", s.lovinAppOpen, path);
  ReadString(j, "admobAppId", s.admobAppId, path);
  ReadString(j, "admobBannerId", s.admobBannerId, path);
  ReadString(j, "admobInterstitialId", s.admobInterstitialId, path);
  ReadString(j, "admobAppOpenId", s.admobAppOpenId, path);
  ReadNumber(j, "fillRate", s.fillRate, 0.0, 1.0, path);
  ReadNumber(j, "latencySeconds", s.latencySeconds, 0.0, 3600.0, path);
  return s;
}

const AdSettings& AdSettings::Current() {
  std::lock_guard lock(gMutex);
  return Stored();
}

void AdSettings::SetCurrent(const AdSettings& settings) {
  std::lock_guard lock(gMutex);
  Stored() = settings;
}

}  // namespace engine
