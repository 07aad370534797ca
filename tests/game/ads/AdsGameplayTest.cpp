#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/detail/AudioSystem.h"
#include "engine/desktop/detail/UiLayout.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/services/detail/SimulatedAdHost.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/House.h"
#include "game/gameplay/PlayerHealth.h"
#include "game/opponents/AIController.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/support/GameplayFixture.h"

using namespace engine;

namespace {

struct SimulatedGameplay : adstest::SimulatedNetworks, testsupport::GameplayFixture {
  // Closes the launch app-open, then the other of the pool, which the focus gain after the
  // close brings up (the first pacing check of the run passes); false when one never shows
  // or has no close button.
  bool CloseLaunchAppOpens(float wait) {
    SimulatedAdHost& host = SimulatedAdHost::Of(t.world());
    for (int shown = 0; shown < 2; ++shown) {
      if (!t.RunUntil([&] { return host.OverlayShown(); }, wait)) return false;
      Button* close = ButtonNamed("CloseButton");
      if (!close || !close->Click()) return false;
    }
    return true;
  }
};

}  // namespace

TEST(AdsInGameplay, UnlockingAHouseShowsTheSimulatedVideoAndItsRewardButtonOpensTheHouse) {
  SimulatedGameplay f;
  ASSERT_TRUE(Ads_Manager::instance.IsAlive()) << "the gameplay scene makes the ad layer when none exists";
  ASSERT_TRUE(f.t.RunUntil([&] { return f.t.log().Contains("Rewarded ad loaded"); }, 2.f));
  // The launch app-open comes first (one of the pool of two: the other cannot show over it);
  // the player closes it, and the other after it.
  SimulatedAdHost& host = SimulatedAdHost::Of(f.t.world());
  ASSERT_TRUE(f.CloseLaunchAppOpens(2.f));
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

namespace {

// The town over the stand-in networks with a guard on the player's heels; the launch ads are
// closed and the clock of the app-open pacing is the test's.
struct ChaseUnderAnAd : SimulatedGameplay {
  ChaseUnderAnAd() {
    Ads_Manager::SetClock([this] { return now; });
    ads = Ads_Manager::instance.Get();
    host = &SimulatedAdHost::Of(t.world());
    if (!CloseLaunchAppOpens(3.f)) return;
    ready = t.RunUntil(
        [&] {
          return !host->OverlayShown() && !t->applicationPaused() && ads->appOpenPool().size() == 2 &&
                 t.log().Contains("Interstitial loaded") && t.log().Contains("Rewarded ad loaded");
        },
        3.f);
    now += std::chrono::seconds(11);  // an app-open would pass the pacing again

    GameObject* p = t->FindWithTag("Player");
    health = p ? p->GetComponent<PlayerHealth>() : nullptr;
    const auto guards = t->FindObjectsOfType<AIController>();
    guard = guards.empty() ? nullptr : guards.front();
    if (!health || !guard || !guard->agent) {
      ready = false;
      return;
    }
    // Put the guard beside the player, chasing.
    const Vector3 at = p->transform().position();
    bool placed = false;
    for (Vector3 offset : {Vector3{2, 0, 0}, Vector3{-2, 0, 0}, Vector3{0, 0, 2}, Vector3{0, 0, -2}})
      if (!placed) placed = guard->agent->Warp(at + offset);
    guard->state = AIController::State::Chase;
    ready = ready && placed;
  }
  std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
  Ads_Manager* ads = nullptr;
  SimulatedAdHost* host = nullptr;
  PlayerHealth* health = nullptr;
  AIController* guard = nullptr;
  bool ready = false;
};

}  // namespace

// A full-screen ad pauses the town as a phone pauses the app: no game time, no hits, no
// sound; the ad still takes its clicks, and after its close report the town resumes and the
// focus comes back, which the skip flag or the pacing keeps from showing an app-open.
TEST(AdsInGameplay, AFullScreenAdPausesTheTownOverAGuardsChase) {
  struct Case {
    const char* name;
    std::function<void(ChaseUnderAnAd&, adstest::Granter*)> show;
    const char* button;  // that closes the ad
  };
  const Case cases[] = {
      {"interstitial", [](ChaseUnderAnAd& f, adstest::Granter*) { f.ads->ShowInterstitial(); },
       "CloseButton"},
      {"rewarded video",
       [](ChaseUnderAnAd& f, adstest::Granter* g) {
         f.ads->ShowRewardedVideo({g, &adstest::Granter::kGrant});
       },
       "GetRewardButton"},
      {"app-open",
       [](ChaseUnderAnAd& f, adstest::Granter*) {
         f.t->PostFocusChange(false);
         f.t->PostFocusChange(true);
       },
       "CloseButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChaseUnderAnAd f;
    ASSERT_TRUE(f.ready);
    auto* granter = f.t->CreateGameObject("RewardButton")->AddComponent<adstest::Granter>();
    ASSERT_TRUE(f.t.RunUntil([&] { return f.health->health < 100.f; }, 6.f)) << "the chase hurts";

    c.show(f, granter);
    ASSERT_TRUE(f.t.RunUntil([&] { return f.host->OverlayShown(); }, 0.1f));
    f.t.Step(1);
    ASSERT_TRUE(f.t->applicationPaused());
    const float health = f.health->health;
    const double gameTime = f.t->time().time;
    const Vector3 player = f.health->transform().position();
    Input::SetAxis(InputSource::Script, "Vertical", 1.f);  // the player pushes the stick
    f.t.RunSeconds(6.f);
    Input::SetAxis(InputSource::Script, "Vertical", 0.f);
    EXPECT_EQ(f.health->health, health) << "no hit lands under the ad";
    EXPECT_EQ(f.t->time().time, gameTime) << "no game time under the ad";
    EXPECT_EQ(f.health->transform().position(), player) << "no game input under the ad";
    EXPECT_TRUE(f.t->GetOrAddSystem<AudioSystem>().listenerPaused()) << "the sound holds";
    EXPECT_TRUE(f.host->OverlayShown());
    f.t->PostFocusChange(true);  // the window's focus comes back while the ad is up
    f.t.Step(1);
    EXPECT_TRUE(f.t->GetOrAddSystem<AudioSystem>().listenerPaused()) << "still no sound under the ad";
    EXPECT_TRUE(f.t->applicationPaused());

    Button* close = f.ButtonNamed(c.button);
    ASSERT_TRUE(close && close->Click());
    f.t.Step(1);  // the close report (and the reward) is handled, still paused
    EXPECT_TRUE(f.t->applicationPaused());
    EXPECT_EQ(granter->grants, c.button == std::string("GetRewardButton") ? 1 : 0)
        << "the grant comes with the reward report";
    f.t.Step(1);  // resumed, then the focus back
    EXPECT_FALSE(f.t->applicationPaused());
    EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown) << "the focus gain took the skip flag";
    EXPECT_FALSE(f.t->GetOrAddSystem<AudioSystem>().listenerPaused());
    f.t.Step(5);
    EXPECT_FALSE(f.host->OverlayShown()) << "no app-open after the ad's close";
    f.t.RunSeconds(1.f);
    EXPECT_GT(f.t->time().time, gameTime + 0.9) << "the town plays on";
  }
}

namespace {
struct OfflineTown {
  ~OfflineTown() { Device::ResetForTests(); }
};
struct OfflineGameplay : OfflineTown, testsupport::GameplayFixture {
  OfflineGameplay() { Device::SetInternetReachability(Device::Reachability::NotReachable); }
};
}  // namespace

// Offline, the no-network panel covers the town about a second in and takes every press
// meant for the HUD until the connection is back.
TEST(AdsInGameplay, OfflineTheNoNetworkPanelTakesEveryPressUntilTheConnectionIsBack) {
  OfflineGameplay f;
  GameObject* panel = f.Named("NoNetworkPanel");
  ASSERT_TRUE(panel);
  f.t.RunSeconds(1.1f);
  ASSERT_TRUE(panel->activeInHierarchy());
  const char* buttons[] = {"PauseButton",      "SelectionButton",   "BackHouseButton", "FreeCoinsButton",
                           "VideoCoinsButton", "DoubleCoinsButton", "AttackButton"};
  auto centreOf = [&](const desktop::UiLayout& layout, const GameObject* go) -> std::optional<Vector2> {
    for (const auto& item : layout.drawList())
      if (item.object.Get() == go) return (item.min + item.max) * 0.5f;
    return std::nullopt;
  };
  auto inside = [&](const GameObject* go) {
    for (const Transform* tr = go ? &go->transform() : nullptr; tr; tr = tr->parent())
      if (&tr->gameObject() == panel) return true;
    return false;
  };
  desktop::UiLayout layout;
  layout.Build(f.t.world(), 1280, 720);
  for (const char* name : buttons) {
    SCOPED_TRACE(name);
    const auto centre = centreOf(layout, f.Named(name));
    ASSERT_TRUE(centre);
    EXPECT_TRUE(inside(layout.HitTest(*centre)));
    EXPECT_EQ(layout.ButtonAt(*centre), nullptr);
  }

  Device::SetInternetReachability(Device::Reachability::ViaLocalNetwork);
  f.t.RunSeconds(1.1f);
  EXPECT_FALSE(panel->activeInHierarchy());
  layout.Build(f.t.world(), 1280, 720);
  const auto centre = centreOf(layout, f.Named("PauseButton"));
  ASSERT_TRUE(centre);
  EXPECT_EQ(layout.ButtonAt(*centre), f.ButtonNamed("PauseButton"));
}
