// The game's window end to end: the app runs under Xvfb with software OpenGL, plays a few
// seconds of the real scenes and writes a screenshot, which must show the town and the HUD.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/desktop/PngFile.h"
#include "tests/engine/desktop/XvfbRun.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::RunCommand;
using engine::testing::RunUnderXvfb;

class Window : public ::testing::Test {
 protected:
  Window() : dir(fs::temp_directory_path() / ("brainrot_window_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~Window() override { fs::remove_all(dir); }
  std::string App(const std::string& args) const {
    return std::string(BRAINROT_APP_PATH) + " --seed 7 --data-dir " + (dir / "data").string() + " " + args;
  }
  fs::path dir;
};

uint32_t Pack(const uint8_t* p) { return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]; }

TEST_F(Window, ScreenshotShowsTheTownAndTheHud) {
  if (!engine::testing::HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path shot = dir / "shot.png";
  const auto r = RunUnderXvfb(App("--scene Gameplay --ad-fill-rate 0 --screenshot " + shot.string() + " --seconds 3"));
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Screenshot written to " + shot.string()), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("in scene 'Gameplay'"), std::string::npos) << r.output;

  const auto img = engine::desktop::PngFile::Read(shot.string());
  ASSERT_TRUE(img) << "a PNG the decoder reads back";
  ASSERT_EQ(img->width, 1280);
  ASSERT_EQ(img->height, 720);

  // Not blank and not one colour: many colours, no colour covering most of the frame, and
  // brightness that varies.
  std::map<uint32_t, int> colours;
  double sum = 0, sumSq = 0;
  size_t nearWhite = 0;
  const size_t n = static_cast<size_t>(img->width) * static_cast<size_t>(img->height);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = &img->rgb[i * 3];
    ++colours[Pack(p)];
    nearWhite += std::min({p[0], p[1], p[2]}) >= 230 ? 1 : 0;
    const double lum = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    sum += lum;
    sumSq += lum * lum;
  }
  int most = 0;
  for (const auto& [c, count] : colours) most = std::max(most, count);
  const double mean = sum / static_cast<double>(n);
  const double stddev = std::sqrt(std::max(0.0, sumSq / static_cast<double>(n) - mean * mean));
  EXPECT_GE(colours.size(), 200u);
  EXPECT_LT(most, static_cast<int>(n * 7 / 10)) << "one colour fills most of the frame";
  EXPECT_GT(stddev, 12.0);
  // In full sun the town's colours read: the floor and walls are not lit to white.
  EXPECT_LT(nearWhite, n / 10) << "most of the town is drawn near white";
  // The lower half is the town, not sky: it differs from the top row's colour.
  const uint32_t skyColour = Pack(&img->rgb[static_cast<size_t>(img->width / 2) * 3]);
  int lowerSky = 0;
  for (size_t i = n / 2; i < n; ++i) lowerSky += Pack(&img->rgb[i * 3]) == skyColour ? 1 : 0;
  EXPECT_LT(lowerSky, static_cast<int>(n / 4)) << "the town fills the lower half";

  // The coin counter: the HUD puts "CoinsText" at the top left (420x90 reference units,
  // centred 240 units in and 70 down, at 1280x720 two thirds of that). Text pixels are
  // those far from the region's most common colour.
  const int x0 = 20, x1 = 300, y0 = 17, y1 = 77;
  std::map<uint32_t, int> region;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      ++region[Pack(
          &img->rgb[(static_cast<size_t>(y) * static_cast<size_t>(img->width) + static_cast<size_t>(x)) *
                    3])];
  uint32_t background = 0;
  int backgroundCount = 0;
  for (const auto& [c, count] : region)
    if (count > backgroundCount) background = c, backgroundCount = count;
  int textPixels = 0;
  for (const auto& [c, count] : region) {
    const int dr = static_cast<int>((c >> 16) & 255) - static_cast<int>((background >> 16) & 255);
    const int dg = static_cast<int>((c >> 8) & 255) - static_cast<int>((background >> 8) & 255);
    const int db = static_cast<int>(c & 255) - static_cast<int>(background & 255);
    if (std::abs(dr) + std::abs(dg) + std::abs(db) > 120) textPixels += count;
  }
  EXPECT_GT(textPixels, 150) << "the coin counter's text";
}

// A player who has accepted the privacy panel sees the banner over the town: banner 1 at the
// top centre. The launch app-open would cover it, so this run gives the second network no
// app-open unit (its loads then fail and no launch ad comes).
TEST_F(Window, TheBannerShowsAtTheTopCentreOfTheTown) {
  if (!engine::testing::HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
  fs::create_directories(dir / "data");
  {
    std::ofstream prefs(dir / "data" / "prefs.json", std::ios::trunc);
    prefs << R"({"gdprok": {"t": "int", "v": 1}})";
    std::ofstream settings(dir / "ads.json", std::ios::trunc);
    settings << R"({"admobAppOpenId": ""})";
  }
  // The share of pixels in the banner's place (728x90 reference units at the top centre, two
  // thirds of that at 720 rows; a margin left for the edges) that have the banner's blue.
  auto bannerShare = [](const engine::desktop::RgbImage& img) {
    int blue = 0, all = 0;
    for (int y = 6; y < 54; ++y)
      for (int x = 410; x < 870; ++x) {
        const uint8_t* p =
            &img.rgb[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 3];
        const int d = std::abs(p[0] - 54) + std::abs(p[1] - 117) + std::abs(p[2] - 217);
        blue += d < 60 ? 1 : 0;
        ++all;
      }
    return static_cast<double>(blue) / all;
  };
  const fs::path shot = dir / "banner.png";
  const auto r = RunUnderXvfb(App("--scene Gameplay --ad-settings " + (dir / "ads.json").string() +
                                  " --screenshot " + shot.string() + " --seconds 3"));
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Show Banner"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("SimulatedNetwork: showing"), std::string::npos) << "no full-screen ad";
  const auto img = engine::desktop::PngFile::Read(shot.string());
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, 1280);
  ASSERT_EQ(img->height, 720);
  EXPECT_GT(bannerShare(*img), 0.6) << "the banner at the top centre";

  // Without a fill no banner loads, and the same place shows the town.
  const fs::path plain = dir / "plain.png";
  const auto r2 =
      RunUnderXvfb(App("--scene Gameplay --ad-fill-rate 0 --ad-settings " + (dir / "ads.json").string() +
                       " --screenshot " + plain.string() + " --seconds 3"));
  ASSERT_EQ(r2.code, 0) << r2.output;
  const auto img2 = engine::desktop::PngFile::Read(plain.string());
  ASSERT_TRUE(img2);
  EXPECT_LT(bannerShare(*img2), 0.1);
}

TEST_F(Window, ProfilePrintsFrameTimes) {
  if (!engine::testing::HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
  const auto r = RunUnderXvfb(App("--scene Gameplay --ad-fill-rate 0 --profile --seconds 1"));
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Profile: "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("frames of 'Gameplay' at 1280x720: update "), std::string::npos) << r.output;
}

TEST_F(Window, WithoutADisplayTheAppSaysHowToRunHeadless) {
  // Left to itself SDL would fall back to its off-screen driver and play invisibly.
  for (const char* env : {"SDL_VIDEODRIVER=x11", "-u SDL_VIDEODRIVER"}) {
    const auto r =
        RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + env + " timeout 60 " + App("--seconds 20"));
    EXPECT_EQ(r.code, 1) << env << "\n" << r.output;
    EXPECT_NE(r.output.find("cannot open the game window: no display"), std::string::npos) << env << "\n" << r.output;
    EXPECT_NE(r.output.find("brainrot-town --headless --seconds N"), std::string::npos) << env << "\n" << r.output;
  }
}

TEST_F(Window, WindowFlagsAreCheckedLikeTheOthers) {
  for (const char* args : {"--screenshot x.png", "--headless --seconds 1 --screenshot x.png",
                           "--headless --seconds 1 --profile", "--width 10 --seconds 1"}) {
    const auto r = RunCommand(App(args));
    EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
  }
}

}  // namespace
