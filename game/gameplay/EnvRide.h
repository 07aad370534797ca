#pragma once
// The ride zone of a parked vehicle: names the ride the vehicle belongs to.
#include "engine/core/Behaviour.h"

class EnvRide : public engine::Behaviour {
 public:
  int rideIndex = 0;
};
