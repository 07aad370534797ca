#pragma once
// The sprint boost: for boostDuration seconds of game time the player's sprint input is
// forced on. One booster at a time: the first one created keeps Instance, a later one
// removes its own object. Granting again during a boost starts the full time anew.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class TrailheadInputs;

class SpeedBooster : public engine::Behaviour {
 public:
  static inline engine::Handle<SpeedBooster> Instance;

  engine::Handle<TrailheadInputs> inputs;  // looked up at creation when the scene leaves it empty
  float boostDuration = 30.0f;
  engine::RoutineHandle boostRoutine;

  void ActivateBoost();

  static constexpr engine::Method<SpeedBooster> kActivateBoost =
      engine::Bind<&SpeedBooster::ActivateBoost>("ActivateBoost");
  engine::MethodList Methods() const override;

 protected:
  void Awake() override;

 private:
  engine::Routine SprintBoostRoutine();
};
