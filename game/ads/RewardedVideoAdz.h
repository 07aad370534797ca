#pragma once
// The template reward button: a rewarded video whose grant only writes a log line.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class Ads_Manager;

class RewardedVideoAdz : public engine::Behaviour {
 public:
  void Awake() override;
  // For UI controls.
  void ShowRewarded();
  void GiveReward();
  engine::MethodList Methods() const override;
  static constexpr engine::Method<RewardedVideoAdz> kShowRewarded =
      engine::Bind<&RewardedVideoAdz::ShowRewarded>("ShowRewarded");
  static constexpr engine::Method<RewardedVideoAdz> kGiveReward =
      engine::Bind<&RewardedVideoAdz::GiveReward>("GiveReward");

  engine::Handle<Ads_Manager> mediation;
};
