// Where the scenes put the banner and the medium rectangle: the banner over the town and the
// main menu (not over the menu's chain panels), the medium rectangle on the pause and loading
// panels; followed through the calls the layer makes into the test driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/MainMenuHandler.h"
#include "tests/game/gameplay/RewardsSceneFixture.h"

using namespace engine;
using rewardstest::RewardScene;

namespace {

// Whether the latest show of `unit` in the calls came after its latest hide.
bool Shown(const std::vector<std::string>& calls, const std::string& kind, const std::string& unit) {
  int show = -1, hide = -1;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i] == "Show" + kind + "(" + unit + ")") show = static_cast<int>(i);
    if (calls[i] == "Hide" + kind + "(" + unit + ")") hide = static_cast<int>(i);
  }
  return show > hide;
}

}  // namespace

TEST(AdPlacement, TheBannerOverTheTownAndTheMenuTheMediumRectangleOnPauseAndLoading) {
  RewardScene f;
  const std::string banner = f.ads->LovinBanner, mrec = f.ads->LovinMRec;
  auto banner1 = [&] { return Shown(f.driver.Calls(), "Banner", banner); };
  auto mediumRect = [&] { return Shown(f.driver.Calls(), "MRec", mrec); };
  f.driver.RaiseMediation(MediationAdFormat::Banner, MediationEventKind::Loaded, banner);
  f.driver.RaiseMediation(MediationAdFormat::MRec, MediationEventKind::Loaded, mrec);
  f.t.Step(1);
  EXPECT_TRUE(banner1()) << "shown as soon as it loads, in the town";
  EXPECT_FALSE(mediumRect()) << "the medium rectangle waits for a panel";

  f.hub->OnPress_Pause();
  EXPECT_TRUE(mediumRect());
  EXPECT_TRUE(banner1());
  f.hub->OnPress_Resume();
  EXPECT_FALSE(mediumRect());

  Constants::SetPref("FirstPlay", 1);  // the menu, not the intro story
  f.hub->OnPress_Home();
  EXPECT_TRUE(mediumRect()) << "on the loading panel";
  f.t.Step(2);
  ASSERT_EQ(f.t->activeSceneName(), "MainMenu");
  EXPECT_FALSE(mediumRect()) << "gone with the loading panel";
  EXPECT_TRUE(banner1()) << "over the main menu";
  MainMenuHandler* menu = MainMenuHandler::Instance.Get();
  ASSERT_TRUE(menu);
  menu->OnPress_Play();
  EXPECT_FALSE(banner1()) << "not over the chain panels";
  menu->OnPress_ModeBack();
  EXPECT_TRUE(banner1());
  menu->On_NextScene();
  EXPECT_TRUE(mediumRect()) << "on the menu's loading panel";
  MainMenuHandler::gameplayback = false;
}
