#pragma once
// A UI element's attention pulse: while enabled, its scale breathes around the scale it had
// when switched on. Switching it off leaves the scale where the last frame put it, so a
// caller that sets a scale and then switches it off keeps that scale.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class UiPopAnimation : public engine::Behaviour {
 public:
  float amplitude = 0.06f;  // share of the base scale
  float period = 0.8f;      // seconds per pulse

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Vector3 baseScale_{1, 1, 1};
  float phase_ = 0.f;
};
