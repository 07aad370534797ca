#pragma once
// A reward station: a brainrot in the town that is handed over after a number of watched
// rewarded videos. The count is kept per station object name ("WatchedAds_<name>"), only
// grows, and a station whose count reached the requirement stays switched off.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class WorldText;
}
class Ads_Manager;
class GameManagerSteal;

class RewardedUnlockObject : public engine::Behaviour {
 public:
  int requiredAdsToWatch = 3;
  int watchedAdsCount = 0;
  int id = 0;
  std::string saveKey;
  engine::Handle<engine::WorldText> currentVideoValue;
  engine::Handle<GameManagerSteal> gameManagerSteal;
  engine::Handle<Ads_Manager> mediation;

  void On_GetBrainrot();
  void OnRewardedWatched();
  void UnlockObject();

  static constexpr engine::Method<RewardedUnlockObject> kOn_GetBrainrot =
      engine::Bind<&RewardedUnlockObject::On_GetBrainrot>("On_GetBrainrot");
  static constexpr engine::Method<RewardedUnlockObject> kOnRewardedWatched =
      engine::Bind<&RewardedUnlockObject::OnRewardedWatched>("OnRewardedWatched");
  engine::MethodList Methods() const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowCount();
  void SwitchOff();
};
