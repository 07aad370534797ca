#include "engine/services/AdSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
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

enum class ReadResult { Ok, Missing, Refused };

// Reads a regular file whole. Opened without blocking and checked on the open descriptor, so
// a folder, a FIFO or a device is refused (never waited on) and a read error is a log line.
ReadResult ReadRegularFile(const std::string& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    Log::Error("Ad settings " + path + " cannot be opened (" + ErrnoText(errno) + "); using the built-in values");
    return ReadResult::Refused;
  }
  auto refuse = [&](const std::string& why) {
    ::close(fd);
    Log::Error("Ad settings " + path + " " + why + "; using the built-in values");
    return ReadResult::Refused;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return refuse("cannot be read (" + ErrnoText(errno) + ")");
  if (!S_ISREG(st.st_mode)) return refuse("is not a regular file");
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return refuse("cannot be read (" + ErrnoText(errno) + ")");
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadResult::Ok;
}
}  // namespace

std::optional<AdSettings> AdSettings::LoadFile(const std::string& path) {
  std::string text;
  const ReadResult read = ReadRegularFile(path, text);
  if (read == ReadResult::Missing) return std::nullopt;
  AdSettings s;
  if (read == ReadResult::Refused) return s;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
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
