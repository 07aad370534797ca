#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace engine {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::ResetForTests(); }
  void TearDown() override { Device::ResetForTests(); }
};

struct UrlCase {
  std::string url;
  bool allowed;
};

TEST_F(DeviceTest, OpenURLAcceptsOnlyPlainHttpAndHttps) {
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
    Device::ResetForTests();
    ScopedLogCapture cap;
    Device::OpenURL(c.url);
    if (c.allowed) {
      EXPECT_EQ(Device::OpenedUrls(), std::vector<std::string>{c.url}) << c.url;
      EXPECT_TRUE(cap->Contains("OpenURL: " + c.url)) << c.url;
    } else {
      EXPECT_TRUE(Device::OpenedUrls().empty()) << c.url;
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
  EXPECT_EQ(Device::ScreenHeight(), 600);

  Device::SetSleepTimeout(Device::NeverSleep);
  EXPECT_EQ(Device::SleepTimeout(), Device::NeverSleep);
  Device::SetOrientation(Device::ScreenOrientation::Portrait);
  EXPECT_EQ(Device::Orientation(), Device::ScreenOrientation::Portrait);

  EXPECT_GT(Device::SystemMemoryMB(), 0);  // From /proc/meminfo.
  Device::SetSystemMemoryMB(512);
  EXPECT_EQ(Device::SystemMemoryMB(), 512);

  EXPECT_FALSE(Device::QuitRequested());
  Device::Quit();
  EXPECT_TRUE(Device::QuitRequested());
  Device::ResetQuit();
  EXPECT_FALSE(Device::QuitRequested());

  EXPECT_EQ(Device::ApplicationVersion(), BRAINROT_VERSION);
  EXPECT_FALSE(Device::ApplicationVersion().empty());
}

}  // namespace
}  // namespace engine
