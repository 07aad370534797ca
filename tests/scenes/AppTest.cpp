#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <regex>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/Scenes.h"
#include "engine/testing/TestWorld.h"
#include "game/frontend/Spash.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/SoundsManager.h"

namespace {

struct AppRun {
  int code;
  std::string output;
};

AppRun RunApp(const std::string& args) {
  const std::string cmd = std::string(BRAINROT_APP_PATH) + " " + args + " 2>&1";
  AppRun r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

TEST(App, HeadlessRunPlaysTheScenesAndExitsZero) {
  const auto dir = std::filesystem::temp_directory_path() / ("brainrot_app_" + std::to_string(::getpid()));
  // A new installation waits on the splash for consent.
  AppRun r = RunApp("--headless --seconds 2 --seed 7 --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("in scene 'Splash'"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json")) << "saved at the normal quit";

  // With consent given the splash loads the menu 8 s after it starts.
  {
    std::ofstream prefs(dir / "prefs.json", std::ios::trunc);
    prefs << R"({"gdprok": {"t": "int", "v": 1}, "FirstPlay": {"t": "int", "v": 1}})";
  }
  // The launch app-open comes up about a second in; nobody closes it headless, and the
  // application stays paused under it, as a phone's would.
  r = RunApp("--headless --seconds 9 --seed 7 --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("TQ >> Admob: AppOpen Ad : opened : "), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("in scene 'MainMenu'"), std::string::npos) << r.output;
  // Without ads to fill, the splash goes on to the menu.
  r = RunApp("--headless --seconds 9 --seed 7 --ad-fill-rate 0 --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("in scene 'MainMenu'"), std::string::npos) << r.output;
  std::filesystem::remove_all(dir);
}

TEST(App, BadCommandLinesGiveUsageAndExitTwo) {
  for (const char* args :
       {"--bogus", "--headless", "--headless --seconds -3", "--headless --seconds x",
        "--headless --seconds 1 --seed -1", "--headless --seconds nan", "--headless --seconds 1e19",
        "--headless --seconds 1e308", "--headless --seconds inf", "--headless --seconds 1 --ad-fill-rate nan",
        "--headless --seconds 1 --ad-latency nan", "--headless --seconds 1 --ad-latency 1e400",
        "--seconds nan --screenshot x.png"}) {
    const AppRun r = RunApp(args);
    EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("--seconds"), std::string::npos) << args;
    EXPECT_FALSE(std::regex_search(r.output, std::regex("[0-9]{20}"))) << "a limit printed in full: " << r.output;
  }
}

// A size that is not a whole number is refused as such, not as a size out of range.
TEST(App, WindowSizesMustBeWholeNumbersInRange) {
  struct Case {
    const char* args;
    const char* message;
  };
  for (const Case& c : {Case{"--height 1e3", "Value 1e3 is not a whole number from 240 to 4320"},
                        Case{"--height 100", "Value 100 is not a whole number from 240 to 4320"},
                        Case{"--width 640.5", "Value 640.5 is not a whole number from 320 to 7680"},
                        Case{"--width 99999999999", "Value 99999999999 is not a whole number from 320 to 7680"}}) {
    const AppRun r = RunApp(std::string("--headless --seconds 1 ") + c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST(App, AnAdSettingsPathThatIsAFolderKeepsTheBuiltInValues) {
  const auto dir = std::filesystem::temp_directory_path() / ("brainrot_app_ads_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "data");
  const AppRun r = RunApp("--headless --seconds 0.1 --data-dir " + (dir / "data").string() + " --ad-settings " +
                          dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("[error] Ad settings " + dir.string() + " is not a regular file; using the built-in values"),
            std::string::npos)
      << r.output;
  std::filesystem::remove_all(dir);
}

// A data folder that cannot be used is said once at start and the run ends with exit 3.
TEST(App, ADataFolderThatCannotBeUsedIsSaidOnceAndTheRunFails) {
  const auto dir = std::filesystem::temp_directory_path() / ("brainrot_app_data_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "file").string();
  { std::ofstream(file) << "x"; }
  struct Case {
    std::string dataDir;
    std::string reason;
  };
  const Case cases[] = {
      {file, "is not a folder"},
      {file + "/sub", "cannot be created: Not a directory"},
      {"/proc/self", "cannot be written: "},  // refused even to root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataDir);
    // Two seconds on the splash: the consent panel stores nothing, the quit saves.
    const AppRun r = RunApp("--headless --seconds 2 --data-dir " + c.dataDir);
    EXPECT_EQ(r.code, 3) << r.output;
    const std::string said = "[error] Data folder " + c.dataDir + " " + c.reason;
    const size_t at = r.output.find(said);
    EXPECT_NE(at, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error] Data folder", at + 1), std::string::npos) << "said once: " << r.output;
    EXPECT_EQ(r.output.find("saving"), std::string::npos) << "not again at each save: " << r.output;
  }
  std::filesystem::remove_all(dir);
}

#ifdef BRAINROT_UB_CHECKED
// The sanitizer build stops at a float-to-int conversion out of range (GCC's undefined group
// leaves it out).
TEST(SanitizerBuildDeathTest, StopsAtAFloatToIntOverflow) {
  volatile double huge = 1e19;
  EXPECT_DEATH(std::printf("%ld\n", static_cast<long>(std::ceil(huge))), "outside the range of representable values");
}
#endif

TEST(GameScenes, SplashMakesTheAudioServiceOnceAndLoadsTheMenuAfterConsent) {
  engine::testing::TestWorld t;
  content::RegisterScenes(t.world());
  ASSERT_TRUE(t->LoadSceneImmediate("Splash"));
  t.Step(3);
  EXPECT_EQ(t->activeSceneName(), "Splash") << "consent first";
  auto* spash = t->FindObjectOfType<Spash>();
  ASSERT_NE(spash, nullptr);
  spash->AcceptPrivicy();
  t.RunSeconds(8.1f);
  EXPECT_EQ(t->activeSceneName(), "MainMenu");
  t->LoadScene("Gameplay");
  t.Step(2);
  ASSERT_TRUE(GameManagerSteal::instance);
  EXPECT_EQ(t->FindObjectsOfType<SoundsManager>().size(), 1u);
  t->LoadScene("MainMenu");
  t.Step(1);
  EXPECT_TRUE(SoundsManager::instance) << "the audio service survives scene loads";
  EXPECT_EQ(t->FindObjectsOfType<SoundsManager>().size(), 1u);
}
