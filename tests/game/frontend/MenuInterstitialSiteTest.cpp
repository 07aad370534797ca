/*
 * Checks with one table which ad request a menu interstitial site makes for each mix of layer,
 * switches and connection.
 */
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/Ads_Manager.h"
#include "game/frontend/MenuInterstitialSite.h"

using engine::Device;
using Request = MenuInterstitialSite::Request;

TEST(MenuInterstitialSite, SwitchesThenNetworkThenReachability) {
  engine::testing::TestWorld t;
  auto* layer = t->CreateGameObject("Ads")->AddComponent<Ads_Manager>();
  // A missing layer or a switched-off site gives None whatever the rest says. The second network
  // is chosen even when offline, while mediation also needs a connection.
  const struct {
    bool hasLayer, siteOn, secondNetwork, online;
    Request expected;
  } cases[] = {
      {true, false, true, true, Request::None},  {true, true, true, false, Request::SecondNetwork},
      {false, true, true, true, Request::None},  {true, true, false, true, Request::Mediation},
      {true, true, false, false, Request::None}, {false, true, false, true, Request::None},
  };
  for (const auto& c : cases) {
    Device::SetInternetReachability(c.online ? Device::Reachability::ViaLocalNetwork
                                             : Device::Reachability::NotReachable);
    EXPECT_EQ(MenuInterstitialSite::Show(c.hasLayer ? layer : nullptr, c.siteOn, c.secondNetwork), c.expected)
        << c.hasLayer << c.siteOn << c.secondNetwork << c.online;
  }
  // Reachability is kept for the whole process, so the last row's value must not remain.
  Device::ResetForTests();
}
