#pragma once
// A strip of thumbnails of the maker's other games: shows its children one at a time,
// `changeTime` seconds of real time each (it runs on while the game is paused).
#include <string>

#include "engine/core/Behaviour.h"

class CrossPromotion : public engine::Behaviour {
 public:
  float changeTime = 2.5f;

  void OpenGameURL(const std::string& s);

 protected:
  void OnEnable() override;

 private:
  engine::Routine CrossPromotionThumb();
};
