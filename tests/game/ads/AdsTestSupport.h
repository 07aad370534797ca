#pragma once
// The ad layer as the scenes build it, over the test driver, with analytics and attribution
// captured; and a component whose grant counts its calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/AdLayer.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/services/Analytics.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/Attribution.h"
#include "engine/services/SimulatedMediationSdk.h"
#include "engine/services/SimulatedSecondNetworkSdk.h"
#include "engine/services/TestAdDriver.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/Ads_Manager.h"
#include "game/ads/RemoteConfigurationSetting.h"

namespace adstest {

// The lines of `want` appear in the log in this order (others may lie between them).
inline ::testing::AssertionResult LinesInOrder(const engine::CaptureSink& log,
                                               const std::vector<std::string>& want) {
  size_t next = 0;
  for (const engine::LogLine& l : log.Lines())
    if (next < want.size() && l.text == want[next]) ++next;
  if (next == want.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing or out of order: " << want[next];
}

inline size_t Count(const std::vector<std::string>& calls, const std::string& call) {
  size_t n = 0;
  for (const auto& c : calls) n += c == call;
  return n;
}

inline size_t LogCount(const engine::CaptureSink& log, const std::string& line) {
  size_t n = 0;
  for (const engine::LogLine& l : log.Lines()) n += l.text == line;
  return n;
}

class Granter : public engine::Behaviour {
 public:
  void Grant() {
    ++grants;
    thread = std::this_thread::get_id();
  }
  static constexpr engine::Method<Granter> kGrant = engine::Bind<&Granter::Grant>("Grant");
  int grants = 0;
  std::thread::id thread;
};

struct AdsFixture {
  // Builds the layer; its first run (and the start of the networks) comes with the first Step.
  explicit AdsFixture(int memoryMB = 2048, float dt = 1.f / 50.f) : t(dt) {
    engine::Device::ResetForTests();
    engine::Device::SetSystemMemoryMB(memoryMB);
    engine::Prefs::SetInt("gdprok", 1);  // the player has accepted the privacy panel
    driver.Install();
    engine::Analytics::SetCapture(true);
    engine::Attribution::SetCapture(true);
    ResetStatics();
    ads = content::BuildAdLayer(t.world());
    config = ads->GetComponent<RemoteConfigurationSetting>();
  }
  ~AdsFixture() {
    engine::Analytics::SetCapture(false);
    engine::Attribution::SetCapture(false);
    RemoteConfigurationSetting::IsShow_AdmobAppOpenAds = true;
    RemoteConfigurationSetting::AppOnenAdCounter = 2;
    ResetStatics();
    engine::Device::ResetForTests();
  }
  // The layer's statics live for the process; each test starts from their initial values.
  static void ResetStatics() {
    Ads_Manager::NotifyReward = {};
    Ads_Manager::rewardClosedAt = -1;
    Ads_Manager::OppenApp_Not_Shown = false;
    Ads_Manager::firstOpen = true;
    Ads_Manager::TimeForAppOpenAds = {};
    Ads_Manager::iAdStatus = Ads_Manager::AdLoadingStatus::NotLoaded;
    Ads_Manager::smallBannerStatus = Ads_Manager::AdLoadingStatus::NotLoaded;
    Ads_Manager::isSmallBannerLoaded = false;
    Ads_Manager::SetClock({});
  }
  // The second network reported its MobileAds adapter ready (its first loads are asked for).
  void SecondReady() {
    driver.second().RaiseInitialized({{"Test.MobileAds", engine::AdapterState::Ready, "main"}});
    t.Step(1);
  }
  // Both networks started and reported ready; the rewarded unit loaded.
  void StartReady() {
    t.Step(1);
    driver.mediation().RaiseInitialized();
    t.Step(1);
    driver.mediation().SetReady(ads->LovinRewarded, true);
    driver.ClearCalls();
  }
  Granter* MakeGranter(const char* name = "RewardButton") {
    return t->CreateGameObject(name)->AddComponent<Granter>();
  }
  engine::GameObject* notice() const { return ads->NoAdLoaded.Get(); }
  void Raise(engine::MediationEventKind kind,
             engine::MediationErrorCode code = engine::MediationErrorCode::NoFill) {
    driver.RaiseRewarded(kind, ads->LovinRewarded, code);
    t.Step(1);  // delivered through the main-thread queue
  }

  engine::TestAdDriver driver;  // outlives the world
  mutable engine::testing::TestWorld t;
  Ads_Manager* ads = nullptr;
  RemoteConfigurationSetting* config = nullptr;
};

// The app's stand-in networks, installed before the scene is built, so full-screen ads show
// as overlays and rewarded videos pay by a click on their reward button.
struct SimulatedNetworks {
  SimulatedNetworks() {
    engine::Device::ResetForTests();
    engine::Device::SetSystemMemoryMB(2048);  // the second network serves only above 1024 MB
    AdsFixture::ResetStatics();
    engine::AdNetworks::Install(std::make_shared<engine::SimulatedMediationSdk>(1.0, 0.1),
                                std::make_shared<engine::SimulatedSecondNetworkSdk>(0.1));
  }
  ~SimulatedNetworks() {
    engine::AdNetworks::Reset();
    AdsFixture::ResetStatics();
    engine::Device::ResetForTests();
  }
};

}  // namespace adstest
