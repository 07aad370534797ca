#include "engine/platform/DataDir.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppDirName = "brainrot-town";

std::optional<fs::path> AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  fs::path p(value);
  if (!p.is_absolute()) return std::nullopt;  // Relative values are invalid for XDG; ignore them.
  return p;
}

fs::path DefaultDir() {
  if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / kAppDirName;
  if (auto home = AbsoluteEnv("HOME")) return *home / ".local" / "share" / kAppDirName;
  Log::Warning("DataDir: neither XDG_DATA_HOME nor HOME is set; using the current directory");
  return fs::path(kAppDirName);
}

}  // namespace

std::string DataDir::Resolve(std::optional<std::string> override) {
  const fs::path dir = (override && !override->empty()) ? fs::path(*override) : DefaultDir();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    Log::Error(fmt::format("DataDir: cannot create {}: {}", dir.string(),
                           ec ? ec.message() : std::string("not a directory")));
  }
  return dir.string();
}

std::string DataDir::PrefsPath(const std::string& dataDir) {
  return (fs::path(dataDir) / "prefs.json").string();
}

}  // namespace engine
