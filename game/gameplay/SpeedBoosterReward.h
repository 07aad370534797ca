#pragma once
// The speed boost button: asks the ad layer for a rewarded video (only when it is there and
// the internet is reachable) and, when the reward arrives, hides its image and starts the
// boost.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}
class Ads_Manager;

class SpeedBoosterReward : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Img;
  engine::Handle<Ads_Manager> mediation;

  void GrantReward();
  void Grant();

  static constexpr engine::Method<SpeedBoosterReward> kGrantReward =
      engine::Bind<&SpeedBoosterReward::GrantReward>("GrantReward");
  static constexpr engine::Method<SpeedBoosterReward> kGrant =
      engine::Bind<&SpeedBoosterReward::Grant>("Grant");
  engine::MethodList Methods() const override;

 protected:
  void Awake() override;
};
