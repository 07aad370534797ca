#include "engine/services/AdSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/detail/JsonLimits.h"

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
    Log::Error("Ad settings " + path + " cannot be opened (" + ErrnoText(errno) +
               "); using the built-in values");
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
  // Checked before reading (a sparse file of a gigabyte costs nothing to make) and while
  // reading (it may grow).
  const std::string tooLarge =
      "is too large (more than " + std::to_string(JsonLimits::kMaxFileBytes) + " bytes)";
  if (static_cast<std::uintmax_t>(st.st_size) > JsonLimits::kMaxFileBytes) return refuse(tooLarge);
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return refuse("cannot be read (" + ErrnoText(errno) + ")");
    }
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > JsonLimits::kMaxFileBytes) return refuse(tooLarge);
  }
  ::close(fd);
  return ReadResult::Ok;
}
// The parser refuses the whole text at a number too large for a double ("fillRate": 1e400).
// Each such number becomes the largest double of its sign, which the range checks then
// refuse for its own entry.
std::string ClampHugeNumbers(std::string text) {
  std::string out;
  size_t copied = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) continue;
    size_t end = i;
    while (end < text.size() && std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos)
      ++end;
    const std::string token = text.substr(i, end - i);
    errno = 0;
    char* parsed = nullptr;
    const double v = std::strtod(token.c_str(), &parsed);
    if (errno == ERANGE && std::isinf(v) && parsed == token.c_str() + token.size()) {
      out.append(text, copied, i - copied);
      out += v < 0 ? "-1.7976931348623157e308" : "1.7976931348623157e308";
      copied = end;
    }
    i = end - 1;
  }
  if (copied == 0) return text;
  out.append(text, copied, std::string::npos);
  return out;
}
}  // namespace

std::optional<AdSettings> AdSettings::LoadFile(const std::string& path) {
  std::string text;
  const ReadResult read = ReadRegularFile(path, text);
  if (read == ReadResult::Missing) return std::nullopt;
  AdSettings s;
  if (read == ReadResult::Refused) return s;
  if (JsonLimits::NestedDeeperThan(text)) {
    Log::Error("Ad settings " + path + " is nested too deep (more than " +
               std::to_string(JsonLimits::kMaxDepth) + " levels); using the built-in values");
    return s;
  }
  nlohmann::json j = nlohmann::json::parse(ClampHugeNumbers(std::move(text)), nullptr, false);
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
