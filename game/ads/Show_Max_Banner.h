#pragma once
// Shows banner 1 while its panel is on and hides it when it goes off, only while online; uses the surviving
// layer.
#include "engine/core/Behaviour.h"

class Show_Max_Banner : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
