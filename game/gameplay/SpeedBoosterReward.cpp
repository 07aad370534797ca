/*
 * Links the boost button to SpeedBooster by way of a rewarded video. GrantReward makes the request
 * and Grant runs as its callback, so no boost starts at the press itself.
 */
#include "game/gameplay/SpeedBoosterReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/SpeedBooster.h"

engine::MethodList SpeedBoosterReward::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kGrantReward, &kGrant};
  return list;
}

void SpeedBoosterReward::Awake() { mediation = world().FindObjectOfType<Ads_Manager>(); }

void SpeedBoosterReward::GrantReward() {
  Ads_Manager* ads = mediation.Get();
  if (!ads || engine::Device::InternetReachability() == engine::Device::Reachability::NotReachable) return;
  ads->ShowRewardedVideo({this, &kGrant});
}

void SpeedBoosterReward::Grant() {
  // The image is hidden first, so it disappears even when no booster is found and only the warning
  // follows.
  if (engine::GameObject* img = Img.Get()) img->SetActive(false);
  if (SpeedBooster* booster = SpeedBooster::Instance.Get())
    booster->ActivateBoost();
  else
    engine::Log::Warning("SpeedBoosterReward: no SpeedBooster in the scene; no boost");
}
