/*
 * Holds the ride index between the code that sets it and the reward callback that uses it.
 */
#pragma once
// The ride button: a watched rewarded video starts the ride of the zone last entered.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}
class Ads_Manager;

class RidingReward : public engine::Behaviour {
 public:
  // Set in Awake; the component that wakes last is the one found here.
  static inline engine::Handle<RidingReward> Instance;
  engine::Handle<engine::GameObject> Img;
  engine::Handle<Ads_Manager> mediation;
  // -1 means no ride chosen yet, and Grant then starts nothing. The value is kept after a ride, so
  // the next reward repeats it unless SetRideIndex is called.
  int currentRideIndex = -1;

  void SetRideIndex(int index) { currentRideIndex = index; }
  void GrantReward();
  void Grant();

  static constexpr engine::Method<RidingReward> kGrantReward =
      engine::Bind<&RidingReward::GrantReward>("GrantReward");
  static constexpr engine::Method<RidingReward> kGrant = engine::Bind<&RidingReward::Grant>("Grant");
  engine::MethodList Methods() const override;

 protected:
  void Awake() override;
};
