/*
 * Asks the ad layer for a rewarded video and names GiveReward as the grant; offline or without a
 * layer, the press does nothing.
 */
#include "game/ads/RewardedVideoAdz.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/ads/Ads_Manager.h"

namespace {
bool Online() { return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable; }
}  // namespace

void RewardedVideoAdz::Awake() { mediation = world().FindObjectOfType<Ads_Manager>(); }

void RewardedVideoAdz::ShowRewarded() {
  Ads_Manager* m = mediation.Get();
  if (!m || !Online()) return;
  // The grant travels as a handle plus a method reference, so it can be called later without a raw
  // pointer to this button.
  m->ShowRewardedVideo({engine::Handle<engine::Behaviour>(this), &kGiveReward});
}

void RewardedVideoAdz::GiveReward() { engine::Log::Info("Give Your Reward Here"); }

engine::MethodList RewardedVideoAdz::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kShowRewarded, &kGiveReward};
  return list;
}
