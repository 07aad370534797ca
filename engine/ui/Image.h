#pragma once
// A coloured, optionally sprited and partly filled rectangle (also used for panels). Shown
// while the behaviour is enabled and its object active.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Image : public Behaviour {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  Color color = Color::White();
  std::string sprite;  // asset name; empty draws a plain rectangle
  FillMethod fillMethod = FillMethod::None;
  bool raycastTarget = true;  // takes pointer hits

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0,1]; NaN refused

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine
