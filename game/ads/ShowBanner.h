#pragma once
// Shows banners 1 and 2 while its panel is on and hides them when it goes off.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class Ads_Manager;

class ShowBanner : public engine::Behaviour {
 public:
  enum class Pos { Center = 0, right = 1, left = 2, Bottom = 3 };
  void OnEnable() override;
  void OnDisable() override;

  bool Hidemediumbanner = false;  // also hide the medium rectangle when switched on
  Pos bannnerposition = Pos::Center;
  engine::Handle<Ads_Manager> mediation;
};
