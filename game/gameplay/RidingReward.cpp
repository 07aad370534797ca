/*
 * Turns a watched video into a ride: GrantReward asks the ad layer, which calls Grant with the
 * reward, and Grant hands the current index to PlayerRideHandler.
 */
#include "game/gameplay/RidingReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/PlayerRideHandler.h"

engine::MethodList RidingReward::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kGrantReward, &kGrant};
  return list;
}

void RidingReward::Awake() {
  Instance = this;
  mediation = world().FindObjectOfType<Ads_Manager>();
}

void RidingReward::GrantReward() {
  Ads_Manager* ads = mediation.Get();
  // Without an ad layer or a connection the press does nothing, and the image stays visible.
  if (!ads || engine::Device::InternetReachability() == engine::Device::Reachability::NotReachable) return;
  ads->ShowRewardedVideo({this, &kGrant});
}

void RidingReward::Grant() {
  if (engine::GameObject* img = Img.Get()) img->SetActive(false);
  // The index is read when the reward arrives, not when the video was requested, so a change in
  // between decides which ride starts.
  if (currentRideIndex < 0) {
    engine::Log::Warning("No ride index set for RidingReward!");
    return;
  }
  if (PlayerRideHandler* rides = PlayerRideHandler::Instance.Get())
    rides->StartRide(currentRideIndex);
  else
    engine::Log::Warning("RidingReward: no PlayerRideHandler in the scene; no ride");
}
