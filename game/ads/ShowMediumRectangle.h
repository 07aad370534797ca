#pragma once
// Shows the medium rectangle while its panel is on (when online) and hides it when it goes off.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class Ads_Manager;

class ShowMediumRectangle : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Handle<Ads_Manager> mediation;
};
