#pragma once
// The character button: a watched rewarded video shows the second character model for the
// rest of the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}
class Ads_Manager;
class PlayerController;

class GirlReward : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Img;
  engine::Handle<PlayerController> playerController;
  engine::Handle<Ads_Manager> mediation;

  void GrantReward();
  void Grant();

  static constexpr engine::Method<GirlReward> kGrantReward =
      engine::Bind<&GirlReward::GrantReward>("GrantReward");
  static constexpr engine::Method<GirlReward> kGrant = engine::Bind<&GirlReward::Grant>("Grant");
  engine::MethodList Methods() const override;

 protected:
  void Awake() override;
};
