/*
 * Covers Device: the filter on web addresses, the settable screen, network, memory and quit state,
 * and the launch of a browser through xdg-open. Device keeps its state in statics, so the fixture
 * resets it on both sides of each test. The browser tests swap PATH for a private folder, where a
 * small script stands in for xdg-open and records what it was given.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace engine {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  // Reset before as well as after, so a test does not depend on what ran earlier in the same
  // process.
  void SetUp() override { Device::ResetForTests(); }
  void TearDown() override { Device::ResetForTests(); }
};

struct UrlCase {
  std::string url;
  bool allowed;
};

TEST_F(DeviceTest, OpenURLAcceptsOnlyPlainHttpAndHttps) {
  // The scheme may be in capitals. Refused are other schemes, a missing host, spaces, control
  // characters, bytes outside ASCII, and an address of 5008 characters.
  const std::vector<UrlCase> cases = {
      {"http://example.com", true},
      {"https://example.com/store?id=1&x=%20", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https://a b", false},
      {"", false},
      {"https://", false},
      {"http:example.com", false},
      {" https://example.com", false},
      {"https://a\nb", false},
      {"https://a\x01", false},
      {"https://ex\xc3\xa4mple.com", false},
      {"https://" + std::string(5000, 'a'), false},
  };
  for (const auto& c : cases) {
    // The list of opened addresses grows with each call, so it is emptied for each case.
    Device::ResetForTests();
    ScopedLogCapture cap;
    Device::OpenURL(c.url);
    if (c.allowed) {
      // The address is recorded exactly as given, capitals included.
      EXPECT_EQ(Device::OpenedUrls(), std::vector<std::string>{c.url}) << c.url;
      EXPECT_TRUE(cap->Contains("OpenURL: " + c.url)) << c.url;
    } else {
      EXPECT_TRUE(Device::OpenedUrls().empty()) << c.url;
      // A refusal logs one error and must not also log the line that announces an opened page.
      EXPECT_EQ(cap->Count(LogLevel::Error), 1u) << c.url;
      EXPECT_EQ(cap->Count(LogLevel::Info), 0u) << c.url;
    }
  }
  ScopedLogCapture cap;
  Device::OpenURL("https://a b");
  EXPECT_TRUE(cap->Contains("OpenURL: refused 'https://a b'"));
}

TEST_F(DeviceTest, SettableStateAndQuitFlag) {
  EXPECT_EQ(Device::InternetReachability(), Device::Reachability::ViaLocalNetwork);
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  EXPECT_EQ(Device::InternetReachability(), Device::Reachability::NotReachable);

  EXPECT_EQ(Device::ScreenWidth(), 1280);
  EXPECT_EQ(Device::ScreenHeight(), 720);
  Device::SetScreenSize(800, 600);
  Device::SetScreenSize(0, 100);  // Refused.
  EXPECT_EQ(Device::ScreenWidth(), 800);
  // A zero width throws away the whole call: the height stays 600 and does not become 100.
  EXPECT_EQ(Device::ScreenHeight(), 600);

  Device::SetSleepTimeout(Device::NeverSleep);
  EXPECT_EQ(Device::SleepTimeout(), Device::NeverSleep);
  Device::SetOrientation(Device::ScreenOrientation::Portrait);
  EXPECT_EQ(Device::Orientation(), Device::ScreenOrientation::Portrait);

  EXPECT_GT(Device::SystemMemoryMB(), 0);  // From /proc/meminfo.
  // From here the set value replaces the one read from the system.
  Device::SetSystemMemoryMB(512);
  EXPECT_EQ(Device::SystemMemoryMB(), 512);

  EXPECT_FALSE(Device::QuitRequested());
  // Quit only raises a flag; the process runs on, and ResetQuit lowers the flag again.
  Device::Quit();
  EXPECT_TRUE(Device::QuitRequested());
  Device::ResetQuit();
  EXPECT_FALSE(Device::QuitRequested());

  EXPECT_EQ(Device::ApplicationVersion(), BRAINROT_VERSION);
  EXPECT_FALSE(Device::ApplicationVersion().empty());
}


// The page goes to xdg-open as one argument, without a shell; when the system cannot show
// it (no xdg-open, or xdg-open finds no browser) a warning says so.
class BrowserLaunch : public DeviceTest {
 protected:
  // With PATH reduced to this folder, xdg-open is found only once a test has put a script there.
  // The process id keeps test programs running side by side apart.
  BrowserLaunch() : dir(std::filesystem::temp_directory_path() / ("brainrot_xdg_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir);
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    ::setenv("PATH", dir.c_str(), 1);
  }
  ~BrowserLaunch() override {
    ::setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::remove_all(dir);
  }
  // The script writes its first argument, a bar and the number of arguments, then exits with the
  // given code. An address split in two would end in |2.
  void FakeXdgOpen(int exitCode) {
    // Removes the record of an earlier launch, so ArgSeen cannot take it for the new one.
    std::filesystem::remove(dir / "arg");
    const auto script = dir / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" << (dir / "arg").string()
                          << "'\nexit " << exitCode << "\n";
    // Without the execute bit the script could not be started.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  // Waits for the reaper thread's warning (or gives up after two seconds).
  static bool WaitForWarning(const ScopedLogCapture& cap, const std::string& line) {
    for (int i = 0; i < 200 && !cap->Contains(line); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return cap->Contains(line);
  }
  // Gives an empty string while the script has not written yet, which lets a test poll on it.
  std::string ArgSeen() const {
    std::ifstream in(dir / "arg");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir;
  std::string oldPath;
};

TEST_F(BrowserLaunch, NoBrowserIsAWarningNotSilence) {
  // The & and $(id) would be acted on by a shell, so they come through unchanged only if none is
  // involved.
  const std::string url = "https://example.com/a?b=1&c=$(id)";
  // Headless mode is switched off so that OpenURL goes on to start xdg-open.
  Device::SetHeadless(false);
  {
    ScopedLogCapture cap;
    Device::OpenURL(url);
    // Checked without waiting: a program that cannot be started must be reported before OpenURL
    // returns.
    EXPECT_TRUE(cap->ContainsSubstring("OpenURL: no browser could be started for " + url + " (xdg-open: "))
        << "xdg-open is not installed";
    EXPECT_EQ(cap->Count(LogLevel::Warning), 1u);
  }
  FakeXdgOpen(3);  // what xdg-open exits with when it finds no browser
  {
    ScopedLogCapture cap;
    Device::OpenURL(url);
    // The exit code is known only after the script has ended, some time after OpenURL returned.
    // Once this warning is there, the argument file is complete and can be read directly.
    EXPECT_TRUE(WaitForWarning(cap, "OpenURL: no browser could be started for " + url + " (xdg-open exited with 3)"));
    EXPECT_EQ(ArgSeen(), url + "|1") << "the page as one argument, no shell expansion";
  }
  FakeXdgOpen(0);
  {
    ScopedLogCapture cap;
    Device::OpenURL(url);
    // Success logs no warning to wait for, so the argument file shows that the script ran. The
    // pause after it gives a wrong late warning time to appear.
    for (int i = 0; i < 200 && ArgSeen().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(cap->Count(LogLevel::Warning), 0u) << "a browser was started";
  }
}

}  // namespace
}  // namespace engine
