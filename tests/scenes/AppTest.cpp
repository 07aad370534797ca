#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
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
  r = RunApp("--headless --seconds 9 --seed 7 --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("in scene 'MainMenu'"), std::string::npos) << r.output;
  std::filesystem::remove_all(dir);
}

TEST(App, BadCommandLinesGiveUsageAndExitTwo) {
  for (const char* args : {"--bogus", "--headless", "--headless --seconds -3", "--headless --seconds x",
                           "--headless --seconds 1 --seed -1"}) {
    const AppRun r = RunApp(args);
    EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("--seconds"), std::string::npos) << args;
  }
}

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
