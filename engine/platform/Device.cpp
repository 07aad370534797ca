/*
 * Keeps the process-wide device settings in one State and opens web pages through xdg-open.
 * Setters store into atomics that the getters load, so a value holds until it is set again. A page
 * request is checked by IsAllowedURL, recorded under urlMutex, and then either logged in headless
 * mode or handed to Launch, which starts the helper process and leaves a detached thread to wait
 * for it.
 */
#include "engine/platform/Device.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

constexpr size_t kMaxUrlLength = 4096;

struct State {
  std::atomic<Device::Reachability> reachability{Device::Reachability::ViaLocalNetwork};
  // -1 stands for no override; 0 and up replace the measured value, so 0 can be pinned too.
  std::atomic<int> memoryOverrideMB{-1};
  std::atomic<int> screenWidth{1280};
  std::atomic<int> screenHeight{720};
  std::atomic<Device::ScreenOrientation> orientation{Device::ScreenOrientation::LandscapeLeft};
  std::atomic<int> sleepTimeout{Device::SystemSetting};
  std::atomic<bool> headless{false};
  std::atomic<bool> quit{false};
  std::mutex urlMutex;
  std::vector<std::string> openedUrls;
};

State& GetState() {
  static State state;
  return state;
}

int ReadMemInfoMB() {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    long long kb = 0;
    if (fields >> name >> kb && name == "MemTotal:") {
      if (kb < 0) break;
      // The figure in /proc/meminfo is in kB, so 16384000 gives 16000 MB; a result too large for
      // int is held at INT_MAX.
      const long long mb = kb / 1024;
      return mb > INT_MAX ? INT_MAX : static_cast<int>(mb);
    }
  }
  Log::Warning("Device: could not read MemTotal from /proc/meminfo");
  return 0;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Makes refused text fit on one log line: at most 200 bytes, with control and non-ASCII bytes,
// newlines included, shown as '?'. A two-byte UTF-8 letter becomes two of them.
std::string Printable(std::string_view s) {
  std::string out(s.substr(0, 200));
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f) c = '?';
  }
  return out;
}

void Launch(const std::string& url) {
  std::string program = "xdg-open";
  std::string arg = url;
  // argv wants pointers to mutable chars, which is why program and arg are local strings, and the
  // list must end with nullptr. The URL is an argument of its own, so a character such as & keeps
  // its plain meaning.
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself rather than reporting through errno, so rc is
  // what gets turned into text.
  if (rc != 0) {
    Log::Warning(fmt::format("OpenURL: no browser could be started for {} (xdg-open: {})", url,
                             ErrnoText(rc)));
    return;
  }
  // Reap the child off the main thread so it never lingers as a zombie. xdg-open fails when
  // the system has no browser or desktop to hand the page to.
  std::thread([pid, url] {
    int status = 0;
    // EINTR means a signal cut the wait short and says nothing about the child, so the wait starts
    // again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      Log::Warning(fmt::format("OpenURL: no browser could be started for {} (xdg-open exited with {})", url,
                               WEXITSTATUS(status)));
    else if (!WIFEXITED(status))
      Log::Warning(fmt::format("OpenURL: no browser could be started for {} (xdg-open ended by signal {})", url,
                               WIFSIGNALED(status) ? WTERMSIG(status) : 0));
  }).detach();
}

}  // namespace

Device::Reachability Device::InternetReachability() { return GetState().reachability.load(); }
void Device::SetInternetReachability(Reachability r) { GetState().reachability.store(r); }

int Device::SystemMemoryMB() {
  const int overridden = GetState().memoryOverrideMB.load();
  if (overridden >= 0) return overridden;
  // Measured on the first call that finds no override, then kept for the life of the process, even
  // if the read failed and gave 0.
  static const int measured = ReadMemInfoMB();
  return measured;
}

void Device::SetSystemMemoryMB(int mb) {
  // A negative value would read back as no override, so it is refused; ResetForTests is what
  // removes an override.
  if (mb < 0) {
    Log::Warning(fmt::format("Device: ignored negative system memory {}", mb));
    return;
  }
  GetState().memoryOverrideMB.store(mb);
}

int Device::ScreenWidth() { return GetState().screenWidth.load(); }
int Device::ScreenHeight() { return GetState().screenHeight.load(); }

void Device::SetScreenSize(int width, int height) {
  // Both sizes are checked before either is stored, so a refused call such as 800x0 leaves the old
  // pair in place.
  if (width <= 0 || height <= 0) {
    Log::Warning(fmt::format("Device: ignored screen size {}x{}", width, height));
    return;
  }
  GetState().screenWidth.store(width);
  GetState().screenHeight.store(height);
}

Device::ScreenOrientation Device::Orientation() { return GetState().orientation.load(); }
void Device::SetOrientation(ScreenOrientation o) { GetState().orientation.store(o); }
int Device::SleepTimeout() { return GetState().sleepTimeout.load(); }
void Device::SetSleepTimeout(int seconds) { GetState().sleepTimeout.store(seconds); }

bool Device::IsAllowedURL(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  size_t schemeLength = 0;
  if (StartsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else if (StartsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else {
    return false;
  }
  if (url.size() == schemeLength) return false;  // No host.
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;  // Space, control or non-ASCII byte.
  }
  return true;
}

void Device::OpenURL(std::string_view url) {
  if (!IsAllowedURL(url)) {
    Log::Error(fmt::format("OpenURL: refused '{}'", Printable(url)));
    return;
  }
  State& s = GetState();
  {
    // The lock covers just the list and is released before any logging or process start. Recording
    // comes before the headless check, so OpenedUrls sees accepted URLs in both modes.
    std::lock_guard lock(s.urlMutex);
    s.openedUrls.emplace_back(url);
  }
  if (s.headless.load()) {
    Log::Info(fmt::format("OpenURL: {}", url));
    return;
  }
  Launch(std::string(url));
}

void Device::SetHeadless(bool headless) { GetState().headless.store(headless); }
bool Device::Headless() { return GetState().headless.load(); }

void Device::Quit() { GetState().quit.store(true); }
bool Device::QuitRequested() { return GetState().quit.load(); }
void Device::ResetQuit() { GetState().quit.store(false); }

std::string Device::ApplicationVersion() { return BRAINROT_VERSION; }

const std::vector<std::string>& Device::OpenedUrls() { return GetState().openedUrls; }

void Device::ResetForTests() {
  State& s = GetState();
  s.reachability.store(Reachability::ViaLocalNetwork);
  // Lifts the override only; a memory size already measured stays cached.
  s.memoryOverrideMB.store(-1);
  s.screenWidth.store(1280);
  s.screenHeight.store(720);
  s.orientation.store(ScreenOrientation::LandscapeLeft);
  s.sleepTimeout.store(SystemSetting);
  s.headless.store(true);
  s.quit.store(false);
  std::lock_guard lock(s.urlMutex);
  s.openedUrls.clear();
}

}  // namespace engine
