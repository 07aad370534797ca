#pragma once
// Asks for the mediation interstitial each time its panel comes on, while online; uses the
// surviving layer.
#include "engine/core/Behaviour.h"

class Show_Max_Interstitial : public engine::Behaviour {
 public:
  void OnEnable() override;
};
