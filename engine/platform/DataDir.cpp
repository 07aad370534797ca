#include "engine/platform/DataDir.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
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

DataDir::Place DataDir::Open(std::optional<std::string> override) {
  const fs::path dir = (override && !override->empty()) ? fs::path(*override) : DefaultDir();
  Place place{dir.string(), Problem(dir.string())};
  if (!place.usable())
    Log::Error(fmt::format("Data folder {} {}; nothing is saved this run", place.path, place.problem));
  return place;
}

std::string DataDir::Problem(const std::string& dir) {
  std::error_code ec;
  const auto type = fs::status(dir, ec).type();
  if (type != fs::file_type::not_found && type != fs::file_type::directory && !ec) return "is not a folder";
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) return "cannot be created: " + (ec ? ec.message() : "not a folder");
  // Permission bits do not tell (root writes anywhere, a read-only mount refuses everyone):
  // make a file, write a few bytes through to the disk and remove it. An empty file takes no
  // space, so only the written bytes tell a full disk at the start.
  const std::string probe = (fs::path(dir) / fmt::format(".write-test-{}", ::getpid())).string();
  const auto create = [&] {
    return ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  };
  int fd = create();
  if (fd < 0 && errno == EEXIST) {
    // Left by a run that died with our process id.
    ::unlink(probe.c_str());
    fd = create();
  }
  if (fd < 0) return "cannot be written: " + ErrnoText(errno);
  static constexpr char kBytes[] = "brainrot-town write test\n";
  int err = 0;
  if (::write(fd, kBytes, sizeof kBytes - 1) != static_cast<ssize_t>(sizeof kBytes - 1))
    err = errno != 0 ? errno : ENOSPC;  // a short write is a full disk
  else if (::fsync(fd) != 0)
    err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  ::unlink(probe.c_str());
  if (err != 0) return "cannot be written: " + ErrnoText(err);
  return {};
}

std::string DataDir::PrefsPath(const std::string& dataDir) {
  return (fs::path(dataDir) / "prefs.json").string();
}

}  // namespace engine
