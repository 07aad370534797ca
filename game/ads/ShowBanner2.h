#pragma once
// Shows banners 1 and 2 while its panel is on; hides them at switch-off unless told not to.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class Ads_Manager;

class ShowBanner2 : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool DontHide = false;  // leave the banners on screen when switched off
  engine::Handle<Ads_Manager> mediation;
};
