/*
 * Offers a character change for a rewarded video: GrantReward starts the video and passes kGrant
 * as its callback, and Grant then switches the model.
 */
#include "game/gameplay/GirlReward.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/PlayerController.h"

engine::MethodList GirlReward::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kGrantReward, &kGrant};
  return list;
}

void GirlReward::Awake() {
  playerController = world().FindObjectOfType<PlayerController>();
  mediation = world().FindObjectOfType<Ads_Manager>();
}

void GirlReward::GrantReward() {
  Ads_Manager* ads = mediation.Get();
  // With no ads manager or no network the press does nothing.
  if (!ads || engine::Device::InternetReachability() == engine::Device::Reachability::NotReachable) return;
  ads->ShowRewardedVideo({this, &kGrant});
}

void GirlReward::Grant() {
  if (PlayerController* pc = playerController.Get()) pc->ChangePlayerCharacter(1);
}
