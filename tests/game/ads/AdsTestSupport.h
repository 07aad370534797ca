#pragma once
// The ad layer as the scenes build it, over the test driver, with analytics and attribution
// captured; and a component whose grant counts its calls.
#include <thread>

#include "content/AdLayer.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/Device.h"
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/TestAdDriver.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/Ads_Manager.h"
#include "game/ads/RemoteConfigurationSetting.h"

namespace adstest {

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
    driver.Install();
    engine::Analytics::SetCapture(true);
    engine::Attribution::SetCapture(true);
    Ads_Manager::NotifyReward = {};
    Ads_Manager::OppenApp_Not_Shown = false;
    ads = content::BuildAdLayer(t.world());
    config = ads->GetComponent<RemoteConfigurationSetting>();
  }
  ~AdsFixture() {
    engine::Analytics::SetCapture(false);
    engine::Attribution::SetCapture(false);
    RemoteConfigurationSetting::IsShow_AdmobAppOpenAds = true;
    RemoteConfigurationSetting::AppOnenAdCounter = 2;
    engine::Device::ResetForTests();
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

}  // namespace adstest
