#pragma once
// The real gameplay scene over the test ad driver: the networks report ready, the rewarded
// unit is loaded, and a test raises the reward report as the network would.
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/TestAdDriver.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/PlayerController.h"
#include "tests/support/GameplayFixture.h"

namespace rewardstest {

// The index of the one weapon the player holds: -1 none, -2 more than one.
inline int ShownWeapon(PlayerController* pc) {
  int shown = -1;
  for (size_t i = 0; i < pc->Weapons.size(); ++i)
    if (pc->Weapons[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
  return shown;
}

struct CleanDriver {
  CleanDriver() {
    engine::Prefs::DeleteAll();
    engine::Device::ResetForTests();
    engine::Device::SetSystemMemoryMB(2048);
    driver.Install();
    Ads_Manager::NotifyReward = {};
  }
  ~CleanDriver() { engine::Device::ResetForTests(); }
  engine::TestAdDriver driver;  // outlives the world
};

struct RewardScene : CleanDriver, testsupport::GameplayFixture {
  explicit RewardScene(int cash = 0, int mode = 0) : GameplayFixture(cash, mode) {
    ads = Ads_Manager::instance.Get();
    driver.mediation().RaiseInitialized();
    t.Step(1);
    Ready();
  }
  void Ready() { driver.mediation().SetReady(ads->LovinRewarded, true); }
  // The network's reward report for the video on screen; the unit loads again.
  void Reward() {
    driver.RaiseRewarded(engine::MediationEventKind::ReceivedReward, ads->LovinRewarded);
    t.Step(1);
    Ready();
  }
  int Calls(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : driver.Calls()) n += c.rfind(prefix, 0) == 0;
    return n;
  }
  int VideosShown() const { return Calls("ShowAd(REWARDED"); }
  int InterstitialsAsked() const {
    int n = 0;
    for (const engine::LogLine& l : t.log().Lines()) n += l.text == "Inters AppLovin Show Call";
    return n;
  }
  Ads_Manager* ads = nullptr;
};

}  // namespace rewardstest
