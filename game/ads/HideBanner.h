#pragma once
// Hides every banner while its panel is on and brings them back when it goes off.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class Ads_Manager;

class HideBanner : public engine::Behaviour {
 public:
  enum class Pos { Center = 0, right = 1, left = 2 };
  void OnEnable() override;
  void OnDisable() override;

  bool hideMedium = false;  // also hide the medium rectangle when switched on
  bool showMedium = false;  // also show the medium rectangle when switched off
  Pos bannnerposition = Pos::Center;
  engine::Handle<Ads_Manager> mediation;
};
