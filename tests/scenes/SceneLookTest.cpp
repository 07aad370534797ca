// The menu drawn on a real window when fresh and after Home from the town: the town's sky
// and ground must not come back with the player.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Scenes.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/PngFile.h"
#include "engine/platform/Device.h"
#include "engine/testing/TestWorld.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"
#include "tests/engine/desktop/XvfbRun.h"

using namespace engine;

namespace {

// The window size: 640x360 unless BRAINROT_LOOK_SIZE says WxH (to look at other sizes).
std::pair<int, int> LookSize() {
  int w = 640, h = 360;
  if (const char* s = std::getenv("BRAINROT_LOOK_SIZE")) std::sscanf(s, "%dx%d", &w, &h);
  return {w, h};
}

void Save(const desktop::RgbImage& img, const char* name) {
  if (const char* dir = std::getenv("BRAINROT_LOOK_DIR"))
    desktop::PngFile::Write(std::string(dir) + "/" + name + ".png", img);
}

// The colour of a window column over its height, from the left (share of the width).
std::vector<std::array<int, 3>> Column(const desktop::RgbImage& img, float share) {
  const int x = static_cast<int>(share * static_cast<float>(img.width));
  std::vector<std::array<int, 3>> out;
  for (int y = 0; y < img.height; ++y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 3;
    out.push_back({img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]});
  }
  return out;
}

void MenuBeforeAndAfterTheTown() {
  const auto [w, h] = LookSize();
  desktop::DesktopOptions opt;
  opt.width = w;
  opt.height = h;
  opt.fixedStep = true;
  desktop::DesktopApp app(opt);
  engine::testing::TestWorld t;
  MainMenuHandler::gameplayback = false;
  Device::ResetForTests();
  Constants::SetPref("gdprok", 1);
  Constants::SetPref("FirstPlay", 1);
  content::RegisterScenes(t.world());
  ASSERT_TRUE(app.Open(t.world())) << app.error();
  t->LoadSceneImmediate("MainMenu");
  t.Step(3);
  // The login reward opens by itself at launch only; close it to see the menu as after Home.
  if (MainMenuHandler::Instance)
    if (GameObject* reward = MainMenuHandler::Instance->DailyReward.Get()) reward->SetActive(false);
  t.Step(1);
  const desktop::RgbImage fresh = app.ReadFrame();
  Save(fresh, "menu_fresh");

  t->LoadScene("Gameplay");
  t.Step(2);
  t.RunSeconds(2.f);
  Save(app.ReadFrame(), "town");
  ASSERT_TRUE(GameManagerSteal::instance);
  GameManagerSteal::instance->OnPress_Home();
  t.Step(3);
  ASSERT_EQ(t->activeSceneName(), "MainMenu");
  const desktop::RgbImage back = app.ReadFrame();
  Save(back, "menu_after_home");

  // The menu's edges, top to bottom, are its sky and its ground as when it was fresh.
  for (float share : {0.01f, 0.99f}) {
    const auto a = Column(fresh, share), b = Column(back, share);
    int differ = 0;
    for (size_t y = 0; y < a.size(); ++y)
      for (int c = 0; c < 3; ++c)
        differ += std::abs(a[y][static_cast<size_t>(c)] - b[y][static_cast<size_t>(c)]) > 3;
    EXPECT_EQ(differ, 0) << "column at " << share << " of the width";
  }
  // And the sky is the menu camera's background.
  const auto top = Column(back, 0.01f)[2];
  EXPECT_NEAR(top[0], 77, 3);
  EXPECT_NEAR(top[1], 128, 3);
  EXPECT_NEAR(top[2], 230, 3);
  MainMenuHandler::gameplayback = false;
  Device::ResetForTests();
}

TEST(SceneLook, TheMenuAfterHomeIsDrawnAsAFreshMenu) {
  if (engine::testing::InWindowChild()) {
    MenuBeforeAndAfterTheTown();
    return;
  }
  engine::testing::RunCurrentTestInWindowChild();
}

}  // namespace
