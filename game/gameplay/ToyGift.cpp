/*
 * Lets a watch button pay into a reward station it holds no reference to. GrantReward requests the
 * video; Grant then looks up the hub's current point and passes the reward to the station on that
 * object.
 */
#include "game/gameplay/ToyGift.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/RewardedUnlockObject.h"

engine::MethodList ToyGift::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kGrantReward, &kGrant};
  return list;
}

void ToyGift::Awake() { mediation = world().FindObjectOfType<Ads_Manager>(); }

void ToyGift::GrantReward() {
  Ads_Manager* ads = mediation.Get();
  if (!ads || engine::Device::InternetReachability() == engine::Device::Reachability::NotReachable) return;
  ads->ShowRewardedVideo({this, &kGrant});
}

void ToyGift::Grant() {
  if (engine::GameObject* img = Img.Get()) img->SetActive(false);
  GameManagerSteal* hub = GameManagerSteal::instance.Get();
  // The point is resolved when the reward arrives and may have been destroyed during the video,
  // hence the IsAlive test. With no live point, nothing is counted.
  BrainletForPurchase* point = hub && hub->currentBrainlet.IsAlive() ? hub->currentBrainlet.Get() : nullptr;
  if (!point) return;
  // A point without a station component is an ordinary one and gets no count.
  if (auto* station = point->GetComponent<RewardedUnlockObject>()) station->OnRewardedWatched();
}
