#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Device.h"
#include "engine/services/SimulatedAdHost.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/House.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/support/GameplayFixture.h"

using namespace engine;

namespace {

struct SimulatedGameplay : adstest::SimulatedNetworks, testsupport::GameplayFixture {};

}  // namespace

TEST(AdsInGameplay, UnlockingAHouseShowsTheSimulatedVideoAndItsRewardButtonOpensTheHouse) {
  SimulatedGameplay f;
  ASSERT_TRUE(Ads_Manager::instance.IsAlive()) << "the gameplay scene makes the ad layer when none exists";
  ASSERT_TRUE(f.t.RunUntil([&] { return f.t.log().Contains("Rewarded ad loaded"); }, 2.f));
  // The launch app-open comes first (one of the pool of two: the other cannot show over it);
  // the player closes it, and the other, which the focus gain after the close brings up.
  SimulatedAdHost& host = SimulatedAdHost::Of(f.t.world());
  for (int shown = 0; shown < 2; ++shown) {
    ASSERT_TRUE(f.t.RunUntil([&] { return host.OverlayShown(); }, 2.f)) << shown;
    Button* close = f.ButtonNamed("CloseButton");
    ASSERT_TRUE(close && close->Click());
  }
  f.t.Step(3);
  ASSERT_FALSE(host.OverlayShown());

  int index = -1;
  for (size_t i = 0; i < f.hub->Houses.size(); ++i)
    if (House* h = f.hub->Houses[i].Get(); h && !h->isUnlocked && h != f.hub->playerHouse.Get()) {
      index = static_cast<int>(i);
      break;
    }
  ASSERT_GE(index, 0);
  House* house = f.hub->Houses[static_cast<size_t>(index)].Get();
  f.hub->currenttriggeredHouse = index;
  f.hub->OnPress_UnlockHouse();
  f.t.Step(1);
  EXPECT_FALSE(house->isUnlocked) << "nothing before the reward";
  Button* reward = f.ButtonNamed("GetRewardButton");
  ASSERT_TRUE(reward) << "the simulated video is on screen";
  ASSERT_TRUE(reward->Click());
  f.t.Step(2);
  EXPECT_TRUE(house->isUnlocked);
  EXPECT_EQ(f.ButtonNamed("GetRewardButton"), nullptr);
  auto loads = [&] {
    int n = 0;
    for (const LogLine& l : f.t.log().Lines()) n += l.text == "Rewarded ad loaded";
    return n;
  };
  EXPECT_TRUE(f.t.RunUntil([&] { return loads() == 2; }, 2.f)) << "the next video loads after the close";
}
