#pragma once
// Spins a drone's wing about Y without end, one turn per `duration` seconds.
#include "engine/core/Behaviour.h"

class DroneWingSpin : public engine::Behaviour {
 public:
  float duration = 0.2f;

 protected:
  void Start() override;
};
