#pragma once
// Shows banners 1 and 2 while its panel is on (when online) and hides them when it goes off.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class Ads_Manager;

class BannerAdz : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Handle<Ads_Manager> mediation;
};
