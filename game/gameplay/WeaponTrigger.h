#pragma once
// A weapon pick-up zone: names the weapon it offers.
#include "engine/core/Behaviour.h"

class WeaponTrigger : public engine::Behaviour {
 public:
  int weaponId = 0;
};
