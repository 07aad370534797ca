#include "game/ads/Ads_Manager.h"

#include "engine/core/Log.h"

bool Ads_Manager::RewardUserDelegate::operator()() const {
  engine::Behaviour* b = target.Get();
  if (!b || !method) return false;
  method->call(*b);
  return true;
}

void Ads_Manager::ShowRewardedVideo(RewardUserDelegate callback) {
  pendingReward_ = callback;
  engine::Log::Warning("Rewarded video is not available in this build; no reward is granted");
}
