#pragma once
// The watch button of a reward station's zone: a watched rewarded video counts for the
// station the hub names as its current shop point.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}
class Ads_Manager;

class ToyGift : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Img;
  engine::Handle<Ads_Manager> mediation;

  void GrantReward();
  void Grant();

  static constexpr engine::Method<ToyGift> kGrantReward = engine::Bind<&ToyGift::GrantReward>("GrantReward");
  static constexpr engine::Method<ToyGift> kGrant = engine::Bind<&ToyGift::Grant>("Grant");
  engine::MethodList Methods() const override;

 protected:
  void Awake() override;
};
